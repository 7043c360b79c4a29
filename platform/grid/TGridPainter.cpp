#include "platform/grid/TGridPainter.h"

#include "platform/grid/TGridModel.h"

#include <QPainter>
#include <QPalette>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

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

// One column or row in view, in logical pixels and in device pixels. Each line starts where the
// device pixels of its logical edge begin, rounded as Qt rounds a widget's edge, so that an
// editor laid over a cell fits between its lines; each is as wide as its logical width
// scaled and rounded, at least 1. The cells take what is left between the lines.
struct TSpan {
    int Index;
    int Edge; // logical
    // In device pixels: the cell from Start to LineStart, its line on to LineEnd.
    int Start;
    int LineStart;
    int LineEnd;
};

// `scale` and `offset` take a logical coordinate to device pixels.
std::vector<TSpan> Spans(const TGridAxis& axis, int extent, qreal scale, qreal offset) {
    const auto device = [&](int logical) {
        return int(std::lround(logical * scale + offset));
    };
    const int line = axis.LineWidth();
    const int deviceLine = line > 0 ? std::max(1, int(std::lround(line * scale))) : 0;
    std::vector<TSpan> spans;
    for (const auto& [index, edge] : axis.Visible(extent)) {
        const int start = spans.empty() ? device(edge) : spans.back().LineEnd;
        const int lineStart = std::max(start, device(edge + axis.Size(index)));
        spans.push_back({index, edge, start, lineStart, lineStart + deviceLine});
    }
    return spans;
}

} // namespace

TGridPainter::TGridPainter(const TGridModel& model, TGridOptions options)
    : model_(model), options_(options) {}

TGridPainter::TLook TGridPainter::Look(QPoint cell, const QPalette& colours,
                                       const TView& view) const {
    const bool fixed = model_.IsFixed(cell);
    // The focused table marks its current cell with the focus rectangle alone, so that of two
    // tables only the one that takes the keys shows a selected cell.
    if (cell == model_.CurrentCell() && !view.EditorOpen && !view.Focused) {
        return {colours.color(QPalette::Highlight), colours.color(QPalette::HighlightedText)};
    }
    return {colours.color(fixed ? QPalette::Button : QPalette::Base),
            colours.color(fixed ? QPalette::ButtonText : QPalette::Text)};
}

void TGridPainter::Paint(QPainter& painter, const QSize& viewport, const QPalette& colours,
                         const TView& view) const {
    const TGridAxis& colAxis = model_.Axis(Qt::Horizontal);
    const TGridAxis& rowAxis = model_.Axis(Qt::Vertical);
    // Where the viewport's pixels land on the device: scaled by the screen, and moved by where
    // the viewport sits in its window, both possibly by fractions of a pixel.
    QTransform toDevice = painter.combinedTransform();
    if (toDevice.type() > QTransform::TxScale) {
        toDevice = QTransform(); // rotated or sheared: no pixels to snap to
    }
    const std::vector<TSpan> cols = Spans(colAxis, viewport.width(), toDevice.m11(), toDevice.dx());
    const std::vector<TSpan> rows =
        Spans(rowAxis, viewport.height(), toDevice.m22(), toDevice.dy());

    // Backgrounds and lines in device pixels.
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    for (const TSpan& row : rows) {
        for (const TSpan& col : cols) {
            const QPoint cell(col.Index, row.Index);
            const QColor background = Look(cell, colours, view).Background;
            const int width = col.LineStart - col.Start;
            painter.fillRect(QRect(col.Start, row.Start, width, row.LineStart - row.Start),
                             background);
            if (colAxis.LineWidth() == 0) {
                continue;
            }
            const bool fixed = model_.IsFixed(cell);
            const bool vertical = options_.testFlag(fixed ? goFixedVertLine : goVertLine);
            const bool horizontal = options_.testFlag(fixed ? goFixedHorzLine : goHorzLine);
            const QColor line = colours.color(fixed ? QPalette::Dark : QPalette::Button);
            painter.fillRect(QRect(col.LineStart, row.Start, col.LineEnd - col.LineStart,
                                   row.LineEnd - row.Start),
                             vertical ? line : background);
            painter.fillRect(QRect(col.Start, row.LineStart, width, row.LineEnd - row.LineStart),
                             horizontal ? line : background);
        }
    }
    painter.restore();

    const QPoint current = model_.CurrentCell();
    for (const TSpan& row : rows) {
        for (const TSpan& col : cols) {
            const QPoint cell(col.Index, row.Index);
            const QRect rect(col.Edge, row.Edge, colAxis.Size(col.Index), rowAxis.Size(row.Index));
            const QColor foreground = Look(cell, colours, view).Foreground;
            // The open editor covers its cell and shows the text itself.
            const QString& text = model_.Text(cell);
            if (!text.isEmpty() && !(cell == current && view.EditorOpen)) {
                const QRect room = rect.adjusted(2, 0, -2, 0);
                painter.setPen(foreground);
                painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 VisiblePart(text, room.width()));
            }
            if (cell == current && !view.EditorOpen && view.Focused) {
                painter.setPen(QPen(foreground, 1, Qt::DotLine));
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
    }
}
