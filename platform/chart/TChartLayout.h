#pragma once

#include "platform/chart/TAxisMapping.h"

#include <QRect>
#include <vector>

// Where everything of a chart goes at a size, in device-independent pixels. plot is the inside
// of the axis frame; the mappings take data to continuous pixel coordinates.
struct TChartLayout {
    bool hasPoints = false; // any finite point to show
    QRect plot;
    TAxisMapping horizontal;
    TAxisMapping vertical;
    std::vector<TAxisMapping::TTick> xTicks;
    std::vector<TAxisMapping::TTick> yTicks;
};
