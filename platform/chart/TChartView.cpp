#include "platform/chart/TChartView.h"

#include "platform/chart/TAxisMapping.h"

namespace {

TChartRange Guarded(double xLo, double xHi, double yLo, double yHi) {
    const auto [x0, x1] = TAxisMapping::Guard(xLo, xHi);
    const auto [y0, y1] = TAxisMapping::Guard(yLo, yHi);
    return {x0, x1, y0, y1};
}

} // namespace

TChartRange TChartView::Range(const std::optional<TPointSeries::TBounds>& data) const {
    if (!follows_)
        return range_;
    if (!data)
        return Guarded(TAxisMapping::kEmptyLo, TAxisMapping::kEmptyHi, TAxisMapping::kEmptyLo,
                       TAxisMapping::kEmptyHi);
    return Guarded(data->xMin, data->xMax, data->yMin, data->yMax);
}

void TChartView::Navigate(const TChartRange& range) {
    range_ = Guarded(range.xLo, range.xHi, range.yLo, range.yHi);
    follows_ = false;
}
