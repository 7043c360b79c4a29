#pragma once

#include "platform/chart/TAxisMapping.h"
#include "platform/chart/TChartRange.h"

#include <QRect>
#include <vector>

// Where everything of a chart goes at a size, in device-independent pixels. plot is the inside
// of the axis frame; the mappings take data to continuous pixel coordinates.
struct TChartLayout {
    bool hasPoints = false;        // any finite point to show
    TChartRange range{0, 1, 0, 1}; // the data range laid out
    QRect plot;
    TAxisMapping horizontal;
    TAxisMapping vertical;
    std::vector<TAxisMapping::TTick> xTicks;
    std::vector<TAxisMapping::TTick> yTicks;
};
