#include "platform/grid/TGridPainter.h"

#include "platform/grid/TGridModel.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

// Laying out a text costs time in its length, and a cell may hold megabytes. No character but
// the zero-width ones advances less than half a pixel, so the start of the text that this
// keeps overfills the cell, and the clipping shows the same picture as the whole text would.
QString VisiblePart(const QString& text, int width) {
    qsizetype keep = 2 * static_cast<qsizetype>(std::max(width, 0)) + 8;
    if (text.size() <= keep) {
        return text;
    }
    if (text.at(keep - 1).isHighSurrogate()) {
        ++keep;
    }
    return text.left(keep);
}

} // namespace

TGridPainter::TGridPainter(const TGridModel& model, TGridOptions options)
    : model_(model), options_(options) {}

void TGridPainter::Paint(QPainter& painter, const QSize& viewport, const QPalette& colours,
                         const TView& view) const {
    const TGridAxis& colAxis = model_.Axis(Qt::Horizontal);
    const TGridAxis& rowAxis = model_.Axis(Qt::Vertical);
    const int line = colAxis.LineWidth();
    const auto cols = colAxis.Visible(viewport.width());
    const auto rows = rowAxis.Visible(viewport.height());
    const QPoint current = model_.CurrentCell();
    for (const auto& [row, y] : rows) {
        for (const auto& [col, x] : cols) {
            const QPoint cell(col, row);
            const bool fixed = model_.IsFixed(cell);
            const bool isCurrent = cell == current && !view.EditorOpen;
            const QRect rect(x, y, colAxis.Size(col), rowAxis.Size(row));
            QColor background = colours.color(fixed ? QPalette::Button : QPalette::Base);
            QColor foreground = colours.color(fixed ? QPalette::ButtonText : QPalette::Text);
            // The focused table marks its current cell with the focus rectangle alone, so
            // that of two tables only the one that takes the keys shows a selected cell.
            if (isCurrent && !view.Focused) {
                background = colours.color(QPalette::Highlight);
                foreground = colours.color(QPalette::HighlightedText);
            }
            painter.fillRect(rect, background);
            if (line > 0) {
                const bool vertical = options_.testFlag(fixed ? goFixedVertLine : goVertLine);
                const bool horizontal = options_.testFlag(fixed ? goFixedHorzLine : goHorzLine);
                const QColor lineColour = colours.color(fixed ? QPalette::Dark : QPalette::Button);
                painter.fillRect(QRect(rect.right() + 1, y, line, rect.height() + line),
                                 vertical ? lineColour : background);
                painter.fillRect(QRect(x, rect.bottom() + 1, rect.width(), line),
                                 horizontal ? lineColour : background);
            }
            // The open editor covers its cell and shows the text itself.
            const bool underEditor = cell == current && view.EditorOpen;
            const QString& text = model_.Text(cell);
            if (!text.isEmpty() && !underEditor) {
                const QRect room = rect.adjusted(2, 0, -2, 0);
                painter.setPen(foreground);
                painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 VisiblePart(text, room.width()));
            }
            if (isCurrent && view.Focused) {
                painter.setPen(QPen(foreground, 1, Qt::DotLine));
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
    }
}
