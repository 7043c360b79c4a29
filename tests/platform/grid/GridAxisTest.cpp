/*
 * Checks TGridAxis, which maps the indexes of one grid dimension to pixel edges and back. It works
 * from per-index sizes, a line width after each index, a count of fixed leading indexes that never
 * scroll, and a scroll position. As the cases show, First() is FixedCount plus the scroll, clamped
 * to the last index. The coordinates test rebuilds a fresh axis for each case, so cases never
 * share scroll or size state. Further tests cover an axis with no fixed indexes or lines, and the
 * setters' limits, which throw and leave the axis unchanged.
 */
#include "platform/grid/TGridAxis.h"
#include "rtl/Exceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The coefficient table's rows: a label row and seven rows, the second of them a pixel lower,
// with one-pixel lines, in a viewport 118 pixels high. Row edges from the top, unscrolled:
// 0, 25, 50, 74, 99, 124, 149, 174; the last line ends at 199.
TGridAxis CoefficientRows() {
    // The argument is the default size for indexes without one of their own. A new axis has 5
    // indexes, 1 fixed, and one-pixel lines (see the limits test).
    TGridAxis rows(24);
    rows.SetCount(8);
    // Row 2 is a pixel shorter, so every edge from row 3 on is one less than a plain multiple of
    // 25.
    const int heights[] = {24, 24, 23, 24, 24, 24, 24, 24};
    for (int row = 0; row < 8; ++row) {
        rows.SetSize(row, heights[row]);
    }
    return rows;
}

// The viewport holds the fixed row (25 pixels with its line) plus 93 pixels for scrolling rows.
constexpr int kHeight = 118;

TEST(GridAxis, CoordinatesOfTheCoefficientRows) {
    struct Case {
        const char* What;
        int Scroll;
        std::function<int(const TGridAxis&)> Query;
        int Expected;
    };
    // Worked numbers: total extent is 7 * 24 + 23 = 191 for the rows plus 8 lines, 199. MaxFirst
    // is 5 because rows 5 to 7 take 75 of the 93 free pixels, while starting at row 4 would need
    // 100. IndexAt gives -1 on a line. Edge(5) at scroll 4 is 25: the first row in view sits right
    // after the fixed extent. FirstShowing(4, 40) leaves only 15 free pixels, less than row 4, so
    // row 4 becomes the first row.
    const Case cases[] = {
        {"fixed extent", 0, [](const TGridAxis& a) { return a.FixedExtent(); }, 25},
        {"total extent", 3, [](const TGridAxis& a) { return a.TotalExtent(); }, 199},
        {"first", 0, [](const TGridAxis& a) { return a.First(); }, 1},
        {"first scrolled", 4, [](const TGridAxis& a) { return a.First(); }, 5},
        {"first scrolled past the end", 12, [](const TGridAxis& a) { return a.First(); }, 7},
        {"edge of the label row", 4, [](const TGridAxis& a) { return a.Edge(0); }, 0},
        {"edge of the lower row", 0, [](const TGridAxis& a) { return a.Edge(3); }, 74},
        {"edge of the first row in view", 4, [](const TGridAxis& a) { return a.Edge(5); }, 25},
        {"edge after it", 4, [](const TGridAxis& a) { return a.Edge(7); }, 75},
        {"in the label row", 0, [](const TGridAxis& a) { return a.IndexAt(23); }, 0},
        {"on the line below it", 0, [](const TGridAxis& a) { return a.IndexAt(24); }, -1},
        {"top of row 1", 0, [](const TGridAxis& a) { return a.IndexAt(25); }, 1},
        {"bottom of the lower row", 0, [](const TGridAxis& a) { return a.IndexAt(72); }, 2},
        {"on the line below it", 0, [](const TGridAxis& a) { return a.IndexAt(73); }, -1},
        {"below the fixed row, scrolled", 4, [](const TGridAxis& a) { return a.IndexAt(30); }, 5},
        {"last row", 0, [](const TGridAxis& a) { return a.IndexAt(197); }, 7},
        {"beyond the last line", 0, [](const TGridAxis& a) { return a.IndexAt(199); }, -1},
        {"above the top", 0, [](const TGridAxis& a) { return a.IndexAt(-1); }, -1},
        {"last first row that fills the view", 0,
         [](const TGridAxis& a) { return a.MaxFirst(kHeight); }, 5},
        {"rows shown in full", 0, [](const TGridAxis& a) { return a.FullyVisibleCount(kHeight); },
         3},
        {"rows shown in full, scrolled to the end", 4,
         [](const TGridAxis& a) { return a.FullyVisibleCount(kHeight); }, 3},
        {"scrolling down to the last row", 0,
         [](const TGridAxis& a) { return a.FirstShowing(7, kHeight); }, 5},
        {"a row in view stays where it is", 0,
         [](const TGridAxis& a) { return a.FirstShowing(3, kHeight); }, 1},
        {"scrolling up to a row above the view", 4,
         [](const TGridAxis& a) { return a.FirstShowing(2, kHeight); }, 2},
        {"a row taller than the view shows its top", 0,
         [](const TGridAxis& a) { return a.FirstShowing(4, 40); }, 4},
        {"scrolled out of view", 4, [](const TGridAxis& a) { return a.InView(1, kHeight); }, 0},
        {"fixed rows stay in view", 4, [](const TGridAxis& a) { return a.InView(0, kHeight); }, 1},
        {"below the view", 0, [](const TGridAxis& a) { return a.InView(5, kHeight); }, 0},
        {"partly in view", 0, [](const TGridAxis& a) { return a.InView(4, kHeight); }, 1},
        {"no such row", 0, [](const TGridAxis& a) { return a.InView(8, kHeight); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh axis per case keeps one case's scroll from leaking into the next.
        TGridAxis rows = CoefficientRows();
        rows.SetScroll(c.Scroll);
        EXPECT_EQ(c.Query(rows), c.Expected);
    }
}

// Visible lists index and edge pairs: fixed rows first, then scrollable rows from First() while
// their edge is inside the height. Row 4 at 99 is included although it ends below 118. A zero
// height gives none.
TEST(GridAxis, VisibleRowsStartWithTheFixedOnes) {
    TGridAxis rows = CoefficientRows();
    EXPECT_EQ(rows.Visible(kHeight),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 25}, {2, 50}, {3, 74}, {4, 99}}));
    rows.SetScroll(4);
    EXPECT_EQ(rows.Visible(kHeight),
              (std::vector<std::pair<int, int>>{{0, 0}, {5, 25}, {6, 50}, {7, 75}}));
    EXPECT_EQ(rows.Visible(0), (std::vector<std::pair<int, int>>{}));
}

