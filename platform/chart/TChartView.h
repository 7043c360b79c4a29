#pragma once

#include "platform/chart/TChartRange.h"
#include "platform/chart/TPointSeries.h"

#include <QRect>
#include <optional>

// What a chart shows: the range fitting all of its points, until navigation sets one, and
// where the plot stays while a gesture goes on. The chart tells the view when a new fill
// begins, which shows all points again. A plain value: gestures get it, change their copy and
// hand it back.
class TChartView {
public:
    TChartRange Range(const TSeriesList& series) const {
        return follows_ ? Fitted(series) : range_;
    }
    bool FollowsData() const { return follows_; }
    // Made usable first: finite, ascending and within the span limits of TAxisMapping.
    void Navigate(const TChartRange& range);
    void FollowData() { follows_ = true; }

    // Where the plot stays during a gesture (a pan, or wheel notches with the pointer in one
    // place), so that the point under the pointer stays under it whatever the labels do;
    // empty between gestures.
    const std::optional<QRect>& Frame() const { return frame_; }
    void KeepFrame(const QRect& plot) { frame_ = plot; }
    void LetGoOfFrame() { frame_.reset(); }

    bool operator==(const TChartView&) const = default;

    // The range of every finite point, made usable; the empty range without one.
    static TChartRange Fitted(const TSeriesList& series);

private:
    bool follows_ = true;
    TChartRange range_{0, 1, 0, 1};
    std::optional<QRect> frame_;
};
