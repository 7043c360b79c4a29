/*
 * Encodes a chart as PNG, PDF or, where DPARTITION_SVG is defined, SVG bytes in memory. Encode
 * opens a QBuffer over a QByteArray and hands it to one writer. PNG writes the chart's bitmap; PDF
 * and SVG have the chart paint itself through a QPainter onto a device sized to the chart at 96
 * dots per inch. A failed PNG write, or an SVG request in a build without it, throws Exception.
 */
#include "platform/chart/TChartPicture.h"

#include "platform/chart/TChart.h"
#include "rtl/Exceptions.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef DPARTITION_SVG
#include <QSvgGenerator>
#endif

namespace {

// At 96 dots per inch, one device-independent pixel of the chart is one dot of the file.
constexpr int kDotsPerInch = 96; // a device-independent pixel

QString Title(const TChart& chart) {
    return chart.TitleText().join(QLatin1Char(' '));
}

void WritePng(const TChart& chart, QBuffer& buffer) {
    // ToBitmap() declares its resolution, which the PNG keeps.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(chart.ToBitmap())) {
        throw Exception(QStringLiteral("Не удалось построить изображение PNG: %1")
                            .arg(writer.errorString())
                            .toStdString());
    }
}

void WritePdf(const TChart& chart, QBuffer& buffer) {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDotsPerInch);
    // One page of the chart's size, 72 points an inch, and no margins.
    const QSizeF points = QSizeF(chart.size()) * 72.0 / kDotsPerInch;
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(Title(chart));
    pdf.setCreator(QStringLiteral("dpartition"));
    QPainter painter(&pdf);
    // The painter ends when it goes out of scope, which finishes the PDF in the buffer before
    // Encode returns the bytes.
    chart.Paint(painter, chart.devicePixelRatioF());
}

#ifdef DPARTITION_SVG
void WriteSvg(const TChart& chart, QBuffer& buffer) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kDotsPerInch);
    svg.setSize(chart.size());
    // The view box matches the size, so one SVG user unit is one pixel of the chart.
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setTitle(Title(chart));
    QPainter painter(&svg);
    chart.Paint(painter, chart.devicePixelRatioF());
}
#endif

} // namespace

std::vector<TChartPicture::TFormat> TChartPicture::Formats() {
#ifdef DPARTITION_SVG
    return {TFormat::Png, TFormat::Pdf, TFormat::Svg};
#else
    return {TFormat::Png, TFormat::Pdf};
#endif
}

QString TChartPicture::Suffix(TFormat format) {
    switch (format) {
    case TFormat::Png:
        return QStringLiteral("png");
    case TFormat::Pdf:
        return QStringLiteral("pdf");
    case TFormat::Svg:
        // Svg falls through to the return after the switch, so every format yields a suffix.
        break;
    }
    return QStringLiteral("svg");
}

QByteArray TChartPicture::Encode(const TChart& chart, TFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case TFormat::Png:
        WritePng(chart, buffer);
        break;
    case TFormat::Pdf:
        WritePdf(chart, buffer);
        break;
    case TFormat::Svg:
#ifdef DPARTITION_SVG
        WriteSvg(chart, buffer);
        break;
#else
        // Formats leaves SVG out of such builds, and asking Encode for it here throws.
        throw Exception("Запись SVG в этой сборке недоступна");
#endif
    }
    return bytes;
}
