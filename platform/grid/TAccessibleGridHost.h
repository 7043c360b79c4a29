#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// What the accessibility interfaces of a grid read from it and ask of it, so that a screen
// reader can move through the cells, read them with their labels and type into them. A cell
// is a point: x its column and y its row, both from 0, fixed label cells included.
class TAccessibleGridHost {
public:
    // Columns and rows, and how many of each are fixed labels.
    virtual QSize CellCount() const = 0;
    virtual QSize FixedCount() const = 0;
    virtual QPoint CurrentCell() const = 0;
    virtual QString CellText(QPoint cell) const = 0;
    virtual bool CellsEditable() const = 0;
    // In screen coordinates; empty while the cell is scrolled out of view.
    virtual QRect CellScreenRect(QPoint cell) const = 0;
    // The cell editor while it is open, else null.
    virtual QWidget* OpenEditor() const = 0;

    // Makes a value cell current and gives the grid the focus; EditCell also opens the
    // cell's editor, as F2 does.
    virtual void FocusCell(QPoint cell) = 0;
    virtual void EditCell(QPoint cell) = 0;
    // Types the text over the characters from start to end of a value cell, one keystroke a
    // character: each passes the grid's key-press event as if typed. DeleteFromCell removes
    // the characters as the Delete key does.
    virtual void TypeIntoCell(QPoint cell, int start, int end, const QString& text) = 0;
    virtual void DeleteFromCell(QPoint cell, int start, int end) = 0;

    // A cell's index among the grid's accessible children, which go row by row.
    static int ChildIndex(QSize count, QPoint cell) { return cell.y() * count.width() + cell.x(); }

protected:
    ~TAccessibleGridHost() = default;
};
