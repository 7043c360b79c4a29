/*
 * Drives the grid widget over its model. Model signals become repaints, scroll bar ranges, reader
 * notifications and editor placement. Keys, committed input method text and clicks become moves of
 * the current cell or typed characters. Characters from the grid, its editor and screen readers
 * all meet in TypeChar, which raises OnKeyPress once and hands the result to the grid or to the
 * editor's ApplyChar. The scroll bars' values are the scroll offset past the fixed rows and
 * columns; scrollContentsBy copies them into the model, which the painter and CellRect read.
 */
#include "platform/grid/TStringGrid.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "platform/grid/TGridAccessible.h"
#include "platform/grid/TGridCellAccessible.h"
#include "platform/grid/TGridPainter.h"
#include "platform/grid/TGridSettingValue.h"
#include "platform/grid/TInplaceEdit.h"

#include <QAccessibleEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <functional>

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // A scroll bar's value counts rows or columns past the fixed ones, so one step moves one row
    // or column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // Applies the default style, both scroll bars as needed.
    SetScrollBars(scrollBars_);

    connect(&model_, &TGridModel::dataChanged, this, &TStringGrid::CellsChanged);
    // Closes the editor before the cells change, so it stops storing into a cell that may no
    // longer exist.
    connect(&model_, &TGridModel::modelAboutToBeReset, this, &TStringGrid::HideEditor);
    connect(&model_, &TGridModel::modelReset, this, &TStringGrid::CountsChanged);
    connect(&model_, &TGridModel::GeometryChanged, this, &TStringGrid::UpdateScrollBars);
    connect(&model_, &TGridModel::CurrentCellChanged, this, &TStringGrid::CurrentCellMoved);
    connect(&model_, &TGridModel::FocusRequested, this, &TStringGrid::FocusForReader);
    connect(&model_, &TGridModel::TypingRequested, this,
            [this](QPoint cell, int start, int end, const QString& text) {
                // Each character of the reader's text goes through TypeChar, so OnKeyPress sees it
                // as if it had been typed.
                EditForReader(cell, start, end, [&] {
                    for (const TTypedChar& typed : TypedChars(text)) {
                        TypeChar(typed);
                    }
                });
            });
    connect(&model_, &TGridModel::DeletionRequested, this, [this](QPoint cell, int start, int end) {
        EditForReader(cell, start, end, [&] {
            // QLineEdit::del without a selection would delete the character after the caret; an
            // empty range deletes nothing.
            if (editor_->hasSelectedText()) {
                editor_->del();
            }
        });
    });

    editor_ = new TInplaceEdit(viewport(), model_);
    connect(editor_, &TInplaceEdit::CharTyped, this, &TStringGrid::TypeChar);
    connect(editor_, &TInplaceEdit::MoveKeyPressed, this, &TStringGrid::Move);
    // Tab in the editor leaves the grid, the editor closed.
    connect(editor_, &TInplaceEdit::TabPressed, this, [this](bool forward) {
        HideEditor();
        focusNextPrevChild(forward);
    });
    connect(editor_, &TInplaceEdit::FocusLost, this, &TStringGrid::FocusLeft);

    // Screen readers get their interface for the grid from TGridAccessible's factory.
    QAccessible::installFactory(&TGridAccessible::Factory);
}

TStringGrid::~TStringGrid() {
    // The editor goes first, while the grid that hears its signals is still whole.
    editorMode_ = false;
    delete editor_;
}

// ---- what the model tells

void TStringGrid::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // Repaints each changed cell and sends one name change per cell; a cell out of view has an
    // empty rectangle, and its update paints nothing.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int col = topLeft.column(); col <= bottomRight.column(); ++col) {
            viewport()->update(CellRect(col, row));
            NotifyReaders(QAccessible::NameChanged, {col, row});
        }
    }
}

void TStringGrid::CountsChanged() {
    // The counts or the whole table changed, so readers are told to reread it, and the scroll
    // ranges are recomputed for the new size.
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    UpdateScrollBars();
}

void TStringGrid::CurrentCellMoved(QPoint, QPoint current) {
    // The editor closes on the old cell, its text already stored. The scroll comes before
    // PlaceEditor, so the editor lands where the new cell is shown.
    HideEditor();
    NotifyReaders(QAccessible::Selection, current);
    if (hasFocus()) {
        NotifyReaders(QAccessible::Focus, current);
    }
    ScrollInView(current);
    PlaceEditor();
    viewport()->update();
}

