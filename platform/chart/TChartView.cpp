/*
 * Holds which range a chart shows: Navigate stores a caller's range with both axes guarded and
 * stops following the data, and Fitted unites the bounds of every series that has any.
 */
#include "platform/chart/TChartView.h"

#include "platform/chart/TAxisMapping.h"

#include <algorithm>

namespace {

TChartRange Guarded(double xLo, double xHi, double yLo, double yHi) {
    const auto [x0, x1] = TAxisMapping::Guard(xLo, xHi);
    const auto [y0, y1] = TAxisMapping::Guard(yLo, yHi);
    return {x0, x1, y0, y1};
}

} // namespace

void TChartView::Navigate(const TChartRange& range) {
    range_ = Guarded(range.xLo, range.xHi, range.yLo, range.yHi);
    // Range returns this stored range until FollowData is called.
    follows_ = false;
}

TChartRange TChartView::Fitted(const TSeriesList& series) {
    std::optional<TPointSeries::TBounds> all;
    for (const TPointSeries& s : series) {
        const auto bounds = s.Bounds();
        if (!bounds) {
            continue;
        }
        if (!all) {
            all = bounds;
        }
        all->xMin = std::min(all->xMin, bounds->xMin);
        all->xMax = std::max(all->xMax, bounds->xMax);
        all->yMin = std::min(all->yMin, bounds->yMin);
        all->yMax = std::max(all->yMax, bounds->yMax);
    }
    // No series had bounds, so the guarded empty range is shown.
    if (!all) {
        return Guarded(TAxisMapping::kEmptyLo, TAxisMapping::kEmptyHi, TAxisMapping::kEmptyLo,
                       TAxisMapping::kEmptyHi);
    }
    return Guarded(all->xMin, all->xMax, all->yMin, all->yMax);
}
