/*
 * Checks how TStringGrid presents itself to screen readers through Qt's accessibility interfaces,
 * using the fixture's two grids and its record of filter calls. Row 0 and column 0 hold labels and
 * are exposed as headers. Only the value cells are table cells, so table cell (0, 0) is grid cell
 * column 1, row 1. The tests cover structure, names and states; edits made through the editable
 * text interface, which run through key presses; reading and moving the current cell; and
 * interfaces that a grid's deletion leaves behind.
 */
#include "StringGridFixture.h"
#include "platform/grid/TInplaceEdit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleTextInterface>
#include <functional>
#include <vector>

namespace {

class StringGridAccessibility : public StringGridTest {
protected:
    // SetCell takes column, then row: both grids get the same column labels, and only grid1_ gets
    // a value.
    void SetUp() override {
        StringGridTest::SetUp();
        for (TStringGrid* grid : {grid1_, grid2_}) {
            grid->SetCell(0, 0, QStringLiteral("Имя"));
            grid->SetCell(1, 0, QStringLiteral("Значение"));
        }
        grid1_->SetCell(0, 1, QStringLiteral("omega^1"));
        grid1_->SetCell(0, 2, QStringLiteral("omega^2"));
        grid1_->SetCell(1, 1, QStringLiteral("0,5"));
        grid2_->SetCell(0, 1, QStringLiteral("Шаг"));
        grid2_->SetCell(0, 2, QStringLiteral("OmegaMax"));
    }

    static QAccessibleInterface* Table(TStringGrid* grid) {
        return QAccessible::queryAccessibleInterface(grid);
    }
    // A value cell by its place among the value cells.
    static QAccessibleInterface* ValueCell(TStringGrid* grid, int row, int column) {
        // Row and column count among the value cells only.
        return Table(grid)->tableInterface()->cellAt(row, column);
    }
};

TEST_F(StringGridAccessibility, TablesShowTheirValueCellsWithTheLabelsAsHeaders) {
    QAccessibleInterface* table = Table(grid1_);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    // Eight rows minus the label row give 7 value rows, and one value column.
    EXPECT_EQ(cells->rowCount(), 7);
    EXPECT_EQ(cells->columnCount(), 1);
    // Children cover every grid cell, labels included: 8 rows of 2.
    EXPECT_EQ(table->childCount(), 16);
    EXPECT_EQ(cells->rowDescription(1), QStringLiteral("omega^2"));
    EXPECT_EQ(cells->columnDescription(0), QStringLiteral("Значение"));

    QAccessibleInterface* value = cells->cellAt(0, 0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->role(), QAccessible::Cell);
    EXPECT_EQ(value->text(QAccessible::Name), QStringLiteral("0,5"));
    EXPECT_EQ(value->parent(), table);
    // Children are numbered row by row over the whole grid, so row 1, column 1 is 1 * 2 + 1 = 3.
    EXPECT_EQ(table->indexOfChild(value), 3);
    EXPECT_EQ(table->child(3), value);
    QAccessibleTableCellInterface* place = value->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 0);
    EXPECT_EQ(place->columnIndex(), 0);
    ASSERT_EQ(place->rowHeaderCells().size(), 1);
    EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("omega^1"));
    EXPECT_EQ(place->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("Значение"));
    // The corner label is exposed as a column header and cannot be edited.
    EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("Имя"));
    EXPECT_EQ(table->child(0)->editableTextInterface(), nullptr);

    // Where the cells are on the screen, and which of them the table shows.
    EXPECT_EQ(value->rect(),
              QRect(grid1_->viewport()->mapToGlobal(grid1_->CellRect(1, 1).topLeft()),
                    grid1_->CellRect(1, 1).size()));
    EXPECT_FALSE(value->state().invisible);
    // Value row 6 is grid row 7, outside the viewport.
    EXPECT_TRUE(cells->cellAt(6, 0)->state().invisible);
    EXPECT_EQ(table->childAt(value->rect().center().x(), value->rect().center().y()), value);

    // The current cell is the selected one, focused only in the table that has the focus.
    EXPECT_TRUE(value->state().selected);
    EXPECT_TRUE(value->state().focused);
    EXPECT_EQ(table->focusChild(), value);
    EXPECT_EQ(cells->selectedCells(), QList<QAccessibleInterface*>{value});
    // grid2_ has a current cell too, but grid1_ holds the focus.
    EXPECT_TRUE(ValueCell(grid2_, 0, 0)->state().selected);
    EXPECT_FALSE(ValueCell(grid2_, 0, 0)->state().focused);
    EXPECT_FALSE(cells->cellAt(1, 0)->state().selected);
}