void TStringGrid::UpdateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    const QSize viewportSize = viewport()->size();
    // Subtracting the fixed rows makes value 0 the first row under them: with 1 fixed row and
    // MaxFirst giving 6, values run from 0 to 5.
    vertical->setRange(0, Rows().MaxFirst(viewportSize.height()) - FixedRows());
    // At least 1, so that a viewport lower than one row still pages.
    vertical->setPageStep(std::max(1, Rows().FullyVisibleCount(viewportSize.height())));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, Cols().MaxFirst(viewportSize.width()) - FixedCols());
    horizontal->setPageStep(std::max(1, Cols().FullyVisibleCount(viewportSize.width())));
    // A new viewport size or new geometry can move the current cell, and the editor with it.
    PlaceEditor();
    viewport()->update();
}

// ---- settings

void TStringGrid::SetColWidths(const std::vector<int>& widths) {
    // Only the listed columns change; the others keep their width.
    for (std::size_t col = 0; col < widths.size(); ++col) {
        SetColWidth(static_cast<int>(col), widths[col]);
    }
}

void TStringGrid::SetRowHeights(const std::vector<int>& heights) {
    for (std::size_t row = 0; row < heights.size(); ++row) {
        SetRowHeight(static_cast<int>(row), heights[row]);
    }
}

void TStringGrid::SetOptions(TGridOptions options) {
    options_ = options;
    // The model keeps its own flag because CanEdit reads it there. Switching editing off closes an
    // open editor.
    model_.SetEditable(options_.testFlag(goEditing));
    if (!model_.Editable()) {
        HideEditor();
    }
    viewport()->update();
}

void TStringGrid::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    // ssNone turns both bars off; the others show a bar only when the cells overflow.
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---- geometry and painting

QRect TStringGrid::CellRect(int col, int row) const {
    return model_.CellRect({col, row}, viewport()->size());
}

