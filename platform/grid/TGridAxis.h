#pragma once

#include <utility>
#include <vector>

// One direction of a grid, its columns or its rows: how many there are, how many of them are
// fixed, their sizes and the lines between them, and how far the others are scrolled. Index 0
// is the leftmost column or the top row. The fixed indexes come first and always stay in view;
// the scrollable ones follow from First() on. Coordinates are pixels along the direction from
// the viewport's leading edge, and every index is followed by a line of LineWidth().
//
// The setters throw Exception for values that no grid can take.
class TGridAxis {
public:
    explicit TGridAxis(int defaultSize) : defaultSize_(defaultSize) {}

    int Count() const { return count_; }
    // At least 1; the fixed ones shrink so that one scrollable index is left.
    void SetCount(int count);
    int FixedCount() const { return fixedCount_; }
    // From 0 to Count() - 1.
    void SetFixedCount(int count);

    // An index without a size of its own has the default size.
    int DefaultSize() const { return defaultSize_; }
    void SetDefaultSize(int size);
    int Size(int index) const;
    // The size may be set for an index beyond the count: it takes effect once the index exists.
    void SetSize(int index, int size);
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width);

    // How many scrollable indexes are scrolled out of view, as a scroll bar counts them.
    int Scroll() const { return scroll_; }
    void SetScroll(int scroll);
    // The first scrollable index in view.
    int First() const;

    // The fixed indexes with their lines.
    int FixedExtent() const;
    // Every index with its line.
    int TotalExtent() const;
    // Leading edge of an index; for a scrollable one, meaningful from First() on.
    int Edge(int index) const;
    // Whether any of the index shows in a viewport of that extent.
    bool InView(int index, int extent) const;
    // The index under a coordinate; -1 on a line or beyond the last index.
    int IndexAt(int coordinate) const;
    // The last First() that still lets every later index fit in the extent.
    int MaxFirst(int extent) const;
    // Scrollable indexes from First() on that fit entirely in the extent.
    int FullyVisibleCount(int extent) const;
    // The First() that brings a scrollable index fully into view, or as much of it as fits,
    // moving as little as possible.
    int FirstShowing(int index, int extent) const;
    // The indexes in view, fixed ones first, each with its leading edge.
    std::vector<std::pair<int, int>> Visible(int extent) const;

private:
    int count_ = 5;
    int fixedCount_ = 1;
    int defaultSize_;
    std::vector<int> sizes_; // -1: the default size
    int lineWidth_ = 1;
    int scroll_ = 0;
};
