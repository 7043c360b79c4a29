#include "platform/grid/TGridCellAccessible.h"

#include "platform/grid/TAccessibleGridHost.h"

#include <QWindow>
#include <algorithm>

TGridCellAccessible::TGridCellAccessible(QWidget* grid, TAccessibleGridHost& host, QPoint cell)
    : grid_(grid), host_(&host), cell_(cell) {}

bool TGridCellAccessible::isValid() const {
    if (grid_.isNull()) {
        return false;
    }
    const QSize count = host_->CellCount();
    return cell_.x() < count.width() && cell_.y() < count.height();
}

bool TGridCellAccessible::IsValueCell() const {
    const QSize fixed = host_->FixedCount();
    return cell_.x() >= fixed.width() && cell_.y() >= fixed.height();
}

bool TGridCellAccessible::IsEditable() const {
    return IsValueCell() && host_->CellsEditable();
}

// ---- place and look

QObject* TGridCellAccessible::object() const {
    return nullptr;
}

QWindow* TGridCellAccessible::window() const {
    return grid_.isNull() ? nullptr : grid_->window()->windowHandle();
}

QAccessibleInterface* TGridCellAccessible::childAt(int x, int y) const {
    (void)x;
    (void)y;
    return nullptr;
}

QAccessibleInterface* TGridCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(grid_);
}

QAccessibleInterface* TGridCellAccessible::child(int index) const {
    (void)index;
    return nullptr;
}

int TGridCellAccessible::childCount() const {
    return 0;
}

int TGridCellAccessible::indexOfChild(const QAccessibleInterface* child) const {
    (void)child;
    return -1;
}

QString TGridCellAccessible::text(QAccessible::Text type) const {
    return type == QAccessible::Name ? host_->CellText(cell_) : QString();
}

void TGridCellAccessible::setText(QAccessible::Text type, const QString& text) {
    if ((type == QAccessible::Name || type == QAccessible::Value) && IsEditable()) {
        replaceText(0, characterCount(), text);
    }
}

QRect TGridCellAccessible::rect() const {
    return host_->CellScreenRect(cell_);
}

QAccessible::Role TGridCellAccessible::role() const {
    if (cell_.y() < host_->FixedCount().height()) {
        return QAccessible::ColumnHeader;
    }
    return cell_.x() < host_->FixedCount().width() ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State TGridCellAccessible::state() const {
    QAccessible::State state;
    if (rect().isEmpty()) {
        state.invisible = true;
        state.offscreen = true;
    }
    if (!IsValueCell()) {
        state.readOnly = true;
        return state;
    }
    const bool current = cell_ == host_->CurrentCell();
    state.focusable = true;
    state.selectable = true;
    state.selected = current;
    state.focused = current && grid_->hasFocus();
    state.editable = IsEditable();
    state.readOnly = !state.editable;
    return state;
}

void* TGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::TableCellInterface:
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
    return cell_ == host_->CurrentCell();
}

QList<QAccessibleInterface*> TGridCellAccessible::Headers(bool ofColumn) const {
    // The table's children are all its cells, the header cells among them, row by row.
    QAccessibleInterface* grid = parent();
    const QSize fixed = host_->FixedCount();
    QList<QAccessibleInterface*> headers;
    for (int i = 0; grid != nullptr && i < (ofColumn ? fixed.height() : fixed.width()); ++i) {
        const QPoint header = ofColumn ? QPoint(cell_.x(), i) : QPoint(i, cell_.y());
        headers.append(grid->child(TAccessibleGridHost::ChildIndex(host_->CellCount(), header)));
    }
    return headers;
}

QList<QAccessibleInterface*> TGridCellAccessible::columnHeaderCells() const {
    return Headers(true);
}

QList<QAccessibleInterface*> TGridCellAccessible::rowHeaderCells() const {
    return Headers(false);
}

int TGridCellAccessible::columnIndex() const {
    return cell_.x() - host_->FixedCount().width();
}

int TGridCellAccessible::rowIndex() const {
    return cell_.y() - host_->FixedCount().height();
}

int TGridCellAccessible::columnExtent() const {
    return 1;
}

int TGridCellAccessible::rowExtent() const {
    return 1;
}

QAccessibleInterface* TGridCellAccessible::table() const {
    return parent();
}

// ---- the text: read whole; no selection or caret of its own, as the editor has those

void TGridCellAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    (void)selectionIndex;
    *startOffset = 0;
    *endOffset = 0;
}

int TGridCellAccessible::selectionCount() const {
    return 0;
}

void TGridCellAccessible::addSelection(int startOffset, int endOffset) {
    (void)startOffset;
    (void)endOffset;
}

void TGridCellAccessible::removeSelection(int selectionIndex) {
    (void)selectionIndex;
}

void TGridCellAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    (void)selectionIndex;
    (void)startOffset;
    (void)endOffset;
}

int TGridCellAccessible::cursorPosition() const {
    return 0;
}

void TGridCellAccessible::setCursorPosition(int position) {
    (void)position;
}

QString TGridCellAccessible::text(int startOffset, int endOffset) const {
    const QString whole = host_->CellText(cell_);
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.mid(start, end - start);
}

int TGridCellAccessible::characterCount() const {
    return static_cast<int>(host_->CellText(cell_).size());
}

QRect TGridCellAccessible::characterRect(int offset) const {
    (void)offset;
    return {};
}

int TGridCellAccessible::offsetAtPoint(const QPoint& point) const {
    (void)point;
    return -1;
}

void TGridCellAccessible::scrollToSubstring(int startIndex, int endIndex) {
    (void)startIndex;
    (void)endIndex;
}

QString TGridCellAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

// ---- typing

void TGridCellAccessible::deleteText(int startOffset, int endOffset) {
    host_->DeleteFromCell(cell_, startOffset, endOffset);
}

void TGridCellAccessible::insertText(int offset, const QString& text) {
    host_->TypeIntoCell(cell_, offset, offset, text);
}

void TGridCellAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    host_->TypeIntoCell(cell_, startOffset, endOffset, text);
}

// ---- actions

QStringList TGridCellAccessible::actionNames() const {
    QStringList names{setFocusAction()};
    if (IsEditable()) {
        names.append(pressAction());
    }
    return names;
}

void TGridCellAccessible::doAction(const QString& actionName) {
    if (actionName == setFocusAction()) {
        host_->FocusCell(cell_);
    } else if (actionName == pressAction() && IsEditable()) {
        host_->EditCell(cell_);
    }
}

QStringList TGridCellAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) {
        return {QStringLiteral("F2")};
    }
    return {};
}
