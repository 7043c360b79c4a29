/*
 * Holds the grid's texts, both axes and the current cell, and turns each change into the signal
 * its readers hear. A change of count is tried on a copy of the axis and then applied inside a
 * model reset, so a rejected value leaves everything as it was. Size, line and scroll changes go
 * straight to the axes and emit GeometryChanged. The table-model overrides expose the texts as
 * display and edit data, with columns as x and rows as y.
 */
#include "platform/grid/TGridModel.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <string>

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TGridModel::SetText(QPoint cell, const QString& text) {
    // Text throws for a cell outside the grid before anything changes, and an equal text returns
    // without emitting dataChanged.
    if (Text(cell) == text) {
        return;
    }
    cells_.Set(cell.x(), cell.y(), text);
    // index takes the row first, so y comes before x.
    const QModelIndex changed = index(cell.y(), cell.x());
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

bool TGridModel::IsFixed(QPoint cell) const {
    return cell.x() < cols_.FixedCount() || cell.y() < rows_.FixedCount();
}

const TGridAxis& TGridModel::Axis(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? cols_ : rows_;
}

TGridAxis& TGridModel::Axis(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? cols_ : rows_;
}

void TGridModel::SetCount(Qt::Orientation orientation, int count) {
    TGridAxis changed = Axis(orientation);
    changed.SetCount(count); // throws before anything changes
    Reshape(orientation, changed);
}

void TGridModel::SetFixedCount(Qt::Orientation orientation, int count) {
    TGridAxis changed = Axis(orientation);
    changed.SetFixedCount(count);
    Reshape(orientation, changed);
}

void TGridModel::Reshape(Qt::Orientation orientation, const TGridAxis& changed) {
    // Between the begin and end of the reset the axis, the texts and the current cell are all
    // brought in line before readers look again.
    beginResetModel();
    Axis(orientation) = changed;
    cells_.Resize(cols_.Count(), rows_.Count());
    // Keeps the current cell off the fixed ones: with 2 fixed columns and a count of 4, column 7
    // becomes 3 and column 0 becomes 2.
    current_.rx() = std::clamp(current_.x(), cols_.FixedCount(), cols_.Count() - 1);
    current_.ry() = std::clamp(current_.y(), rows_.FixedCount(), rows_.Count() - 1);
    endResetModel();
}

void TGridModel::SetDefaultSize(Qt::Orientation orientation, int size) {
    Axis(orientation).SetDefaultSize(size);
    emit GeometryChanged();
}

void TGridModel::SetSize(Qt::Orientation orientation, int index, int size) {
    Axis(orientation).SetSize(index, size);
    emit GeometryChanged();
}

void TGridModel::SetLineWidth(int width) {
    cols_.SetLineWidth(width);
    rows_.SetLineWidth(width);
    emit GeometryChanged();
}

void TGridModel::SetScroll(int cols, int rows) {
    // An unchanged scroll emits nothing.
    if (cols == cols_.Scroll() && rows == rows_.Scroll()) {
        return;
    }
    cols_.SetScroll(cols);
    rows_.SetScroll(rows);
    emit GeometryChanged();
}

QRect TGridModel::CellRect(QPoint cell, QSize viewport) const {
    // Edge is meaningful only for indexes in view, so both axes are checked first; out of view on
    // either gives a null rect.
    if (!cols_.InView(cell.x(), viewport.width()) || !rows_.InView(cell.y(), viewport.height())) {
        return {};
    }
    return {cols_.Edge(cell.x()), rows_.Edge(cell.y()), cols_.Size(cell.x()), rows_.Size(cell.y())};
}

void TGridModel::SetCurrentCell(QPoint cell) {
    // Check throws for a cell outside the grid before IsFixed is asked.
    cells_.Check(cell.x(), cell.y());
    if (IsFixed(cell)) {
        throw Exception("Cell (" + std::to_string(cell.x()) + ", " + std::to_string(cell.y()) +
                        ") is a fixed one");
    }
    if (cell == current_) {
        return;
    }
    const QPoint previous = current_;
    current_ = cell;
    emit CurrentCellChanged(previous, current_);
}

// ---- as any Qt item view reads a table: rows and columns, texts as the display and edit data

int TGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no rows or columns under it.
    return parent.isValid() ? 0 : rows_.Count();
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_.Count();
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return Text({index.column(), index.row()});
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Returns true even when the text was already equal and no dataChanged was emitted.
    SetText({index.column(), index.row()}, value.toString());
    return true;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Fixed cells are enabled but neither selectable nor editable; value cells are editable only
    // while the model is.
    if (IsFixed({index.column(), index.row()})) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (editable_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
