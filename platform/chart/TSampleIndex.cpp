#include "platform/chart/TSampleIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TSampleIndex::TSampleIndex(const TPointSeries& series) : count_(series.Count()) {
    if (count_ == 0) {
        return;
    }
    // Blocks hold a multiple of kLeaf points, so the groups of each span are those of the
    // whole series.
    static_assert(TPointSeries::kBlockSize % kLeaf == 0);
    std::vector<TBox> leaves;
    leaves.reserve((count_ + kLeaf - 1) / kLeaf);
    series.ForEachSpan([&](const TPointSeries::TSpan& span) {
        for (std::size_t begin = 0; begin < span.count; begin += kLeaf) {
            TBox box{kInf, -kInf, kInf, -kInf};
            for (std::size_t i = begin; i < std::min(span.count, begin + kLeaf); ++i) {
                const double x = span.x[i];
                const double y = span.y[i];
                if (std::isfinite(x) && std::isfinite(y)) {
                    box = {std::min(box.xLo, x), std::max(box.xHi, x), std::min(box.yLo, y),
                           std::max(box.yHi, y)};
                }
            }
            leaves.push_back(box);
        }
    });
    levels_.push_back(std::move(leaves));
    while (levels_.back().size() > 1) {
        const std::vector<TBox>& below = levels_.back();
        std::vector<TBox> level;
        level.reserve((below.size() + kFan - 1) / kFan);
        for (std::size_t begin = 0; begin < below.size(); begin += kFan) {
            TBox box{kInf, -kInf, kInf, -kInf};
            for (std::size_t i = begin; i < std::min(below.size(), begin + kFan); ++i) {
                box = {std::min(box.xLo, below[i].xLo), std::max(box.xHi, below[i].xHi),
                       std::min(box.yLo, below[i].yLo), std::max(box.yHi, below[i].yHi)};
            }
            level.push_back(box);
        }
        levels_.push_back(std::move(level));
    }
}

std::size_t TSampleIndex::Bytes() const {
    std::size_t bytes = 0;
    for (const std::vector<TBox>& level : levels_) {
        bytes += level.capacity() * sizeof(TBox);
    }
    return bytes;
}

std::optional<TSampleIndex::TFound> TSampleIndex::Nearest(const TPointSeries& series,
                                                          const TChartLayout& layout,
                                                          QPointF pointer, double radius) const {
    if (levels_.empty()) {
        return std::nullopt;
    }
    const TAxisMapping& horizontal = layout.horizontal;
    const TAxisMapping& vertical = layout.vertical;
    const double left = layout.plot.left();
    const double top = layout.plot.top();
    const double right = left + layout.plot.width();
    const double bottom = top + layout.plot.height();

    std::optional<TFound> found;
    double best = radius * radius;
    // The mapping is monotonic, so a box's corners on the screen bound its points there.
    const auto distance = [&](const TBox& box) {
        if (!(box.xLo <= box.xHi)) {
            return kInf;
        }
        const double x0 = horizontal.ToPixel(box.xLo), x1 = horizontal.ToPixel(box.xHi);
        const double y0 = vertical.ToPixel(box.yLo), y1 = vertical.ToPixel(box.yHi);
        const double dx =
            std::max({std::min(x0, x1) - pointer.x(), 0.0, pointer.x() - std::max(x0, x1)});
        const double dy =
            std::max({std::min(y0, y1) - pointer.y(), 0.0, pointer.y() - std::max(y0, y1)});
        return dx * dx + dy * dy;
    };
    // Whether a point at that distance, or a box whose first point is at first, may still hold
    // the answer: a nearer point, or one as near and earlier in the order.
    const auto open = [&](double squared, std::size_t first) {
        return squared < best || (squared == best && (!found || first < found->stored));
    };

    // Nearest box first, so that the distance to beat soon shrinks to that of the answer.
    struct TEntry {
        std::size_t level, index;
        double squared;
    };
    std::vector<TEntry> stack{{levels_.size() - 1, 0, 0.0}};
    std::vector<TEntry> children;
    while (!stack.empty()) {
        const TEntry entry = stack.back();
        stack.pop_back();
        std::size_t points = kLeaf; // in a box of the entry's level
        for (std::size_t level = 0; level < entry.level; ++level) {
            points *= kFan;
        }
        if (!open(entry.squared, entry.index * points)) {
            continue;
        }
        if (entry.level > 0) {
            const std::size_t first = entry.index * kFan;
            const std::size_t last = std::min(levels_[entry.level - 1].size(), first + kFan);
            children.clear();
            for (std::size_t i = first; i < last; ++i) {
                children.push_back({entry.level - 1, i, distance(levels_[entry.level - 1][i])});
            }
            // Pushed farthest first, so that the nearest comes off the stack next.
            std::sort(children.begin(), children.end(), [](const TEntry& a, const TEntry& b) {
                return a.squared > b.squared || (a.squared == b.squared && a.index > b.index);
            });
            stack.insert(stack.end(), children.begin(), children.end());
            continue;
        }
        const std::size_t first = entry.index * kLeaf;
        for (std::size_t stored = first; stored < std::min(count_, first + kLeaf); ++stored) {
            const TPointSeries::TStoredPoint point = series.StoredPoint(stored);
            const double px = horizontal.ToPixel(point.x);
            const double py = vertical.ToPixel(point.y);
            if (!(px >= left && px < right && py >= top && py < bottom)) {
                continue; // not shown, or not finite
            }
            const double squared =
                (px - pointer.x()) * (px - pointer.x()) + (py - pointer.y()) * (py - pointer.y());
            if (open(squared, stored)) {
                best = squared;
                found = TFound{stored, squared};
            }
        }
    }
    return found;
}