void TStringGrid::ScrollInView(QPoint cell) {
    // Fixed rows and columns are always in view and need no scrolling. FirstShowing gives the
    // first index that shows the cell; subtracting the fixed count turns it into a scroll value.
    if (cell.y() >= FixedRows()) {
        verticalScrollBar()->setValue(Rows().FirstShowing(cell.y(), viewport()->height()) -
                                      FixedRows());
    }
    if (cell.x() >= FixedCols()) {
        horizontalScrollBar()->setValue(Cols().FirstShowing(cell.x(), viewport()->width()) -
                                        FixedCols());
    }
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TStringGrid::scrollContentsBy(int, int) {
    // Every change of a scroll bar's value ends here, the range's own clamping included.
    model_.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QSize TStringGrid::sizeHint() const {
    // Frame on both sides plus every column and row: with a 1-pixel frame and 320 pixels of
    // columns, the width is 322.
    return {2 * frameWidth() + Cols().TotalExtent(), 2 * frameWidth() + Rows().TotalExtent()};
}

void TStringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The focus rectangle stays while the focus is inside the open editor, since the grid as a
    // whole still has it.
    const bool focused = hasFocus() || (editorMode_ && editor_->hasFocus());
    TGridPainter(model_, options_)
        .Paint(painter, viewport()->size(), palette(), {editorMode_, focused});
}

// ---- the editor

bool TStringGrid::CanEdit() const {
    return model_.Editable() && !model_.IsFixed(model_.CurrentCell());
}

void TStringGrid::SetEditorMode(bool open) {
    if (open) {
        ShowEditor();
    } else {
        HideEditor();
    }
}

void TStringGrid::ShowEditor() {
    // Callers that need to know whether it opened check editorMode_ afterwards, as EditForReader
    // does.
    if (editorMode_ || !CanEdit()) {
        return;
    }
    editorMode_ = true;
    // Nobody should type into a cell out of sight.
    ScrollInView(model_.CurrentCell());
    // The text is loaded and selected before the editor is placed and shown. The editor takes the
    // focus only from the grid, so a program or reader opening it elsewhere steals no focus.
    editor_->Edit(model_.CurrentCell());
    PlaceEditor();
    editor_->show();
    if (hasFocus()) {
        editor_->setFocus(Qt::OtherFocusReason);
    }
    viewport()->update();
}

void TStringGrid::HideEditor() {
    if (!editorMode_) {
        return;
    }
    editor_->Finish();
    // Cleared before the grid takes the focus back; otherwise focusInEvent would pass the focus
    // straight back to the editor.
    editorMode_ = false;
    // Hiding the focused editor would pass the focus on to the next control.
    if (editor_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    editor_->hide();
    viewport()->update();
}

void TStringGrid::PlaceEditor() {
    if (editor_ == nullptr) {
        return;
    }
    const QRect rect = CellRect(Col(), Row());
    // A current cell scrolled out of view keeps its editor open, out of sight.
    editor_->setGeometry(rect.isNull() ? QRect(-10000, -10000, 1, 1) : rect);
}

void TStringGrid::FocusLeft(Qt::FocusReason reason) {
    // The editor's own menu and a switch to another window leave the editor open, and so does
    // the focus passing between the grid and its editor.
    const QWidget* focus = QApplication::focusWidget();
    // The editor closes only when the focus went to some other widget for a reason other than a
    // popup or a window switch.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && focus != this &&
        focus != editor_) {
        HideEditor();
    }
}

// ---- input

void TStringGrid::TypeChar(const TTypedChar& typed) {
    // A copy that OnKeyPress may change; typed.Key is kept, so ApplyChar can tell whether the
    // character came back unchanged.
    char key = typed.Key;
    const auto byte = static_cast<unsigned char>(key);
    // Backspace and the printable characters open the editor first and are then the editor's;
    // the other control characters stay the grid's.
    if (!editorMode_ && (byte == 8 || byte >= 32)) {
        // The editor opens before OnKeyPress runs, and stays open even if the handler drops the
        // character. Typing "a" on a closed, editable cell opens the editor; if the handler
        // returns "a", the typed text is inserted.
        ShowEditor();
    }
    if (onKeyPress_) {
        onKeyPress_(this, key);
    }
    // A character set to 0 by the handler is dropped here.
    if (key == 0) {
        return;
    }
    if (!editorMode_) {
        // With the editor closed, Enter opens it; other control characters stop after OnKeyPress.
        if (key == '\r') {
            ShowEditor();
        }
        return;
    }
    // Enter in an open editor closes it, the text already stored.
    if (key == '\r') {
        HideEditor();
        return;
    }
    // A cell scrolled away comes back into view before the character lands in it.
    ScrollInView(model_.CurrentCell());
    editor_->ApplyChar(key, typed.Key, typed.Text);
}

void TStringGrid::MoveTo(QPoint cell) {
    // Keeps the target within the value cells: with 5 columns and 1 fixed, x of -1 becomes 1 and x
    // of 9 becomes 4.
    cell.rx() = std::clamp(cell.x(), FixedCols(), ColCount() - 1);
    cell.ry() = std::clamp(cell.y(), FixedRows(), RowCount() - 1);
    model_.SetCurrentCell(cell);
    // Also when it stays: a key that cannot move the current cell still brings it into view.
    ScrollInView(cell);
    PlaceEditor();
    viewport()->update();
}

void TStringGrid::SetCurrentCell(int col, int row) {
    // The model checks the cell first, throwing for a fixed cell or one outside the table; MoveTo
    // then scrolls and places the editor.
    model_.SetCurrentCell({col, row});
    MoveTo({col, row});
}

void TStringGrid::Move(TGridMove move) {
    // Page Up and Page Down move by the rows fully in view, at least one.
    const int page = std::max(1, Rows().FullyVisibleCount(viewport()->height()));
    MoveTo(MoveTarget(move, model_.CurrentCell(), model_.CellCount(), model_.FixedCount(), page));
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Whether the editor is open is passed on, since it changes which keys count as moves.
    if (const std::optional<TGridMove> move = NavigationMove(*event, editorMode_)) {
        Move(*move);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        ShowEditor();
        event->accept();
        return;
    }
    const QList<TTypedChar> chars = TypedChars(*event);
    if (chars.isEmpty()) {
        // Ignored keys go on to the parent, such as a dialog's default button.
        event->ignore();
        return;
    }
    event->accept();
    for (const TTypedChar& typed : chars) {
        TypeChar(typed);
    }
}

void TStringGrid::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text counts; the grid shows no composition of its own while the editor is
    // closed.
    for (const TTypedChar& typed : TypedChars(event->commitString())) {
        TypeChar(typed);
    }
    event->accept();
}

