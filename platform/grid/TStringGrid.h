#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"
#include "platform/grid/GridNavigation.h"
#include "platform/grid/TGridModel.h"
#include "platform/grid/TGridOptions.h"
#include "platform/grid/TTypedChar.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TInplaceEdit;

// A table of texts, one per cell, with fixed label rows and columns at the top and left that
// stay in view, and an in-place editor for the other cells. Sizes are device-independent
// pixels. Every character typed into the grid or its editor passes OnKeyPress exactly once
// before anything acts on it; a character that OnKeyPress sets to 0 is dropped. Screen readers
// see the grid as a table of its value cells headed by the fixed ones (TGridAccessible).
//
// What the grid shows is its model (TGridModel); the grid draws it, turns the user's keys and
// clicks into changes of it, and carries out what its editor and screen readers ask for.
class TStringGrid : public QAbstractScrollArea, public TComponent {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Cells are addressed (column, row) from 0; a cell never written reads "". Both throw
    // Exception for a cell outside the table.
    QString Cell(int col, int row) const { return model_.Text({col, row}); }
    void SetCell(int col, int row, const QString& text) { model_.SetText({col, row}, text); }

    int ColCount() const { return model_.CellCount().width(); }
    void SetColCount(int count) { model_.SetCount(Qt::Horizontal, count); }
    int RowCount() const { return model_.CellCount().height(); }
    void SetRowCount(int count) { model_.SetCount(Qt::Vertical, count); }
    int FixedCols() const { return model_.FixedCount().width(); }
    void SetFixedCols(int count) { model_.SetFixedCount(Qt::Horizontal, count); }
    int FixedRows() const { return model_.FixedCount().height(); }
    void SetFixedRows(int count) { model_.SetFixedCount(Qt::Vertical, count); }

    // A column or row without a width or height of its own has the default one.
    int DefaultColWidth() const { return Cols().DefaultSize(); }
    void SetDefaultColWidth(int width) { model_.SetDefaultSize(Qt::Horizontal, width); }
    int DefaultRowHeight() const { return Rows().DefaultSize(); }
    void SetDefaultRowHeight(int height) { model_.SetDefaultSize(Qt::Vertical, height); }
    int ColWidth(int col) const { return Cols().Size(col); }
    void SetColWidth(int col, int width) { model_.SetSize(Qt::Horizontal, col, width); }
    int RowHeight(int row) const { return Rows().Size(row); }
    void SetRowHeight(int row, int height) { model_.SetSize(Qt::Vertical, row, height); }
    // Widths and heights from column or row 0 onward, as stored in a form.
    void SetColWidths(const std::vector<int>& widths);
    void SetRowHeights(const std::vector<int>& heights);
    int GridLineWidth() const { return Cols().LineWidth(); }
    void SetGridLineWidth(int width) { model_.SetLineWidth(width); }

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
    // text, and scrolls the cell into view. SetCurrentCell throws Exception for a fixed cell or
    // one outside the table.
    int Col() const { return model_.CurrentCell().x(); }
    int Row() const { return model_.CurrentCell().y(); }
    void SetCurrentCell(int col, int row);
    int TopRow() const { return Rows().First(); }
    int LeftCol() const { return Cols().First(); }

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
    const TGridAxis& Cols() const { return model_.Axis(Qt::Horizontal); }
    const TGridAxis& Rows() const { return model_.Axis(Qt::Vertical); }

    // What the model tells.
    void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void CountsChanged();
    void CurrentCellMoved(QPoint previous, QPoint current);
    void UpdateScrollBars();

    // Input, from the grid's own keys and from its editor's.
    // One typed character, wherever it was typed: opens the editor if the character is one
    // that does, raises OnKeyPress, and hands what is left to the grid or the editor.
    void TypeChar(const TTypedChar& typed);
    void Move(TGridMove move);
    void MoveTo(QPoint cell);
    // The grid or its editor lost the focus: the editor closes if the focus left them both.
    void FocusLeft(Qt::FocusReason reason);

    // What screen readers ask for through the model.
    void FocusForReader(bool edit);
    // Opens the editor on a value cell with the characters from start to end selected, edits,
    // and closes the editor again if it was closed.
    void EditForReader(QPoint cell, int start, int end, const std::function<void()>& edit);
    // Tells a screen reader about a cell.
    void NotifyReaders(QAccessible::Event event, QPoint cell);

    bool CanEdit() const;
    void ShowEditor();
    void HideEditor();
    void PlaceEditor();
    void ScrollInView(QPoint cell);

    // The model is the grid's child and goes before the grid's own parts do (members go before
    // bases): a screen reader that asks while the grid is being destroyed finds it gone.
    TGridModel model_{this};
    TGridOptions options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TKeyPressEvent onKeyPress_;

    TInplaceEdit* editor_ = nullptr;
    bool editorMode_ = false;
};
