#pragma once

#include "platform/grid/TGridAxis.h"
#include "platform/grid/TGridCells.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// What a grid shows: one text per cell, its columns and rows with the fixed label ones first,
// their sizes and how far they are scrolled, and the current cell. A cell is a point, x its
// column and y its row, both from 0. The grid, its painter, its cell editor and its screen
// reader interfaces all read and change this one model, and hear of its changes: texts by
// dataChanged (only when a text really changes), counts by a model reset, sizes and scrolling
// by GeometryChanged, the current cell by CurrentCellChanged. Whether the cells are editable is
// a setting that readers look up when they need it.
//
// A screen reader's requests that only the grid can carry out (typing goes through the grid's
// key-press event) are passed on by the Request functions; the grid showing the model answers.
// The grid makes itself the model's parent, which is how its screen reader interfaces find it.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    // Throws Exception for a cell outside the grid; a cell never written reads "".
    const QString& Text(QPoint cell) const { return cells_.At(cell.x(), cell.y()); }
    void SetText(QPoint cell, const QString& text);
    bool Contains(QPoint cell) const { return cells_.Contains(cell.x(), cell.y()); }
    // In a fixed row or column: a label, which the user neither selects nor edits.
    bool IsFixed(QPoint cell) const;

    // Qt::Horizontal is the columns, Qt::Vertical the rows.
    const TGridAxis& Axis(Qt::Orientation orientation) const;
    QSize CellCount() const { return {cols_.Count(), rows_.Count()}; }
    QSize FixedCount() const { return {cols_.FixedCount(), rows_.FixedCount()}; }
    // These throw Exception for values that no grid can take (TGridAxis). A change of the
    // counts keeps the texts of the cells that remain and the current cell among the values.
    void SetCount(Qt::Orientation orientation, int count);
    void SetFixedCount(Qt::Orientation orientation, int count);
    void SetDefaultSize(Qt::Orientation orientation, int size);
    void SetSize(Qt::Orientation orientation, int index, int size);
    void SetLineWidth(int width);
    // Scrollable columns and rows scrolled out of view.
    void SetScroll(int cols, int rows);
    // The cell's rectangle in a viewport of that size; empty while it is out of view.
    QRect CellRect(QPoint cell, QSize viewport) const;

    bool Editable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

    // Never a fixed cell.
    QPoint CurrentCell() const { return current_; }
    // Throws Exception for a fixed cell or one outside the grid.
    void SetCurrentCell(QPoint cell);

    // Gives the grid the focus on its current cell, and with `edit` opens the cell's editor.
    void RequestFocus(bool edit) { emit FocusRequested(edit); }
    // Types the text over the characters from start to end of a value cell, a keystroke a
    // character, each through the grid's key-press event.
    void RequestTyping(QPoint cell, int start, int end, const QString& text) {
        emit TypingRequested(cell, start, end, text);
    }
    // Removes the characters from start to end as the Delete key does.
    void RequestDeletion(QPoint cell, int start, int end) {
        emit DeletionRequested(cell, start, end);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void GeometryChanged();
    void CurrentCellChanged(QPoint previous, QPoint current);
    void FocusRequested(bool edit);
    void TypingRequested(QPoint cell, int start, int end, const QString& text);
    void DeletionRequested(QPoint cell, int start, int end);

private:
    TGridAxis& Axis(Qt::Orientation orientation);
    // Puts the changed axis in place, as a reset: the texts and the current cell follow.
    void Reshape(Qt::Orientation orientation, const TGridAxis& changed);

    TGridAxis cols_{64};
    TGridAxis rows_{24};
    TGridCells cells_{5, 5};
    QPoint current_{1, 1};
    bool editable_ = false;
};
