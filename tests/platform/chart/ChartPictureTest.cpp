/*
 * Tests that TChartPicture::Encode writes a chart as PNG, SVG and PDF, each holding what the chart
 * shows. PictureChart builds a chart that is never shown, fills it with the reference curve, and
 * lists its tick labels and title as the texts to look for. The PNG must equal ToBitmap pixel for
 * pixel and keep its dots per metre. When DPARTITION_SVG is defined, ReadSvg sorts the SVG's texts
 * and rectangles by fill, and Covered turns the green rectangles into device pixels to compare
 * with PixelsOf on a Render at the same ratio. The PDF's words are read back with pdftotext when
 * it is installed.
 */
#include "ChartWindow.h"
#include "platform/chart/TChartPicture.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#ifdef DPARTITION_SVG
#include <QBuffer>
#include <QSvgGenerator>
#endif

namespace {

// A chart of the stored size with the curve, not shown: its resolution is the screen's.
struct PictureChart {
    TChart chart;
    PictureChart() {
        // The size fixes the layout, so it also fixes the ticks, and with them the label texts
        // that the tests look for.
        chart.resize(487, 340);
        chart.SetTitleText({QStringLiteral("D разбиение")});
        AddCurve(chart.AddSeries());
    }
    // Every tick label, then the title.
    QStringList Texts() const {
        QStringList texts;
        const TChart::TLayout layout = chart.Layout();
        // Both tick vectors are walked through pointers in one initializer list, so the x labels
        // come before the y labels.
        for (const auto* ticks : {&layout.xTicks, &layout.yTicks}) {
            for (const auto& tick : *ticks) {
                texts << tick.label;
            }
        }
        return texts << chart.TitleText();
    }
};

#ifdef DPARTITION_SVG
// What an SVG file draws, as far as the tests look: its texts, and its rectangles by fill.
struct SvgContent {
    QStringList texts;
    std::map<QString, std::vector<QRectF>> rects;
};

SvgContent ReadSvg(const QByteArray& svg) {
    SvgContent content;
    QXmlStreamReader xml(svg);
    // A stack with one fill per open element. It starts with an empty string for the document
    // level, so back() always exists. Each start element pushes its own fill, or its parent's when
    // it has none.
    std::vector<QString> fills{QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attributes = xml.attributes();
            fills.push_back(attributes.hasAttribute(QLatin1String("fill"))
                                ? attributes.value(QLatin1String("fill")).toString()
                                : fills.back());
            // readElementText reads up to and including the end element, so the loop never sees
            // that end. The fill pushed for the text is therefore popped here.
            if (xml.name() == u"text") {
                content.texts << xml.readElementText().trimmed();
                fills.pop_back();
            } else if (xml.name() == u"rect") {
                // A rect without its own fill inherits its group's fill. For example, a rect
                // inside a g with fill "#008000" lands under "#008000".
                content.rects[fills.back()].emplace_back(
                    attributes.value(QLatin1String("x")).toDouble(),
                    attributes.value(QLatin1String("y")).toDouble(),
                    attributes.value(QLatin1String("width")).toDouble(),
                    attributes.value(QLatin1String("height")).toDouble());
            }
        } else if (xml.isEndElement()) {
            fills.pop_back();
        }
    }
    // EXPECT rather than ASSERT, because this function returns a value. A parse error is reported,
    // and whatever was read so far is still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

// The device pixels at the ratio that the rectangles cover.
std::set<std::pair<int, int>> Covered(const std::vector<QRectF>& rects, double ratio) {
    std::set<std::pair<int, int>> pixels;
    for (const QRectF& r : rects) {
        // Each edge is rounded to the nearest device pixel, and the covered range is half-open.
        // For example, x 10 and width 1 at ratio 1.5 give left 15 and right lround(16.5) = 17, so
        // pixels 15 and 16.
        const int left = int(std::lround(r.left() * ratio));
        const int top = int(std::lround(r.top() * ratio));
        const int right = int(std::lround(r.right() * ratio));
        const int bottom = int(std::lround(r.bottom() * ratio));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

std::set<std::pair<int, int>> PixelsOf(const QImage& image, QRgb colour) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches are counted, so blended edge pixels of another shade are left
            // out.
            if (image.pixel(x, y) == colour) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}
#endif

} // namespace

TEST(ChartPicture, PngIsTheCopyPixelForPixelWithItsResolution) {
    PictureChart c;
    const QImage png =
        QImage::fromData(TChartPicture::Encode(c.chart, TChartPicture::TFormat::Png));
    const QImage copy = c.chart.ToBitmap();
    ASSERT_FALSE(png.isNull());
    // The decoded PNG is converted to the bitmap's format first, so that both images share one
    // pixel format before they are compared.
    EXPECT_EQ(png.convertToFormat(copy.format()), copy);
    // The dots per metre carry the screen resolution, so the encoded file must keep them.
    EXPECT_EQ(png.dotsPerMeterX(), copy.dotsPerMeterX());
    EXPECT_EQ(png.dotsPerMeterY(), copy.dotsPerMeterY());
}

#ifdef DPARTITION_SVG
// Lines and text stay lines and text; the points, and the hatching when it is on, are the
// bitmap's green pixels, one square per device pixel, at any resolution.
TEST(ChartPicture, SvgDrawsTextAndLinesAndThePointsOfTheBitmapPixelForPixel) {
    PictureChart c;
    const SvgContent file = ReadSvg(TChartPicture::Encode(c.chart, TChartPicture::TFormat::Svg));
    // A text may come in pieces, one for each font that draws a part of it.
    const QStringList words = file.texts.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    for (const QString& text : c.Texts()) {
        for (const QString& word : text.split(QLatin1Char(' '))) {
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
        }
    }
    const TChart::TLayout layout = c.chart.Layout();
    // The frame's four sides and a tick mark for each label.
    EXPECT_EQ(file.rects.at(QStringLiteral("#000000")).size(),
              4 + layout.xTicks.size() + layout.yTicks.size());

    std::size_t hatchedPixels = 0;
    // Both hatching states at three ratios, including the fractional ratio 1.5.
    for (const bool hatching : {false, true}) {
        c.chart.SetHatching(hatching);
        for (const double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << "hatching " << hatching << ", ratio " << ratio);
            QByteArray svg;
            QBuffer buffer(&svg);
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            // The size is in logical pixels. Paint receives the ratio and draws squares of
            // device-pixel size.
            generator.setSize(c.chart.size());
            {
                QPainter painter(&generator);
                c.chart.Paint(painter, ratio);
            }
            // operator[] inserts an empty vector when there is no green. Missing points then make
            // the comparison below fail instead of throwing.
            const auto green = ReadSvg(svg).rects[QStringLiteral("#008000")];
            const auto expected = PixelsOf(c.chart.Render(c.chart.size(), ratio), kGreen);
            // Requiring more than 500 pixels keeps the equality below from passing on two empty
            // sets.
            EXPECT_GT(expected.size(), 500u);
            EXPECT_EQ(Covered(green, ratio), expected);
            if (!hatching) {
                // Merged: fewer squares than points.
                EXPECT_LT(green.size(), c.chart.Series(0).Count());
            }
            // The hatched pixel count at ratio 1 is kept for the comparison after the loop.
            if (hatching && ratio == 1.0) {
                hatchedPixels = expected.size();
            }
        }
    }
    // The strokes are there.
    c.chart.SetHatching(false);
    // At ratio 1, hatching must add more than 100 green pixels to the unhatched render.
    EXPECT_GT(hatchedPixels, PixelsOf(c.chart.Render(c.chart.size(), 1.0), kGreen).size() + 100);
}
#endif

TEST(ChartPicture, PdfHoldsTheTitleAndLabelsAsText) {
    PictureChart c;
    const QByteArray pdf = TChartPicture::Encode(c.chart, TChartPicture::TFormat::Pdf);
    // The header check runs even when pdftotext is missing. Only the text check below is skipped.
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("chart.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess process;
    // The output name "-" makes pdftotext write the text to standard output.
    process.start(pdftotext, {file.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QStringList words =
        QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(R"(\s+)"));
    for (const QString& text : c.Texts()) {
        for (const QString& word : text.split(QLatin1Char(' '))) {
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
        }
    }
}
