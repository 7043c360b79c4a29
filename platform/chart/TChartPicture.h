#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class TChart;

// The chart as a picture file: PNG, the copy's pixels; PDF and SVG, its lines and text as such
// and its points one square per pixel of the copy.
class TChartPicture {
public:
    enum class TFormat { Png, Pdf, Svg };

    // The formats this build writes: SVG only where Qt SVG is built.
    static std::vector<TFormat> Formats();
    // The file name ending of a format, without the dot: "png".
    static QString Suffix(TFormat format);

    // The file's bytes.
    static QByteArray Encode(const TChart& chart, TFormat format);
};
