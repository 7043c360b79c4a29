/*
 * Keeps the sizes and scroll state of one grid axis, rows or columns, and maps between indexes and
 * pixel positions. Indexes below fixedCount_ are fixed and always laid out first; the scrolling
 * ones follow, starting at First(). Each index takes its size plus a line of lineWidth_ after it,
 * and indexes without a size of their own use defaultSize_. The setters throw Exception for
 * out-of-range values.
 */
#include "platform/grid/TGridAxis.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <string>

namespace {

void Check(bool valid, const char* what, int value) {
    if (!valid) {
        throw Exception(std::string("Invalid grid ") + what + ": " + std::to_string(value));
    }
}

} // namespace

void TGridAxis::SetCount(int count) {
    Check(count >= 1, "count", count);
    count_ = count;
    // Keeps fixedCount_ below count_, so one index always scrolls: cutting the count from 5 to 3
    // with 4 fixed leaves 2 fixed.
    fixedCount_ = std::min(fixedCount_, count - 1);
}

void TGridAxis::SetFixedCount(int count) {
    Check(count >= 0 && count < count_, "fixed count", count);
    fixedCount_ = count;
}

void TGridAxis::SetDefaultSize(int size) {
    Check(size >= 0, "size", size);
    defaultSize_ = size;
}

int TGridAxis::Size(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < sizes_.size() && sizes_[index] >= 0) {
        return sizes_[index];
    }
    return defaultSize_;
}

void TGridAxis::SetSize(int index, int size) {
    Check(index >= 0, "index", index);
    Check(size >= 0, "size", size);
    if (static_cast<std::size_t>(index) >= sizes_.size()) {
        // Growing fills the gap with -1, so the indexes skipped over keep the default size.
        sizes_.resize(static_cast<std::size_t>(index) + 1, -1);
    }
    sizes_[index] = size;
}

void TGridAxis::SetLineWidth(int width) {
    Check(width >= 0, "line width", width);
    lineWidth_ = width;
}

void TGridAxis::SetScroll(int scroll) {
    scroll_ = std::max(scroll, 0);
}

int TGridAxis::First() const {
    return std::min(fixedCount_ + scroll_, count_ - 1);
}

int TGridAxis::FixedExtent() const {
    int extent = 0;
    for (int i = 0; i < fixedCount_; ++i) {
        extent += Size(i) + lineWidth_;
    }
    return extent;
}

int TGridAxis::TotalExtent() const {
    int extent = 0;
    for (int i = 0; i < count_; ++i) {
        extent += Size(i) + lineWidth_;
    }
    return extent;
}

// A fixed index counts from 0; a scrolling one counts from the end of the fixed indexes, through
// the indexes from First. With 1 fixed index of 20, lines of 1, First at 3 and sizes of 30,
// Edge(5) is 21 + 31 + 31 = 83.
int TGridAxis::Edge(int index) const {
    int edge = 0;
    int from = 0;
    if (index >= fixedCount_) {
        edge = FixedExtent();
        from = First();
    }
    for (int i = from; i < index; ++i) {
        edge += Size(i) + lineWidth_;
    }
    return edge;
}

bool TGridAxis::InView(int index, int extent) const {
    if (index < 0 || index >= count_ || (index >= fixedCount_ && index < First())) {
        return false;
    }
    return Edge(index) < extent;
}

int TGridAxis::IndexAt(int coordinate) const {
    // Only indexes that start at or before the coordinate can hold it.
    for (const auto& [index, edge] : Visible(coordinate + 1)) {
        const int end = edge + Size(index);
        if (coordinate < end) {
            return index;
        }
        if (coordinate < end + lineWidth_) {
            return -1; // on the line after the index
        }
    }
    return -1;
}

// Finds the lowest first index from which the last index still fits, not counting the line after
// it. With no fixed indexes, an extent of 100 and sizes of 30 with 1-pixel lines, spans of 30, 61
// and 92 fit and 123 does not, so 10 indexes give 7. When not even the last index fits, the clamp
// gives count_ - 1.
int TGridAxis::MaxFirst(int extent) const {
    const int available = extent - FixedExtent();
    int first = count_;
    int used = 0;
    for (int i = count_ - 1; i >= fixedCount_; --i) {
        used += Size(i) + lineWidth_;
        if (used - lineWidth_ > available) {
            break;
        }
        first = i;
    }
    return std::clamp(first, fixedCount_, count_ - 1);
}

int TGridAxis::FullyVisibleCount(int extent) const {
    const int available = extent - FixedExtent();
    int visible = 0;
    int used = 0;
    for (int i = First(); i < count_; ++i) {
        used += Size(i);
        if (used > available) {
            break;
        }
        used += lineWidth_;
        ++visible;
    }
    return visible;
}

// Starts from First or from index, whichever is lower, and drops leading indexes until the span up
// to index fits. It never passes index itself, so an index larger than the area is shown from its
// start.
int TGridAxis::FirstShowing(int index, int extent) const {
    const int available = extent - FixedExtent();
    const int first = std::min(First(), index);
    // From first to index, lines between them included.
    int needed = -lineWidth_;
    for (int i = first; i <= index; ++i) {
        needed += Size(i) + lineWidth_;
    }
    int showing = first;
    while (showing < index && needed > available) {
        needed -= Size(showing) + lineWidth_;
        ++showing;
    }
    return showing;
}

// Lists the fixed indexes and then the scrolling ones from First, each with its starting edge, and
// stops once an edge reaches extent, so a partly shown last index is included.
std::vector<std::pair<int, int>> TGridAxis::Visible(int extent) const {
    std::vector<std::pair<int, int>> visible;
    int edge = 0;
    for (int i = 0; i < fixedCount_ && edge < extent; ++i) {
        visible.emplace_back(i, edge);
        edge += Size(i) + lineWidth_;
    }
    for (int i = First(); i < count_ && edge < extent; ++i) {
        visible.emplace_back(i, edge);
        edge += Size(i) + lineWidth_;
    }
    return visible;
}
