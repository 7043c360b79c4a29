#pragma once

#include "platform/chart/TPointSeries.h"

#include <optional>

// A data range per axis.
struct TChartRange {
    double xLo, xHi, yLo, yHi;
};

// The range a chart shows: the one fitting all of its points, until navigation sets one. The
// chart tells the view when a new fill begins, which shows all points again.
class TChartView {
public:
    // The range in use for points within data (none when there are no finite points).
    TChartRange Range(const std::optional<TPointSeries::TBounds>& data) const;
    bool FollowsData() const { return follows_; }
    // Made usable first: finite, ascending and within the span limits of TAxisMapping.
    void Navigate(const TChartRange& range);
    void FollowData() { follows_ = true; }

private:
    bool follows_ = true;
    TChartRange range_{0, 1, 0, 1};
};
