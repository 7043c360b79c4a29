/*
 * Answers a screen reader's questions about one grid cell and passes its requests on to the grid.
 * Every answer goes through Model(), which yields the model only while the QPointer still holds
 * it, the cell lies within the current counts, and the model's parent is a scroll area; otherwise
 * answers are empty, invalid or -1 and requests are dropped. The grid is reached only as the
 * model's parent, for its window, focus, viewport and accessible interface. No write touches the
 * texts directly: typing, deletion and actions become the model's Request calls or SetCurrentCell.
 */
#include "platform/grid/TGridCellAccessible.h"

#include "platform/grid/TGridModel.h"

#include <QAbstractScrollArea>
#include <QWindow>
#include <algorithm>

TGridCellAccessible::TGridCellAccessible(TGridModel* model, QPoint cell)
    : model_(model), cell_(cell) {}

int TGridCellAccessible::ChildIndex(const TGridModel& model, QPoint cell) {
    // With 5 columns the cell (2, 3) is child 3 * 5 + 2 = 17; Headers uses this index to fetch
    // header cells from the grid's own interface.
    return cell.y() * model.CellCount().width() + cell.x();
}

QAbstractScrollArea* TGridCellAccessible::Grid(const TGridModel& model) {
    // Null when the model has no parent or its parent is not a scroll area, which makes isValid
    // report the cell invalid.
    return qobject_cast<QAbstractScrollArea*>(model.parent());
}

QRect TGridCellAccessible::ScreenRect(const TGridModel& model, QPoint cell) {
    const QAbstractScrollArea* grid = Grid(model);
    if (grid == nullptr) {
        return {};
    }
    const QWidget* viewport = grid->viewport();
    const QRect rect = model.CellRect(cell, viewport->size());
    // CellRect is in viewport coordinates, so only the top-left corner is mapped to the screen and
    // the size is kept; a null rect, meaning out of view, stays empty instead of becoming a point
    // on the screen.
    return rect.isNull() ? QRect() : QRect(viewport->mapToGlobal(rect.topLeft()), rect.size());
}

bool TGridCellAccessible::isValid() const {
    // The QPointer turns null once the model is destroyed, and Contains fails once the counts
    // shrink below this cell.
    return !model_.isNull() && model_->Contains(cell_) && Grid(*model_) != nullptr;
}

TGridModel* TGridCellAccessible::Model() const {
    return isValid() ? model_.data() : nullptr;
}

bool TGridCellAccessible::IsValueCell() const {
    const TGridModel* model = Model();
    return model != nullptr && !model->IsFixed(cell_);
}

bool TGridCellAccessible::IsEditable() const {
    return IsValueCell() && model_->Editable();
}

// ---- place and look

QWindow* TGridCellAccessible::window() const {
    const TGridModel* model = Model();
    return model != nullptr ? Grid(*model)->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TGridCellAccessible::parent() const {
    const TGridModel* model = Model();
    return model != nullptr ? QAccessible::queryAccessibleInterface(Grid(*model)) : nullptr;
}

QString TGridCellAccessible::text(QAccessible::Text type) const {
    const TGridModel* model = Model();
    return model != nullptr && type == QAccessible::Name ? model->Text(cell_) : QString();
}

void TGridCellAccessible::setText(QAccessible::Text type, const QString& text) {
    // Both Name and Value replace the whole text, from offset 0 to its current length.
    if ((type == QAccessible::Name || type == QAccessible::Value) && IsEditable()) {
        replaceText(0, characterCount(), text);
    }
}

QRect TGridCellAccessible::rect() const {
    const TGridModel* model = Model();
    return model != nullptr ? ScreenRect(*model, cell_) : QRect();
}

QAccessible::Role TGridCellAccessible::role() const {
    const TGridModel* model = Model();
    if (model == nullptr) {
        return QAccessible::Cell;
    }
    // The fixed rows are tested first, so a corner cell that is in both a fixed row and a fixed
    // column reports ColumnHeader.
    if (cell_.y() < model->FixedCount().height()) {
        return QAccessible::ColumnHeader;
    }
    return cell_.x() < model->FixedCount().width() ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State TGridCellAccessible::state() const {
    QAccessible::State state;
    const TGridModel* model = Model();
    if (model == nullptr) {
        state.invalid = true;
        return state;
    }
    // rect() is empty while the cell is scrolled out of view.
    if (rect().isEmpty()) {
        state.invisible = true;
        state.offscreen = true;
    }
    // Fixed cells stop here: read-only, neither focusable nor selectable.
    if (!IsValueCell()) {
        state.readOnly = true;
        return state;
    }
    const bool current = cell_ == model->CurrentCell();
    state.focusable = true;
    state.selectable = true;
    state.selected = current;
    // Focused needs the grid widget itself to hold the keyboard focus as well as this cell being
    // current.
    state.focused = current && Grid(*model)->hasFocus();
    state.editable = IsEditable();
    state.readOnly = !state.editable;
    return state;
}

void* TGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::TableCellInterface:
        // Which interfaces are offered depends on the state at query time; the text interface is
        // always there so that a header's label can be read.
        return IsValueCell() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    case QAccessible::EditableTextInterface:
        return IsEditable() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    case QAccessible::ActionInterface:
        return IsValueCell() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    default:
        return nullptr;
    }
}

