#pragma once

#include "platform/chart/TChartLayout.h"
#include "platform/chart/TPointSeries.h"

#include <QPointF>
#include <cstddef>
#include <optional>
#include <vector>

// Finds the point of a series nearest to a place on the screen, in the pixels of whatever view
// is shown, in well under a millisecond at ten million points.
//
// Boxes around groups of consecutive points in the order they were added, and boxes around
// groups of those, up to one box: a single pass builds them, and they take about a byte a
// point. The calculation's points follow the curve, so a group is a short piece of it and a
// query opens only the few boxes near the pointer; points in any other order are found as
// well, just less quickly. The index reads the points the series holds when it is built: it
// is to be built again after the series changes.
class TSampleIndex {
public:
    explicit TSampleIndex(const TPointSeries& series);

    struct TFound {
        std::size_t stored;     // the point's place in the order added
        double squaredDistance; // in logical pixels
    };
    // The point nearest to the pointer (logical pixels) that is inside the plot and no more
    // than radius pixels away, the earlier one of two at the same distance; series is the one
    // the index was built from.
    std::optional<TFound> Nearest(const TPointSeries& series, const TChartLayout& layout,
                                  QPointF pointer, double radius) const;

    // What the boxes take.
    std::size_t Bytes() const;

    static constexpr std::size_t kLeaf = 32; // points in a box of the lowest level
    static constexpr std::size_t kFan = 16;  // boxes in a box of the next level

private:
    // Around every point whose X and Y are both finite; empty (lo above hi) without one.
    struct TBox {
        double xLo, xHi, yLo, yHi;
    };

    // levels_[0] has a box a group of kLeaf points, each next level a box a kFan boxes below,
    // the last one box.
    std::vector<std::vector<TBox>> levels_;
    std::size_t count_;
};
