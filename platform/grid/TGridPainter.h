#pragma once

#include "platform/grid/TGridOptions.h"

class QPainter;
class QPalette;
class QSize;
class TGridAxis;
class TGridCells;

// Draws a grid's cells as its viewport shows them: the fixed ones in the button face with
// their lines, the others in the window colour. The current cell has a focus rectangle while
// the grid has the focus, and is highlighted while it has not.
class TGridPainter {
public:
    struct TCurrentCell {
        int Col = 0;
        int Row = 0;
        // The open editor covers the cell and draws it itself.
        bool EditorOpen = false;
        bool Focused = false;
    };

    TGridPainter(const TGridAxis& cols, const TGridAxis& rows, const TGridCells& cells,
                 TGridOptions options);

    void Paint(QPainter& painter, const QSize& viewport, const QPalette& colours,
               const TCurrentCell& current) const;

private:
    const TGridAxis& cols_;
    const TGridAxis& rows_;
    const TGridCells& cells_;
    TGridOptions options_;
};
