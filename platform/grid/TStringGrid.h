#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"
#include "platform/grid/TAccessibleGridHost.h"
#include "platform/grid/TCellEditorHost.h"
#include "platform/grid/TGridAxis.h"
#include "platform/grid/TGridCells.h"
#include "platform/grid/TGridOptions.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>
#include <utility>
#include <vector>

class TInplaceEdit;

// A table of texts, one per cell, with fixed label rows and columns at the top and left that
// stay in view, and an in-place editor for the other cells. Sizes are device-independent
// pixels. Every character typed into the grid or its editor passes OnKeyPress exactly once
// before anything acts on it; a character that OnKeyPress sets to 0 is dropped. Screen readers
// see the grid as a table of its value cells headed by the fixed ones (TGridAccessible).
class TStringGrid : public QAbstractScrollArea,
                    public TComponent,
                    private TCellEditorHost,
                    private TAccessibleGridHost {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Cells are addressed (column, row) from 0; a cell never written reads "". Both throw
    // Exception for a cell outside the table.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    int ColCount() const { return cols_.Count(); }
    void SetColCount(int count);
    int RowCount() const { return rows_.Count(); }
    void SetRowCount(int count);
    int FixedCols() const { return cols_.FixedCount(); }
    void SetFixedCols(int count);
    int FixedRows() const { return rows_.FixedCount(); }
    void SetFixedRows(int count);

    // A column or row without a width or height of its own has the default one.
    int DefaultColWidth() const { return cols_.DefaultSize(); }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return rows_.DefaultSize(); }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const { return cols_.Size(col); }
    void SetColWidth(int col, int width);
    int RowHeight(int row) const { return rows_.Size(row); }
    void SetRowHeight(int row, int height);
    // Widths and heights from column or row 0 onward, as stored in a form.
    void SetColWidths(const std::vector<int>& widths);
    void SetRowHeights(const std::vector<int>& heights);
    int GridLineWidth() const { return cols_.LineWidth(); }
    void SetGridLineWidth(int width);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    // Stored for the form; the grid defines no hints of its own.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parent) { parentShowHint_ = parent; }

    const TKeyPressEvent& OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(TKeyPressEvent handler) { onKeyPress_ = std::move(handler); }

    // The current cell; it is never a fixed one. Moving it closes the editor, storing its
    // text, and scrolls the cell into view.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrentCell(int col, int row);
    int TopRow() const { return rows_.First(); }
    int LeftCol() const { return cols_.First(); }

    bool EditorMode() const { return editorMode_; }
    // Opens the editor on the current cell with its whole text selected, or closes it.
    void SetEditorMode(bool open);
    TInplaceEdit* InplaceEditor() const { return editor_; }

    // The cell's rectangle in viewport coordinates; empty when it is scrolled out of view.
    QRect CellRect(int col, int row) const;

    const TSettingTable& Settings() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QSize sizeHint() const override;

private:
    // The editor's keys (TCellEditorHost).
    // One typed character, wherever it was typed: opens the editor if the character is one
    // that does, raises OnKeyPress, and hands what is left to the grid or the editor.
    void TypeChar(const TTypedChar& typed) override;
    // Moves the current cell for an arrow or paging key; false for any other key.
    bool NavigationKey(const QKeyEvent& event) override;
    void TabOut(bool forward) override;
    void EditorLostFocus(Qt::FocusReason reason) override;

    // What a screen reader reads and does (TAccessibleGridHost).
    QSize CellCount() const override { return {ColCount(), RowCount()}; }
    QSize FixedCount() const override { return {FixedCols(), FixedRows()}; }
    QPoint CurrentCell() const override { return {col_, row_}; }
    QString CellText(QPoint cell) const override { return Cell(cell.x(), cell.y()); }
    bool CellsEditable() const override { return options_.testFlag(goEditing); }
    QRect CellScreenRect(QPoint cell) const override;
    QWidget* OpenEditor() const override;
    void FocusCell(QPoint cell) override;
    void EditCell(QPoint cell) override;
    void TypeIntoCell(QPoint cell, int start, int end, const QString& text) override;
    void DeleteFromCell(QPoint cell, int start, int end) override;
    static QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object);
    // Opens the editor on a value cell with the characters from start to end selected; false
    // when the cell cannot be edited. Returns through `wasOpen` whether it was open already.
    bool EditRange(QPoint cell, int start, int end, bool& wasOpen);
    // Tells a screen reader about a cell.
    void NotifyReaders(QAccessible::Event event, QPoint cell);

    bool CanEdit() const;
    void ShowEditor();
    void HideEditor();
    void PlaceEditor();
    void MoveTo(int col, int row);
    void ScrollInView(int col, int row);
    void UpdateScrollBars();
    // After a change of the sizes: the scroll ranges and the picture follow.
    void Relayout();
    void ResizeCells();
    // After a change of the counts: the current cell stays a value cell, and readers learn
    // that the cells moved.
    void CountsChanged();

    TGridAxis cols_{64};
    TGridAxis rows_{24};
    TGridCells cells_{5, 5};
    TGridOptions options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TKeyPressEvent onKeyPress_;

    int col_ = 1;
    int row_ = 1;
    TInplaceEdit* editor_ = nullptr;
    bool editorMode_ = false;
};