// ---- the table cell

bool TGridCellAccessible::isSelected() const {
    const TGridModel* model = Model();
    return model != nullptr && cell_ == model->CurrentCell();
}

QList<QAccessibleInterface*> TGridCellAccessible::Headers(bool ofColumn) const {
    const TGridModel* model = Model();
    QAccessibleInterface* grid = parent();
    if (model == nullptr || grid == nullptr) {
        return {};
    }
    // The table's children are all its cells, the header cells among them, row by row.
    const QSize fixed = model->FixedCount();
    QList<QAccessibleInterface*> headers;
    // Column headers are the fixed rows of this cell's column, row headers the fixed columns of
    // its row: with one fixed row, cell (3, 4) has the single column header (3, 0).
    for (int i = 0; i < (ofColumn ? fixed.height() : fixed.width()); ++i) {
        const QPoint header = ofColumn ? QPoint(cell_.x(), i) : QPoint(i, cell_.y());
        headers.append(grid->child(ChildIndex(*model, header)));
    }
    return headers;
}

int TGridCellAccessible::columnIndex() const {
    const TGridModel* model = Model();
    // Counted among the value columns only: with one fixed column, column 1 gives 0.
    return model != nullptr ? cell_.x() - model->FixedCount().width() : -1;
}

int TGridCellAccessible::rowIndex() const {
    const TGridModel* model = Model();
    return model != nullptr ? cell_.y() - model->FixedCount().height() : -1;
}

// ---- the text

void TGridCellAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString TGridCellAccessible::text(int startOffset, int endOffset) const {
    const QString whole = text(QAccessible::Name);
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    // The end is clamped to no less than the start, so text(5, 2) on "abc" clamps start to 3 and
    // end to 3 and returns "".
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.mid(start, end - start);
}

int TGridCellAccessible::characterCount() const {
    return static_cast<int>(text(QAccessible::Name).size());
}

QString TGridCellAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

// ---- typing: the grid carries it out, through its key-press event

void TGridCellAccessible::deleteText(int startOffset, int endOffset) {
    if (IsEditable()) {
        // The offsets go to the model as given; the grid, answering DeletionRequested, carries the
        // deletion out.
        model_->RequestDeletion(cell_, startOffset, endOffset);
    }
}

void TGridCellAccessible::insertText(int offset, const QString& text) {
    // An insertion is an empty-range replacement, so it passes the same editable check.
    replaceText(offset, offset, text);
}

void TGridCellAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (IsEditable()) {
        model_->RequestTyping(cell_, startOffset, endOffset, text);
    }
}

// ---- actions

QStringList TGridCellAccessible::actionNames() const {
    QStringList names;
    if (IsValueCell()) {
        names.append(setFocusAction());
    }
    if (IsEditable()) {
        names.append(pressAction());
    }
    return names;
}

void TGridCellAccessible::doAction(const QString& actionName) {
    // A name that the cell does not offer in its current state is ignored.
    const bool focus = actionName == setFocusAction() && IsValueCell();
    const bool press = actionName == pressAction() && IsEditable();
    if (focus || press) {
        // The cell is made current before focus is asked for, so the focus, and with press the
        // editor, land on this cell.
        model_->SetCurrentCell(cell_);
        model_->RequestFocus(press);
    }
}

QStringList TGridCellAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) {
        return {QStringLiteral("F2")};
    }
    return {};
}