QVariant TStringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    // Lets input methods send text to the grid while the editor is closed, with their window at
    // the current cell. The viewport's position turns the rectangle into the grid's coordinates.
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return CellRect(Col(), Row()).translated(viewport()->pos());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QPoint cell(Cols().IndexAt(point.x()), Rows().IndexAt(point.y()));
    // The lines, the space beyond the cells and the fixed cells are no targets.
    if (event->button() != Qt::LeftButton || !model_.Contains(cell) || model_.IsFixed(cell)) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    // A click on another cell only moves there, closing the editor; one on a current cell that
    // cannot be edited brings it into view.
    if (cell != model_.CurrentCell() || !CanEdit()) {
        MoveTo(cell);
        return;
    }
    // A click on the current cell opens its editor with the caret where the click was.
    ShowEditor();
    editor_->setFocus(Qt::MouseFocusReason);
    // The click is mapped from the viewport into the editor, then turned into a caret position in
    // its text.
    editor_->setCursorPosition(editor_->cursorPositionAt(editor_->mapFrom(viewport(), point)));
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // While the editor is open, focus on the grid goes on into it; otherwise readers are told
    // which cell has the focus.
    if (editorMode_) {
        editor_->setFocus(Qt::OtherFocusReason);
    } else {
        NotifyReaders(QAccessible::Focus, model_.CurrentCell());
    }
    viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // When the focus moves into the editor, the editor stays open.
    FocusLeft(event->reason());
    viewport()->update();
}

// ---- screen readers

void TStringGrid::NotifyReaders(QAccessible::Event type, QPoint cell) {
    QAccessibleEvent event(this, type);
    // Readers address cells by child index, which the accessible cell class derives from the cell.
    event.setChild(TGridCellAccessible::ChildIndex(model_, cell));
    QAccessible::updateAccessibility(&event);
}

void TStringGrid::FocusForReader(bool edit) {
    // The grid takes the focus first, so ShowEditor then hands it to the editor.
    setFocus(Qt::OtherFocusReason);
    if (edit) {
        ShowEditor();
    }
}

void TStringGrid::EditForReader(QPoint cell, int start, int end,
                                const std::function<void()>& edit) {
    if (!model_.Contains(cell) || model_.IsFixed(cell)) {
        return;
    }
    // Read before MoveTo, which closes the editor when the cell changes.
    const bool wasOpen = editorMode_ && cell == model_.CurrentCell();
    MoveTo(cell);
    ShowEditor();
    // The model may not be editable; then nothing is edited.
    if (!editorMode_) {
        return;
    }
    const int length = static_cast<int>(editor_->text().size());
    // Clamps the range into the text: with 5 characters, start 7 and end 2 become 5 and 5, an
    // empty range at the end.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // An empty range puts the caret at its start.
    editor_->setSelection(start, end - start);
    edit();
    // Editing for a reader leaves the cell as it found it, the new text stored.
    if (!wasOpen) {
        HideEditor();
    }
}

// ---- stored settings

const TSettingTable& TStringGrid::Settings() const {
    using S = TSettingsOf<TStringGrid>;
    // One table, built once and shared by every grid, maps each stored property name to its setter
    // and the reader of its value.
    static const TSettingTable settings{
        {"ColCount", S::Set(&TStringGrid::SetColCount, TSettingValue::Int)},
        {"RowCount", S::Set(&TStringGrid::SetRowCount, TSettingValue::Int)},
        {"FixedCols", S::Set(&TStringGrid::SetFixedCols, TSettingValue::Int)},
        {"FixedRows", S::Set(&TStringGrid::SetFixedRows, TSettingValue::Int)},
        {"DefaultColWidth", S::Set(&TStringGrid::SetDefaultColWidth, TGridSettingValue::Size)},
        {"DefaultRowHeight", S::Set(&TStringGrid::SetDefaultRowHeight, TGridSettingValue::Size)},
        {"ColWidths", S::Set(&TStringGrid::SetColWidths, TGridSettingValue::Sizes)},
        {"RowHeights", S::Set(&TStringGrid::SetRowHeights, TGridSettingValue::Sizes)},
        {"GridLineWidth", S::Set(&TStringGrid::SetGridLineWidth, TSettingValue::Int)},
        {"Options", S::Set(&TStringGrid::SetOptions, TGridSettingValue::Options)},
        {"ScrollBars", S::Set(&TStringGrid::SetScrollBars, TGridSettingValue::ScrollBars)},
        {"ShowHint", S::Set(&TStringGrid::SetShowHint, TSettingValue::Bool)},
        {"ParentShowHint", S::Set(&TStringGrid::SetParentShowHint, TSettingValue::Bool)},
        {"OnKeyPress", S::Set(&TStringGrid::SetOnKeyPress, TSettingValue::KeyPressEvent)},
    };
    return settings;
}
