/*
 * Checks how the grids look on screen: where cells lie in pixels, how the eight-row first grid
 * scrolls with the open editor riding along, and which palette colours the cells, lines and
 * current cell are painted in, by sampling pixels from a grab of the viewport. CellRect returns a
 * null rectangle for a cell that is out of view, and several checks rely on that.
 */
#include "StringGridFixture.h"
#include "platform/grid/TInplaceEdit.h"

#include <QImage>
#include <QScrollBar>

namespace {

using StringGridLayout = StringGridTest;

// Each cell starts one pixel past the previous cell's end: column 0 is 100 wide, so column 1
// starts at 101. Rows 0 and 1 are each 24 high, putting row 1 at 25 and row 2 at 50. Row 2 is 23
// high, so row 3 starts at 74.
TEST_F(StringGridLayout, CellsHaveTheirOwnSizesWithOnePixelLines) {
    EXPECT_EQ(grid1_->CellRect(0, 0), QRect(0, 0, 100, 24));
    EXPECT_EQ(grid1_->CellRect(1, 1), QRect(101, 25, 102, 24));
    EXPECT_EQ(grid1_->CellRect(1, 2), QRect(101, 50, 102, 23)); // the one row of 23
    EXPECT_EQ(grid1_->CellRect(1, 3).top(), 74);
    EXPECT_EQ(grid2_->CellRect(1, 2), QRect(101, 50, 100, 24));
    EXPECT_EQ(grid1_->RowHeight(2), 23);
    EXPECT_EQ(grid1_->ColWidth(1), 102);
    EXPECT_EQ(grid1_->GridLineWidth(), 1);
}

// The grids are 120 pixels high. Grid 1's eight rows need far more than that, while grid 2's three
// rows and both grids' two columns fit. The viewport height is read once, before scrolling.
TEST_F(StringGridLayout, TheCoefficientGridScrollsDownToItsEighthRow) {
    const int viewportHeight = grid1_->viewport()->height();
    EXPECT_TRUE(grid1_->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid1_->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid2_->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid2_->horizontalScrollBar()->isVisible());
    // The label row and three coefficient rows in full, the eighth out of view.
    EXPECT_LE(grid1_->CellRect(1, 3).bottom(), viewportHeight - 1);
    EXPECT_GT(grid1_->CellRect(1, 4).bottom(), viewportHeight - 1);
    // Row 7 is not visible at all, so its rectangle is null.
    EXPECT_TRUE(grid1_->CellRect(1, 7).isNull());

    // Seven Downs move from row 1 to row 7, and the grid scrolls until that row is fully shown.
    Type("<Down> <Down> <Down> <Down> <Down> <Down> <Down>");
    EXPECT_EQ(grid1_->Row(), 7);
    const QRect eighth = grid1_->CellRect(1, 7);
    ASSERT_FALSE(eighth.isNull());
    EXPECT_LE(eighth.bottom(), viewportHeight - 1);
    EXPECT_FALSE(grid1_->CellRect(0, 7).isNull()); // its label scrolls with it
    EXPECT_GT(grid1_->TopRow(), 1);
    EXPECT_TRUE(grid1_->CellRect(1, 1).isNull());
    // The fixed label row stays at the top however far the rows below it scroll.
    EXPECT_EQ(grid1_->CellRect(1, 0), QRect(101, 0, 102, 24)); // the fixed row stays

    Type("- 2 , 5");
    EXPECT_EQ(grid1_->Cell(1, 7), "-2,5");
    EXPECT_EQ(grid1_->InplaceEditor()->geometry(), eighth);

    // Back to the top by the scroll bar; the open editor goes out of sight with its cell.
    grid1_->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid1_->TopRow(), 1);
    EXPECT_FALSE(grid1_->viewport()->rect().intersects(grid1_->InplaceEditor()->geometry()));
    Type("<Up>");
    EXPECT_EQ(grid1_->Row(), 6);
    EXPECT_FALSE(grid1_->CellRect(1, 6).isNull());
    EXPECT_EQ(grid1_->Cell(1, 7), "-2,5");

    // Typing into a current cell that was scrolled away brings it back into view.
    Type("<Tab> <S-Tab>");
    grid1_->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(grid1_->CellRect(1, 6).isNull());
    Type("1");
    EXPECT_FALSE(grid1_->CellRect(1, 6).isNull());
    EXPECT_EQ(grid1_->InplaceEditor()->geometry(), grid1_->CellRect(1, 6));
    EXPECT_EQ(grid1_->Cell(1, 6), "1");
    // Also when the character is swallowed and only opens the editor.
    Type("<Tab> <S-Tab>");
    grid1_->verticalScrollBar()->setValue(0);
    // The first grid's handler swallows x, so this keystroke only opens the editor.
    Type("x");
    EXPECT_TRUE(grid1_->EditorMode());
    EXPECT_FALSE(grid1_->CellRect(1, 6).isNull());
}