// Without lines, indexes are contiguous: IndexAt(10) is already index 1. MaxFirst(25) is 2 because
// indexes 2 and 3 take 20 pixels while starting at 1 needs 30. FirstShowing(0, 25) at scroll 1
// scrolls back to index 0.
TEST(GridAxis, WithoutFixedIndexesOrLines) {
    TGridAxis cols(10);
    cols.SetCount(4);
    cols.SetFixedCount(0);
    cols.SetLineWidth(0);
    EXPECT_EQ(cols.FixedExtent(), 0);
    EXPECT_EQ(cols.TotalExtent(), 40);
    EXPECT_EQ(cols.IndexAt(0), 0);
    EXPECT_EQ(cols.IndexAt(10), 1);
    EXPECT_EQ(cols.IndexAt(39), 3);
    EXPECT_EQ(cols.IndexAt(40), -1);
    EXPECT_EQ(cols.MaxFirst(25), 2);
    EXPECT_EQ(cols.FullyVisibleCount(25), 2);
    cols.SetScroll(1);
    EXPECT_EQ(cols.Edge(3), 20);
    EXPECT_EQ(cols.FirstShowing(0, 25), 0);
}

TEST(GridAxis, SizesCountsAndTheirLimits) {
    TGridAxis cols(64);
    EXPECT_EQ(cols.Count(), 5);
    EXPECT_EQ(cols.FixedCount(), 1);
    EXPECT_EQ(cols.Size(3), 64);
    // A size stored before its column exists takes effect when it does.
    cols.SetSize(6, 30);
    EXPECT_EQ(cols.Size(6), 30);
    cols.SetCount(7);
    // Six default columns of 64 plus a line, then the stored 30 plus a line.
    EXPECT_EQ(cols.TotalExtent(), 6 * 65 + 31);
    // Changes only indexes without their own size: column 0 becomes 20, while column 6 keeps 30.
    cols.SetDefaultSize(20);
    EXPECT_EQ(cols.Size(0), 20);
    EXPECT_EQ(cols.Size(6), 30);
    // The fixed ones always leave one to scroll.
    cols.SetFixedCount(6);
    cols.SetCount(3);
    // Shrinking the count clamps the fixed count to count - 1, here 2.
    EXPECT_EQ(cols.FixedCount(), 2);

    // Each rejected call throws and changes nothing, as the two checks after them show.
    EXPECT_THROW(cols.SetCount(0), Exception);
    EXPECT_THROW(cols.SetFixedCount(3), Exception);
    EXPECT_THROW(cols.SetFixedCount(-1), Exception);
    EXPECT_THROW(cols.SetSize(-1, 10), Exception);
    EXPECT_THROW(cols.SetSize(1, -10), Exception);
    EXPECT_THROW(cols.SetDefaultSize(-1), Exception);
    EXPECT_THROW(cols.SetLineWidth(-1), Exception);
    EXPECT_EQ(cols.Count(), 3);
    EXPECT_EQ(cols.FixedCount(), 2);
}

} // namespace
