/*
 * Stores one text per cell in a flat vector, row by row, and maps (column, row) to an offset only
 * after checking the bounds, so At and Set throw instead of indexing past the vector.
 */
#include "platform/grid/TGridCells.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <string>
#include <utility>

TGridCells::TGridCells(int colCount, int rowCount)
    : colCount_(colCount), rowCount_(rowCount),
      texts_(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount)) {}

bool TGridCells::Contains(int col, int row) const {
    return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
}

void TGridCells::Check(int col, int row) const {
    if (!Contains(col, row)) {
        throw Exception("Cell (" + std::to_string(col) + ", " + std::to_string(row) +
                        ") is outside the grid");
    }
}

std::size_t TGridCells::Offset(int col, int row) const {
    Check(col, row);
    // With 5 columns, (2, 3) sits at 3 * 5 + 2 = 17; the product is taken in size_t, as in the
    // constructor.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
           static_cast<std::size_t>(col);
}

const QString& TGridCells::At(int col, int row) const {
    return texts_[Offset(col, row)];
}

void TGridCells::Set(int col, int row, const QString& text) {
    texts_[Offset(col, row)] = text;
}

void TGridCells::Resize(int colCount, int rowCount) {
    // The overlapping rectangle is moved into a fresh grid, so added cells read "" and removed
    // ones are dropped.
    TGridCells resized(colCount, rowCount);
    for (int row = 0; row < std::min(rowCount, rowCount_); ++row) {
        for (int col = 0; col < std::min(colCount, colCount_); ++col) {
            resized.texts_[resized.Offset(col, row)] = std::move(texts_[Offset(col, row)]);
        }
    }
    *this = std::move(resized);
}
