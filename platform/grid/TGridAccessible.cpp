/*
 * Shows a grid to accessibility as a Qt table whose children are all its cells, fixed ones
 * included, indexed row by row. A cell interface is made on first request, registered with Qt, and
 * its id is remembered by position, so each cell keeps one interface until ForgetCells unregisters
 * them on a model change or on destruction. Table rows and columns count value cells only, so
 * cellAt shifts by the fixed counts, while header descriptions join the texts of fixed cells. Most
 * queries check isValid first, because the model is held through a QPointer and may be gone.
 */
#include "platform/grid/TGridAccessible.h"

#include "platform/grid/TGridCellAccessible.h"
#include "platform/grid/TGridModel.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

TGridAccessible::TGridAccessible(QWidget* grid, TGridModel* model)
    : QAccessibleWidget(grid, QAccessible::Table), model_(model) {}

QAccessibleInterface* TGridAccessible::Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("TStringGrid") || !object->isWidgetType()) {
        return nullptr;
    }
    // Only a model that is a direct child counts; for a grid without one the factory returns null
    // and declines the object.
    auto* model = object->findChild<TGridModel*>(QString(), Qt::FindDirectChildrenOnly);
    return model != nullptr ? new TGridAccessible(static_cast<QWidget*>(object), model) : nullptr;
}

TGridAccessible::~TGridAccessible() {
    ForgetCells();
}

void TGridAccessible::ForgetCells() {
    for (const auto& [cell, id] : cells_) {
        QAccessible::deleteAccessibleInterface(id);
    }
    cells_.clear();
}

bool TGridAccessible::isValid() const {
    return !model_.isNull() && QAccessibleWidget::isValid();
}

QAccessibleInterface* TGridAccessible::Cell(QPoint cell) const {
    if (!isValid() || !model_->Contains(cell)) {
        return nullptr;
    }
    const std::pair<int, int> key(cell.x(), cell.y());
    const auto known = cells_.find(key);
    if (known != cells_.end()) {
        return QAccessible::accessibleInterface(known->second);
    }
    auto* made = new TGridCellAccessible(model_, cell);
    // The registry owns the interface from here on; its id is kept so the same cell is found again
    // and so it can be deleted later.
    cells_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

int TGridAccessible::childCount() const {
    if (!isValid()) {
        return 0;
    }
    const QSize count = model_->CellCount();
    return count.width() * count.height();
}

QAccessibleInterface* TGridAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    const int columns = model_->CellCount().width();
    // childCount is above index, so columns is at least one here. With 5 columns, index 12 is
    // column 2, row 2, the inverse of row * columns + column.
    return Cell({index % columns, index / columns});
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const TGridCellAccessible*>(child);
    if (cell == nullptr || !cell->isValid() || cell->parent() != this) {
        return -1;
    }
    return TGridCellAccessible::ChildIndex(*model_, cell->Position());
}

QAccessibleInterface* TGridAccessible::childAt(int x, int y) const {
    if (!isValid()) {
        return nullptr;
    }
    const QSize count = model_->CellCount();
    for (int row = 0; row < count.height(); ++row) {
        for (int col = 0; col < count.width(); ++col) {
            if (TGridCellAccessible::ScreenRect(*model_, {col, row}).contains(x, y)) {
                return Cell({col, row});
            }
        }
    }
    return nullptr;
}

QAccessibleInterface* TGridAccessible::focusChild() const {
    if (!isValid()) {
        return nullptr;
    }
    // The open cell editor, when it has the focus, is the one focused widget inside the grid.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != widget() && widget()->isAncestorOf(focus)) {
        return QAccessible::queryAccessibleInterface(focus);
    }
    // When the focus is not on a widget inside the grid, the current cell is the focused child,
    // but only while the grid itself has the focus.
    return widget()->hasFocus() ? Cell(model_->CurrentCell()) : nullptr;
}

void* TGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    const QSize fixed = model_->FixedCount();
    // Table coordinates skip the fixed labels: with 1 fixed row and 1 fixed column, table cell
    // (0,0) is grid cell (1,1).
    return Cell({fixed.width() + column, fixed.height() + row});
}

QList<QAccessibleInterface*> TGridAccessible::selectedCells() const {
    if (!isValid()) {
        return {};
    }
    return {Cell(model_->CurrentCell())};
}

// Fixed cells that are empty or outside the grid are skipped, so they add no separators to the
// label.
QString TGridAccessible::Label(QPoint from, QPoint step, int count) const {
    QStringList texts;
    for (int i = 0; isValid() && i < count; ++i) {
        const QPoint cell = from + i * step;
        if (model_->Contains(cell) && !model_->Text(cell).isEmpty()) {
            texts.append(model_->Text(cell));
        }
    }
    return texts.join(QLatin1Char(' '));
}

QString TGridAccessible::columnDescription(int column) const {
    if (!isValid()) {
        return {};
    }
    const QSize fixed = model_->FixedCount();
    // A column's header joins the fixed rows of that column from top to bottom; a row's header
    // below joins the fixed columns of that row from left to right.
    return Label({fixed.width() + column, 0}, {0, 1}, fixed.height());
}

QString TGridAccessible::rowDescription(int row) const {
    if (!isValid()) {
        return {};
    }
    const QSize fixed = model_->FixedCount();
    return Label({0, fixed.height() + row}, {1, 0}, fixed.width());
}

int TGridAccessible::columnCount() const {
    return isValid() ? model_->CellCount().width() - model_->FixedCount().width() : 0;
}

int TGridAccessible::rowCount() const {
    return isValid() ? model_->CellCount().height() - model_->FixedCount().height() : 0;
}
