/*
 * Tests TAxisMapping, a linear map between a data range and a pixel range that may run backwards.
 * The tests cover Guard, which turns any pair of doubles into a finite, ordered and wide enough
 * range, and ChooseTicks, which picks round steps whose centred labels do not collide. They also
 * cover Format, which writes numbers with a decimal comma, the minus sign U+2212 and an E
 * exponent, to as many digits as the resolution needs. SevenPixelsPerCharacter stands in for font
 * measurement, and ParseLabel reads labels back so they can be compared with their tick values.
 */
#include "platform/chart/TAxisMapping.h"
#include "support/ParseLabel.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Also marks, in the Guard table, an expected value that is not checked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A label as wide as a 7-pixel font would make it.
double SevenPixelsPerCharacter(const QString& label) {
    // Width grows with the count of UTF-16 units, so labels of equal length measure the same.
    return 7.0 * label.size();
}

} // namespace

// The cases include a reversed vertical axis, a span of 4e-6 at 7.5, spans of ±1e30, and 2e-20 of
// data across one pixel. UnitsPerPixel stays positive on a reversed axis, for example 12 / 405 for
// the second case.
TEST(AxisMapping, ForwardAndInverseRoundTrip) {
    struct Case {
        double lo, hi, pixelLo, pixelHi;
    };
    const Case cases[] = {
        {0, 1, 0, 100},           {-6, 6, 420, 15}, // a vertical axis runs backwards
        {7.5, 7.500004, 10, 600}, {-1e30, 1e30, 0, 300}, {1e-20, 3e-20, 50, 51},
    };
    for (const Case& c : cases) {
        const TAxisMapping axis(c.lo, c.hi, c.pixelLo, c.pixelHi);
        EXPECT_DOUBLE_EQ(axis.ToPixel(c.lo), c.pixelLo);
        EXPECT_DOUBLE_EQ(axis.ToPixel(c.hi), c.pixelHi);
        for (const double f : {0.0, 0.25, 0.5, 1.0}) {
            const double pixel = c.pixelLo + f * (c.pixelHi - c.pixelLo);
            EXPECT_NEAR(axis.ToPixel(axis.ToData(pixel)), pixel, 1e-6);
        }
        EXPECT_NEAR(axis.UnitsPerPixel(), (c.hi - c.lo) / std::abs(c.pixelHi - c.pixelLo),
                    1e-9 * (c.hi - c.lo));
    }
}

// The worked cases widen a single value by a tenth of its magnitude on each side: 5 gives 4.5 to
// 5.5, and -2 with NaN gives -2.2 to -1.8. Zero gives -1 to 1, NaN or infinite pairs give 0 to 1,
// swapped ends are ordered, and ±1e308 is clamped to ±1e300.
TEST(AxisMapping, GuardMakesEveryRangeUsable) {
    struct Case {
        double lo, hi;
        double expectLo, expectHi; // NaN: only checked for being usable
    };
    const Case cases[] = {
        {kNaN, kNaN, 0, 1},
        {kInf, -kInf, 0, 1},
        {3, 1, 1, 3},
        {5, 5, 4.5, 5.5},
        {0, 0, -1, 1},
        {-2, kNaN, -2.2, -1.8},
        {-1e308, 1e308, -1e300, 1e300},
        {7.5, 7.5 + 1e-12, kNaN, kNaN}, // narrower than the points' precision
        {1e300, kInf, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        const auto [lo, hi] = TAxisMapping::Guard(c.lo, c.hi);
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << c.lo << " " << c.hi;
        EXPECT_LT(lo, hi) << c.lo << " " << c.hi;
        const double magnitude = std::max(std::abs(lo), std::abs(hi));
        // The 0.999 leaves room for rounding in the subtraction.
        EXPECT_GE(hi - lo, magnitude * TAxisMapping::kMinRelativeSpan * 0.999);
        EXPECT_LE(magnitude, TAxisMapping::kMaxMagnitude);
        if (!std::isnan(c.expectLo)) {
            EXPECT_DOUBLE_EQ(lo, c.expectLo) << c.lo << " " << c.hi;
            EXPECT_DOUBLE_EQ(hi, c.expectHi) << c.lo << " " << c.hi;
        }
    }
    // A range that is already usable is left exactly as it is.
    const auto [lo, hi] = TAxisMapping::Guard(7.5, 7.500004);
    // Exact equality: a usable range passes through Guard untouched.
    EXPECT_EQ(lo, 7.5);
    EXPECT_EQ(hi, 7.500004);
}

TEST(AxisMapping, TicksAreRoundSensibleAndNeverOverlap) {
    struct Case {
        double lo, hi, pixels;
    };
    const Case cases[] = {
        {0, 7.51486, 590},    {-11.6271, 17.4838, 380}, {-0.3, 0.2, 600},
        {0, 1, 60},           {1e6, 3.5e6, 400},        {-1e-12, 1e-12, 500},
        {7.5, 7.500004, 590}, {-1e300, 1e300, 500},     {123456.7, 123456.9, 300},
    };
    for (const Case& c : cases) {
        const TAxisMapping axis(c.lo, c.hi, 0, c.pixels);
        // By the checks below, 8 is the least gap in pixels between neighbouring labels, and 40
        // bounds the number of ticks at pixels / 40 + 1, so a 60-pixel axis gets at most two.
        const auto ticks = axis.ChooseTicks(SevenPixelsPerCharacter, 8, 40);
        ASSERT_GE(ticks.size(), 1u) << c.lo << " " << c.hi;
        EXPECT_LE(double(ticks.size()), c.pixels / 40 + 1);
        if (c.pixels >= 300) {
            EXPECT_GE(ticks.size(), 2u) << c.lo << " " << c.hi;
        }
        QSet<QString> labels;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].value, axis.DataLo());
            EXPECT_LE(ticks[i].value, axis.DataHi());
            labels.insert(ticks[i].label);
            if (i == 0) {
                continue;
            }
            const double step = ticks[i].value - ticks[i - 1].value;
            // Divides the step by its power of ten. The 1e-9 keeps a step of exactly 0.1 from
            // falling a decade low through rounding in log10. A step of 0.5 has log10 -0.301,
            // floor -1, and mantissa 5.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                        std::abs(mantissa - 5) < 1e-6)
                << step;
            // Centred labels: half of each label on either side of its tick.
            const double room = ticks[i].pixel - ticks[i - 1].pixel;
            EXPECT_GE(room, (SevenPixelsPerCharacter(ticks[i].label) +
                             SevenPixelsPerCharacter(ticks[i - 1].label)) /
                                    2 +
                                8 - 1e-9)
                << ticks[i - 1].label.toStdString() << " / " << ticks[i].label.toStdString();
            // A label within half a step of its value cannot be read as a neighbouring tick.
            EXPECT_NEAR(ParseLabel(ticks[i].label), ticks[i].value, step / 2);
        }
        EXPECT_EQ(std::size_t(labels.size()), ticks.size()) << "labels must be distinct";
    }
}