TEST_F(StringGridAccessibility, TheTableIsNamedByItsAccessibleName) {
    // The table's name is empty until an accessible name is set.
    EXPECT_EQ(Table(grid1_)->text(QAccessible::Name), QString());
    grid1_->setAccessibleName(QStringLiteral("Введите коэффициенты при omega :"));
    EXPECT_EQ(Table(grid1_)->text(QAccessible::Name),
              QStringLiteral("Введите коэффициенты при omega :"));
}

TEST_F(StringGridAccessibility, TypingThroughTheInterfaceGoesThroughTheKeyPressEvent) {
    grid2_->SetCell(1, 1, QStringLiteral("7"));
    QAccessibleInterface* step = ValueCell(grid2_, 0, 0);
    QAccessibleEditableTextInterface* editing = step->editableTextInterface();
    ASSERT_NE(editing, nullptr);
    struct Case {
        const char* What;
        std::function<void()> Edit;
        const char* After;
        int FilterCalls;
    };
    // The cases run in order, each on the previous result. Replacing "7" with "1x.5" gives "1,5":
    // the x is dropped and the point appears as a comma, with four filter calls. Deleting calls no
    // filter. Inserting at 99 appends at the end.
    const Case cases[] = {
        {"replacing", [&] { editing->replaceText(0, 1, QStringLiteral("1x.5")); }, "1,5", 4},
        {"inserting", [&] { editing->insertText(1, QStringLiteral("2")); }, "12,5", 1},
        {"deleting as the Delete key does", [&] { editing->deleteText(0, 2); }, ",5", 0},
        // As typed over a closed editor: the swallowed minus only opens it.
        {"setting the whole text", [&] { step->setText(QAccessible::Value, "-3"); }, "3", 2},
        {"past the end", [&] { editing->insertText(99, QStringLiteral("0")); }, "30", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        calls_.clear();
        c.Edit();
        EXPECT_EQ(grid2_->Cell(1, 1), QString::fromUtf8(c.After));
        EXPECT_EQ(step->text(QAccessible::Name), QString::fromUtf8(c.After));
        EXPECT_EQ(static_cast<int>(calls_.size()), c.FilterCalls);
        for (const Call& call : calls_) {
            EXPECT_EQ(call.Sender, grid2_);
        }
        // The cell is left as it was found: editor closed, the focus where it was.
        EXPECT_FALSE(grid2_->EditorMode());
        // Editing through the interface leaves the focus in grid1_.
        EXPECT_EQ(QApplication::focusWidget(), grid1_);
    }
    // Child 2 is row 1, column 0: a row label.
    EXPECT_EQ(Table(grid2_)->child(2)->editableTextInterface(), nullptr); // a label
}

TEST_F(StringGridAccessibility, AReaderFollowsTheCurrentCellAndCanMoveIt) {
    // Where the focus is, as a reader asks when the grid reports a move.
    QAccessibleInterface* table = Table(grid1_);
    Type("<Down>");
    // The Down key moves the current cell, and the reader's focus child follows it.
    EXPECT_EQ(table->focusChild(), table->tableInterface()->cellAt(1, 0));
    EXPECT_TRUE(table->tableInterface()->cellAt(1, 0)->state().focused);

    // In the open editor, the editor has the focus, named by its row's label.
    Type("<F2>");
    // With the editor open, the focus child is the editor itself, named by the label of its row.
    QAccessibleInterface* editor = table->focusChild();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->object(), grid1_->InplaceEditor());
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("omega^2"));

    Type("<Tab>");
    // After Tab the focus is in grid2_, so grid1_ reports no focused child.
    EXPECT_EQ(table->focusChild(), nullptr);
    EXPECT_EQ(Table(grid2_)->focusChild(), ValueCell(grid2_, 0, 0));

    // The reader's own moves: focus a cell, then open its editor.
    QAccessibleInterface* omegaMax = ValueCell(grid2_, 1, 0);
    QAccessibleActionInterface* actions = omegaMax->actionInterface();
    ASSERT_NE(actions, nullptr);
    grid1_->setFocus();
    // The focus action focuses grid2_ and makes OmegaMax's row, grid row 2, current.
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), grid2_);
    EXPECT_EQ(grid2_->Row(), 2);
    EXPECT_TRUE(omegaMax->state().focused);
    // The press action opens the editor on that cell.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(grid2_->EditorMode());
    EXPECT_EQ(QApplication::focusWidget(), grid2_->InplaceEditor());
    // Neither action typed anything, so no filter was called.
    EXPECT_TRUE(calls_.empty());
}

