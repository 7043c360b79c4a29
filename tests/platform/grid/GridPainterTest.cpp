#include "platform/grid/TGridModel.h"
#include "platform/grid/TGridPainter.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// The coefficient table as the window lays it out, in a palette whose every role the painter
// uses has a colour of its own.
struct TCoefficientTable {
    TCoefficientTable() {
        model.SetCount(Qt::Horizontal, 2);
        model.SetCount(Qt::Vertical, 8);
        model.SetSize(Qt::Horizontal, 0, 100);
        model.SetSize(Qt::Horizontal, 1, 102);
        const int heights[] = {24, 24, 23, 24, 24, 24, 24, 24};
        for (int row = 0; row < 8; ++row) {
            model.SetSize(Qt::Vertical, row, heights[row]);
        }
        const std::pair<QPalette::ColorRole, QRgb> roles[] = {
            {QPalette::Base, 0xffffffff},
            {QPalette::Button, 0xffc0c0c0},
            {QPalette::Dark, 0xff808080},
            {QPalette::Text, 0xff000000},
            {QPalette::ButtonText, 0xff000010},
            {QPalette::Highlight, 0xff000080},
            {QPalette::HighlightedText, 0xfffffff0},
        };
        for (const auto& [role, colour] : roles) {
            colours.setColor(role, QColor::fromRgba(colour));
        }
    }

    // The table painted at a scale, all rows in view, on a background unlike any cell's.
    QImage Paint(qreal scale) const {
        const QSize logical(233, 200);
        QImage image(QSize(int(std::ceil(logical.width() * scale)),
                           int(std::ceil(logical.height() * scale))),
                     QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(0xff00ff00);
        QPainter painter(&image);
        TGridPainter(model, {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine})
            .Paint(painter, logical, colours, {false, false});
        return image;
    }

    TGridModel model;
    QPalette colours;
};

// The lengths of the runs of each colour met along a row or a column of device pixels.
std::map<QRgb, std::vector<int>> Runs(const QImage& image, bool down, int at) {
    std::map<QRgb, std::vector<int>> runs;
    const int length = down ? image.height() : image.width();
    QRgb previous = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = down ? image.pixel(at, i) : image.pixel(i, at);
        if (i > 0 && pixel == previous) {
            ++runs[pixel].back();
        } else {
            runs[pixel].push_back(1);
        }
        previous = pixel;
    }
    return runs;
}

TEST(GridPainter, EveryLineOfAKindIsEquallyWideAtAnyScale) {
    const TCoefficientTable table;
    const QRgb valueLine = table.colours.color(QPalette::Button).rgba();
    const QRgb fixedLine = table.colours.color(QPalette::Dark).rgba();
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage image = table.Paint(scale);
        const int width = std::max(1, int(std::lround(scale)));
        const auto device = [scale](int logical) {
            return int(std::floor(logical * scale));
        };
        // Down the labels: the eight lines below the label cells.
        const std::vector<int> labelLines = Runs(image, true, device(50))[fixedLine];
        EXPECT_EQ(labelLines, std::vector<int>(8, width));
        // Down the values, from the first value cell on: the seven lines between them.
        const QImage values = image.copy(0, device(30), image.width(), image.height());
        EXPECT_EQ(Runs(values, true, device(150))[valueLine], std::vector<int>(7, width));
        // Across a value row: the line after its label, and from the value on the line after it.
        EXPECT_EQ(Runs(image, false, device(60))[fixedLine], std::vector<int>(1, width));
        const QImage value = image.copy(device(110), 0, image.width(), image.height());
        EXPECT_EQ(Runs(value, false, device(60))[valueLine], std::vector<int>(1, width));
    }
}

} // namespace