TEST_F(StringGridLayout, FixedCellsInButtonFaceAndValueCellsInWindowColour) {
    // Moves the current cell off (1, 2), so that probe sees a plain value cell.
    grid1_->SetCurrentCell(1, 3);
    const QImage image = grid1_->viewport()->grab().toImage();
    const QPalette& colours = grid1_->palette();
    struct Probe {
        const char* What;
        QPoint At;
        QPalette::ColorRole Role;
    };
    // Column 0 spans x 0 to 99, with the vertical line at 100. Row 1 spans y 25 to 48, so 49 is
    // the line below it, and 24 is the line under the fixed row. y 76 lies inside row 3.
    const Probe probes[] = {
        {"fixed cell (0, 0)", {95, 3}, QPalette::Button},
        {"fixed cell (0, 2)", {95, 52}, QPalette::Button},
        {"value cell (1, 2)", {195, 52}, QPalette::Base},
        {"line below the fixed row", {150, 24}, QPalette::Dark},
        {"line between fixed columns and values", {100, 60}, QPalette::Dark},
        {"line between value rows", {150, 49}, QPalette::Button},
        {"current cell (1, 3) of the focused table", {195, 76}, QPalette::Base},
    };
    for (const Probe& probe : probes) {
        // Points are scaled by the device pixel ratio, because the grabbed image is in device
        // pixels.
        EXPECT_EQ(image.pixelColor(probe.At * image.devicePixelRatio()).rgb(),
                  colours.color(probe.Role).rgb())
            << probe.What;
    }
}

// The current cell's look, at the cell's centre and along its top edge, where the focus
// rectangle runs.
struct CurrentCellLook {
    int Width;
    QRgb Inside;
    // Number of pixels along the cell's top edge painted in the palette's Text colour.
    int EdgePixelsInTextColour;
    // Number of pixels along the cell's top edge painted in Highlight.
    int EdgePixelsInHighlight;
};

// Grabs the viewport, samples the centre of the current cell and counts the colours along its top
// pixel row, from left to right inclusive.
CurrentCellLook LookOfCurrentCell(TStringGrid* grid) {
    const QImage image = grid->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid->CellRect(grid->Col(), grid->Row());
    const QPalette& colours = grid->palette();
    CurrentCellLook look{cell.width(), image.pixelColor(cell.center() * ratio).rgb(), 0, 0};
    for (int x = cell.left(); x <= cell.right(); ++x) {
        const QRgb pixel = image.pixelColor(QPoint(x, cell.top()) * ratio).rgb();
        look.EdgePixelsInTextColour += pixel == colours.color(QPalette::Text).rgb() ? 1 : 0;
        look.EdgePixelsInHighlight += pixel == colours.color(QPalette::Highlight).rgb() ? 1 : 0;
    }
    return look;
}

// In the focused table the current cell stays Base with a dotted edge; in every other table it is
// filled with Highlight to its edge.
TEST_F(StringGridLayout, OnlyTheFocusedTableShowsItsCurrentCellWithAFocusRectangle) {
    const QPalette& colours = grid1_->palette();
    const QRgb base = colours.color(QPalette::Base).rgb();
    const QRgb highlight = colours.color(QPalette::Highlight).rgb();
    auto expectFocused = [&](TStringGrid* grid) {
        const CurrentCellLook look = LookOfCurrentCell(grid);
        EXPECT_EQ(look.Inside, base);
        // A dotted line: some of its pixels, not all.
        EXPECT_GT(look.EdgePixelsInTextColour, look.Width / 4);
        EXPECT_LT(look.EdgePixelsInTextColour, look.Width);
        EXPECT_EQ(look.EdgePixelsInHighlight, 0);
    };
    auto expectHighlighted = [&](TStringGrid* grid) {
        const CurrentCellLook look = LookOfCurrentCell(grid);
        EXPECT_EQ(look.Inside, highlight);
        // Every pixel of the top edge is Highlight, so no focus line crosses it.
        EXPECT_EQ(look.EdgePixelsInHighlight, look.Width);
    };
    {
        SCOPED_TRACE("the first table has the focus");
        expectFocused(grid1_);
        expectHighlighted(grid2_);
    }
    {
        SCOPED_TRACE("the second table has the focus");
        // Tab moves the focus from the first grid to the second, and then on to the button.
        Type("<Tab>");
        expectHighlighted(grid1_);
        expectFocused(grid2_);
    }
    {
        SCOPED_TRACE("the button has the focus");
        Type("<Tab>");
        expectHighlighted(grid1_);
        expectHighlighted(grid2_);
    }
}

} // namespace