TEST(AxisMapping, TicksCoverTheMarginsTheAxisShowsBeyondTheData) {
    // The curve's X starts a hair above 0; the margin beside the data still shows the origin.
    const TAxisMapping axis(1e-9, 7.51486, 5.5, 480.5);
    // The fifth argument admits ticks up to that many pixels outside the data. 0 lies a tiny
    // fraction of a pixel before 1e-9 at pixel 5.5, so it appears only with the margin.
    const auto withMargin = axis.ChooseTicks(SevenPixelsPerCharacter, 12, 50, 5);
    ASSERT_FALSE(withMargin.empty());
    EXPECT_EQ(withMargin.front().value, 0.0);
    EXPECT_EQ(withMargin.front().label, QStringLiteral("0"));
    EXPECT_NEAR(withMargin.front().pixel, 5.5, 1e-6);
    EXPECT_GT(axis.ChooseTicks(SevenPixelsPerCharacter, 12, 50).front().value, 0.0);
}

// Digits follow the resolution. -1e-17 and -0.004 round to zero and lose their sign, and 0.3 * 3
// shows as 0,9. Without keepZeros, trailing zeros are dropped, so 1 at 0.01 gives "1". Very small
// and very large values take an exponent.
TEST(AxisMapping, FormatsWithADecimalCommaTheMinusSignAndTheResolvedDigits) {
    struct Case {
        double value, resolution;
        const char* text;
        bool keepZeros = false;
    };
    const Case cases[] = {
        {-0.5, 0.1, "\u22120,5"},
        {1.5, 0.5, "1,5"},
        {0, 1, "0"},
        {-1e-17, 0.1, "0"},
        {2, 1, "2"},
        {20, 10, "20"},
        {0.3 * 3, 0.1, "0,9"},
        {-0.004, 0.01, "0,00", true},
        {7.5000005, 5e-7, "7,5000005"},
        {1e-12, 1e-13, "1E\u221212"},
        {1.2e-12, 1e-13, "1,2E\u221212"},
        {1, 0.01, "1,00", true},
        {1, 0.01, "1"},
        {-2.5e12, 5e11, "\u22122,5E12"},
        {0.25, 0.05, "0,25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TAxisMapping::Format(c.value, c.resolution, c.keepZeros),
                  QString::fromUtf8(c.text))
            << c.value << " at " << c.resolution;
    }
}

// Every label on an axis gets the same number of decimals, so 6,0 keeps its zero, and 9,50E9
// matches 1,00E10 although the exponents differ.
TEST(AxisMapping, LabelsOfOneAxisHaveOneNumberOfDecimals) {
    struct Case {
        double lo, hi;
        const char* labels; // as the axis writes them, two spaces apart
    };
    const Case cases[] = {
        {5.3, 6.7, "5,5  6,0  6,5"},
        {-1.2, 0.2, "\u22121,0  \u22120,5  0,0"},
        {9.2e9, 1.08e10, "9,50E9  1,00E10  1,05E10"},
    };
    for (const Case& c : cases) {
        const TAxisMapping axis(c.lo, c.hi, 0, 300);
        QStringList labels;
        for (const auto& tick : axis.ChooseTicks(SevenPixelsPerCharacter, 8, 80)) {
            labels << tick.label;
        }
        EXPECT_EQ(labels.join(QStringLiteral("  ")), QString::fromUtf8(c.labels)) << c.lo;
    }
}
