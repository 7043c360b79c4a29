#pragma once

#include "platform/grid/TGridOptions.h"

#include <QColor>
#include <QPoint>

class QPainter;
class QPalette;
class QSize;
class TGridModel;

// Draws a grid's cells as its viewport shows them: the fixed ones in the button face with
// their lines, the others in the window colour. The current cell has a focus rectangle while
// the grid has the focus, and is highlighted while it has not. Backgrounds and lines are laid
// on whole device pixels, so that at any scale every line of a kind is equally wide.
class TGridPainter {
public:
    struct TView {
        // The open editor covers the current cell and draws it itself.
        bool EditorOpen = false;
        bool Focused = false;
    };

    TGridPainter(const TGridModel& model, TGridOptions options);

    void Paint(QPainter& painter, const QSize& viewport, const QPalette& colours,
               const TView& view) const;

private:
    struct TLook {
        QColor Background;
        QColor Foreground;
    };
    TLook Look(QPoint cell, const QPalette& colours, const TView& view) const;

    const TGridModel& model_;
    TGridOptions options_;
};
