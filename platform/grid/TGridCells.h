#pragma once

#include <QString>
#include <vector>

// The texts of a grid, one per cell, addressed (column, row) from 0. A cell never written
// holds "".
class TGridCells {
public:
    TGridCells(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    bool Contains(int col, int row) const;
    // Throws Exception for a cell outside the grid.
    void Check(int col, int row) const;

    // Both check the cell.
    const QString& At(int col, int row) const;
    void Set(int col, int row, const QString& text);

    // Keeps the texts of the cells that are still there.
    void Resize(int colCount, int rowCount);

private:
    std::size_t Offset(int col, int row) const;

    int colCount_;
    int rowCount_;
    std::vector<QString> texts_; // row by row
};
