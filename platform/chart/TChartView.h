#pragma once

#include "platform/chart/TPointSeries.h"

// A data range per axis.
struct TChartRange {
    double xLo, xHi, yLo, yHi;
};

// The range a chart shows: the one fitting all of its points, until navigation sets one. The
// chart tells the view when a new fill begins, which shows all points again.
class TChartView {
public:
    TChartRange Range(const TSeriesList& series) const {
        return follows_ ? Fitted(series) : range_;
    }
    bool FollowsData() const { return follows_; }
    // Made usable first: finite, ascending and within the span limits of TAxisMapping.
    void Navigate(const TChartRange& range);
    void FollowData() { follows_ = true; }

    // The range of every finite point, made usable; the empty range without one.
    static TChartRange Fitted(const TSeriesList& series);

private:
    bool follows_ = true;
    TChartRange range_{0, 1, 0, 1};
};
