#include "platform/grid/TGridAccessible.h"

#include "platform/grid/TAccessibleGridHost.h"
#include "platform/grid/TGridCellAccessible.h"

#include <QStringList>
#include <QWidget>

TGridAccessible::TGridAccessible(QWidget* grid, TAccessibleGridHost& host)
    : QAccessibleWidget(grid, QAccessible::Table), host_(host) {}

TGridAccessible::~TGridAccessible() {
    ForgetCells();
}

void TGridAccessible::ForgetCells() {
    for (const auto& [cell, id] : cells_) {
        QAccessible::deleteAccessibleInterface(id);
    }
    cells_.clear();
}

QAccessibleInterface* TGridAccessible::Cell(QPoint cell) const {
    const QSize count = host_.CellCount();
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= count.width() || cell.y() >= count.height()) {
        return nullptr;
    }
    const std::pair<int, int> key(cell.x(), cell.y());
    const auto known = cells_.find(key);
    if (known != cells_.end()) {
        return QAccessible::accessibleInterface(known->second);
    }
    auto* made = new TGridCellAccessible(widget(), host_, cell);
    cells_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessible::Role TGridAccessible::role() const {
    return QAccessible::Table;
}

int TGridAccessible::childCount() const {
    const QSize count = host_.CellCount();
    return count.width() * count.height();
}

QAccessibleInterface* TGridAccessible::child(int index) const {
    const int columns = host_.CellCount().width();
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return Cell({index % columns, index / columns});
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const TGridCellAccessible*>(child);
    if (cell == nullptr || !cell->isValid() || cell->parent() != this) {
        return -1;
    }
    return TAccessibleGridHost::ChildIndex(host_.CellCount(), cell->Position());
}

QAccessibleInterface* TGridAccessible::childAt(int x, int y) const {
    const QSize count = host_.CellCount();
    for (int row = 0; row < count.height(); ++row) {
        for (int col = 0; col < count.width(); ++col) {
            if (host_.CellScreenRect({col, row}).contains(x, y)) {
                return Cell({col, row});
            }
        }
    }
    return nullptr;
}

QAccessibleInterface* TGridAccessible::focusChild() const {
    if (QWidget* editor = host_.OpenEditor(); editor != nullptr && editor->hasFocus()) {
        return QAccessible::queryAccessibleInterface(editor);
    }
    return widget()->hasFocus() ? Cell(host_.CurrentCell()) : nullptr;
}

void* TGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TGridAccessible::caption() const {
    return nullptr;
}

QAccessibleInterface* TGridAccessible::summary() const {
    return nullptr;
}

QAccessibleInterface* TGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    const QSize fixed = host_.FixedCount();
    return Cell({fixed.width() + column, fixed.height() + row});
}

// The current cell is the one selected cell; whole rows and columns are never selected.
int TGridAccessible::selectedCellCount() const {
    return 1;
}

QList<QAccessibleInterface*> TGridAccessible::selectedCells() const {
    return {Cell(host_.CurrentCell())};
}

QString TGridAccessible::Label(QPoint from, QPoint step, int count) const {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        const QString text = host_.CellText(from + i * step);
        if (!text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts.join(QLatin1Char(' '));
}

QString TGridAccessible::columnDescription(int column) const {
    const QSize fixed = host_.FixedCount();
    return Label({fixed.width() + column, 0}, {0, 1}, fixed.height());
}

QString TGridAccessible::rowDescription(int row) const {
    const QSize fixed = host_.FixedCount();
    return Label({0, fixed.height() + row}, {1, 0}, fixed.width());
}

int TGridAccessible::selectedColumnCount() const {
    return 0;
}

int TGridAccessible::selectedRowCount() const {
    return 0;
}

int TGridAccessible::columnCount() const {
    return host_.CellCount().width() - host_.FixedCount().width();
}

int TGridAccessible::rowCount() const {
    return host_.CellCount().height() - host_.FixedCount().height();
}

QList<int> TGridAccessible::selectedColumns() const {
    return {};
}

QList<int> TGridAccessible::selectedRows() const {
    return {};
}

bool TGridAccessible::isColumnSelected(int column) const {
    (void)column;
    return false;
}

bool TGridAccessible::isRowSelected(int row) const {
    (void)row;
    return false;
}

bool TGridAccessible::selectRow(int row) {
    (void)row;
    return false;
}

bool TGridAccessible::selectColumn(int column) {
    (void)column;
    return false;
}

bool TGridAccessible::unselectRow(int row) {
    (void)row;
    return false;
}

bool TGridAccessible::unselectColumn(int column) {
    (void)column;
    return false;
}

void TGridAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    (void)event;
    // Counts changed: the cells' places among the children moved.
    ForgetCells();
}
