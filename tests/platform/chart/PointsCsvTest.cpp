/*
 * Checks the CSV that TPointsCsvWriter makes from a TPointSeries, both as exact text and as values
 * parsed back by ReadPointsCsv. The Csv helper gathers the writer's output into one string. Each
 * test then compares that string with expected lines, or parses it into rows and checks every
 * field against the value that went in. The expected text uses a header "omega;X;Y", ';' between
 * fields, a decimal comma and CRLF line ends.
 */
#include "support/PointsCsv.h"

#include "platform/chart/TPointSeries.h"
#include "platform/chart/TPointsCsvWriter.h"
#include "support/ReferenceCurve.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The writer hands its text to the callback in pieces, possibly several, and appending each piece
// in order rebuilds the whole output.
std::string Csv(const TPointSeries& series) {
    std::string text;
    TPointsCsvWriter::Write(series,
                            [&](const char* data, std::size_t size) { text.append(data, size); });
    return text;
}

} // namespace

// The calculation's curve, over more than one buffer's worth of rows, reads back value for
// value in the order the points were added.
TEST(PointsCsv, ReadsBackExactlyInSamplingOrder) {
    TPointSeries series;
    struct Added {
        float omega;
        double x, y;
    };
    std::vector<Added> added;
    // Omega runs from -6 up to just under 6, each sum put through ReferenceSingle, giving roughly
    // 120 000 points. The same values are kept in added for comparison.
    for (float omega = -6.0f; omega < 6.0f; omega = ReferenceSingle(omega + 0.0001f)) {
        const TReferencePoint p = ReferenceCurvePoint(omega);
        series.AddXY(p.x, p.y, omega, QString(), clGreen);
        added.push_back({omega, p.x, p.y});
    }
    const std::string text = Csv(series);
    // 3 << 20 is 3 145 728 bytes. The test fails outright rather than quietly ceasing to cover a
    // text longer than one buffer.
    ASSERT_GT(text.size(), std::size_t(3) << 20);
    const std::vector<CsvRow> rows = ReadPointsCsv(text);
    // The reader returns data rows only, so equal counts mean no point was dropped or repeated and
    // the header was not taken for a row.
    ASSERT_EQ(rows.size(), added.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // ASSERT stops at the first bad row, so a broken run reports one row instead of thousands.
        ASSERT_TRUE(ReadsBack(rows[i].omega, added[i].omega)) << "row " << i;
        ASSERT_TRUE(ReadsBack(rows[i].x, added[i].x)) << "row " << i;
        ASSERT_TRUE(ReadsBack(rows[i].y, added[i].y)) << "row " << i;
    }
}

// Each value in its shortest exact text, single precision where it is one; the ends of the
// ranges, signed zero and infinities included, and a point added without an omega.
TEST(PointsCsv, WritesTheShortestExactTextOfEachValue) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<float> omega;
        double x, y;
        const char* line;
    };
    const Case cases[] = {
        {-0.5f, 0.1265144f, 0.545432f, "-0,5;0,1265144;0,545432"},
        {1e-5f, -1e-5f, 100.0f, "1e-05;-1e-05;100"},
        {-0.0f, kMax, -double(kMax), "-0;3,4028235e+38;-3,4028235e+38"},
        {6.0f, kTiny, -kInf, "6;1e-45;-inf"},
        // Not a float: the double's shortest text.
        {0.25f, 0.1, 1e300, "0,25;0,1;1e+300"},
        {std::nullopt, 2.5f, -7.0f, ";2,5;-7"},
    };
    TPointSeries series;
    std::string expected = "omega;X;Y\r\n";
    for (const Case& c : cases) {
        // A case without omega uses the AddXY overload that takes none, and the writer shows it as
        // an empty first field.
        if (c.omega) {
            series.AddXY(c.x, c.y, *c.omega, QString(), clGreen);
        } else {
            series.AddXY(c.x, c.y, QString(), clGreen);
        }
        expected += c.line + std::string("\r\n");
    }
    const std::string text = Csv(series);
    EXPECT_EQ(text, expected);
    const std::vector<CsvRow> rows = ReadPointsCsv(text);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].omega.empty(), !cases[i].omega.has_value()) << i;
        if (cases[i].omega) {
            EXPECT_TRUE(ReadsBack(rows[i].omega, *cases[i].omega)) << i;
        }
        EXPECT_TRUE(ReadsBack(rows[i].x, cases[i].x)) << i;
        EXPECT_TRUE(ReadsBack(rows[i].y, cases[i].y)) << i;
    }
}

TEST(PointsCsv, AnEmptySeriesIsTheHeaderAlone) {
    EXPECT_EQ(Csv(TPointSeries()), "omega;X;Y\r\n");
}