// A reader that asks after a table's cells at every event of the table, as a bridge does on
// the events that a grid's destruction raises: every question must be safe to ask.
class CellReader : public QObject {
public:
    // Ids rather than pointers: once an interface is gone, looking up its id gives null.
    std::vector<QAccessible::Id> Remembered; // by id, as a bridge keeps them
    int Asked = 0;
    int Valid = 0;

    // Calls every query a reader might make and discards the answers; only the counts are checked.
    void AskAfterCells() {
        for (const QAccessible::Id id : Remembered) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(id);
            if (cell == nullptr) {
                continue;
            }
            ++Asked;
            Valid += cell->isValid() ? 1 : 0;
            (void)cell->state();
            (void)cell->text(QAccessible::Name);
            (void)cell->rect();
            (void)cell->role();
            (void)cell->parent();
            (void)cell->window();
            if (QAccessibleTableCellInterface* place = cell->tableCellInterface()) {
                (void)place->rowHeaderCells();
                (void)place->columnHeaderCells();
                (void)place->isSelected();
                (void)place->rowIndex();
            }
            if (QAccessibleTextInterface* text = cell->textInterface()) {
                (void)text->characterCount();
                (void)text->text(0, 1);
            }
            if (QAccessibleActionInterface* actions = cell->actionInterface()) {
                (void)actions->actionNames();
            }
        }
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        AskAfterCells();
        // Returning false lets every event reach the grid.
        return false;
    }
};

TEST_F(StringGridAccessibility, AReaderAskingWhileTheGridGoesAwayIsAnsweredSafely) {
    CellReader reader;
    QAccessibleInterface* table = Table(grid1_);
    for (int i = 0; i < table->childCount(); ++i) {
        reader.Remembered.push_back(QAccessible::uniqueId(table->child(i)));
    }
    reader.AskAfterCells();
    // All 16 children answer as valid while the grid lives.
    EXPECT_EQ(reader.Valid, 16);

    // Leaves the grid focused with an edited cell, so deleting it raises focus and editor events.
    Type("<F2> 5 <Down>");
    // Installed after typing, so only the events raised during deletion trigger questions.
    grid1_->installEventFilter(&reader);
    reader.Asked = 0;
    reader.Valid = 0;
    // The focused grid goes, and hears of losing the focus while it goes.
    delete grid1_;
    grid1_ = nullptr;
    // Some cells were still looked up during deletion, and none of them claimed to be valid.
    EXPECT_GT(reader.Asked, 0);
    EXPECT_EQ(reader.Valid, 0);
    // Once the grid is gone, every remembered id is unregistered.
    for (const QAccessible::Id id : reader.Remembered) {
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    }
}

} // namespace
