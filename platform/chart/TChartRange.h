#pragma once

// A data range per axis.
struct TChartRange {
    double xLo, xHi, yLo, yHi;

    bool operator==(const TChartRange&) const = default;
};
