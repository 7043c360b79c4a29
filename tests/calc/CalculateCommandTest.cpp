/*
 * Runs RunCalculateCommand against a target that keeps both tables and the series in memory and
 * logs each read, write and emptying in order. The command fills blank cells with defaults: seven
 * coefficients in column 1 of the first table, then Step and OmegaMax in the second. It reads them
 * back and converts them, then empties the series and adds one green, unlabelled point per sample.
 * The tests cover the exact order of these steps, decimal commas, failures that stop at a cell and
 * leave the chart alone, refusals of a step that is not positive or would give more than
 * kMaxCurvePoints points, and a first sample that overflows.
 */
#include "calc/CalculateCommand.h"

#include "calc/BoundaryCurve.h"
#include "rtl/Exceptions.h"
#include "support/LargestOmegaMax.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two tables and the series in memory, with a log of what the command did, in order.
class RecordingTarget : public TCalculateTarget {
public:
    // Cells keyed by (column, row); operator[] creates a missing cell as "", so a cell never set
    // reads as blank.
    std::map<std::pair<int, int>, std::string> grid1, grid2;
    std::vector<TCurvePoint> points;
    std::vector<std::string> log;
    // Stays true after the first emptying, so a test can tell whether the chart was ever touched.
    bool everEmptied = false;
    // Set to false for runs of 10 million points so they are counted in added without being
    // stored.
    bool keepPoints = true;
    std::size_t added = 0;

    // Set and Get work on column 1 outside the log, so preparing and inspecting cells does not
    // change the order the tests check.
    void Set(TGridId grid, int row, std::string text) { Cells(grid)[{1, row}] = std::move(text); }
    std::string Get(TGridId grid, int row) { return Cells(grid)[{1, row}]; }

    std::string ReadCell(TGridId grid, int col, int row) override {
        log.push_back("R" + Where(grid, col, row));
        return Cells(grid)[{col, row}];
    }
    void WriteCell(TGridId grid, int col, int row, const std::string& text) override {
        log.push_back("W" + Where(grid, col, row) + "=" + text);
        Cells(grid)[{col, row}] = text;
    }
    void EmptySeries() override {
        log.push_back("E");
        everEmptied = true;
        points.clear();
        added = 0;
    }
    void AddPoint(const TCurvePoint& point, const std::string& label, TColor colour) override {
        // Every sample must come with an empty label and green colour.
        EXPECT_EQ(label, "");
        EXPECT_EQ(colour, clGreen);
        ++added;
        if (keepPoints) {
            points.push_back(point);
        }
    }

private:
    std::map<std::pair<int, int>, std::string>& Cells(TGridId grid) {
        // Any grid other than StringGrid1 goes to the second table.
        return grid == TGridId::StringGrid1 ? grid1 : grid2;
    }
    static std::string Where(TGridId grid, int col, int row) {
        return (grid == TGridId::StringGrid1 ? "1:" : "2:") + std::to_string(col) + "," +
               std::to_string(row);
    }
};

constexpr TGridId G1 = TGridId::StringGrid1;
constexpr TGridId G2 = TGridId::StringGrid2;

// A point of the curve known to six significant digits.
void ExpectPoint(const TCurvePoint& point, double x, double y) {
    EXPECT_NEAR(point.X, x, 5e-6 * std::max(1.0, std::fabs(x)));
    EXPECT_NEAR(point.Y, y, 5e-6 * std::max(1.0, std::fabs(y)));
}

} // namespace

TEST(CalculateCommand, FillsDefaultsAndSamplesInTheFixedOrder) {
    RecordingTarget target;
    // All cells are blank here, so every default is written.
    RunCalculateCommand(target);

    std::vector<std::string> expected;
    for (int row = 1; row <= 7; ++row) {
        const std::string cell = "1:1," + std::to_string(row);
        // For each coefficient row: read it, write the default 0 because it was blank, then read
        // it again for conversion.
        expected.insert(expected.end(), {"R" + cell, "W" + cell + "=0", "R" + cell});
    }
    expected.insert(expected.end(),
                    {"R2:1,1", "W2:1,1=0,01", "R2:1,2", "W2:1,2=6", "R2:1,1", "R2:1,2", "E"});
    EXPECT_EQ(target.log, expected);

    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(target.Get(G1, row), "0");
    }
    EXPECT_EQ(target.Get(G2, 1), "0,01");
    EXPECT_EQ(target.Get(G2, 2), "6");

    // In sampling order: from omega = -6 to the last one below 6, 5,990084171295166.
    ASSERT_EQ(target.points.size(), 1200u);
    ExpectPoint(target.points.front(), 7.51486, 17.4838);
    ExpectPoint(target.points.back(), 7.50266, -11.6271);
    EXPECT_EQ(target.points.front().Omega, -6.0f);
    EXPECT_EQ(target.points.back().Omega, 5.990084171295166f);
}

TEST(CalculateCommand, ReadsTheTypedValuesAndRunsAfresh) {
    RecordingTarget target;
    // Surrounding spaces, a decimal comma and an exponent are accepted: this is -25, and the cell
    // keeps its text.
    target.Set(G1, 4, " -2,5e1 ");
    target.Set(G2, 1, "0,5");
    target.Set(G2, 2, "1");
    RunCalculateCommand(target);
    // omega = -1, -0,5, 0 and 0,5; OmegaMax itself is not sampled.
    ASSERT_EQ(target.points.size(), 4u);
    ExpectPoint(target.points[0], 0.461576, 1.28940);
    ExpectPoint(target.points[1], 0.126514, 0.545432);
    ExpectPoint(target.points[2], 0, 0);
    ExpectPoint(target.points[3], 0.126514, -0.528848);
    // Each point comes with its own omega: X alone repeats, X(-0,5) = X(0,5).
    std::vector<float> omegas;
    for (const TCurvePoint& point : target.points) {
        omegas.push_back(point.Omega);
    }
    EXPECT_EQ(omegas, (std::vector<float>{-1.0f, -0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(target.Get(G1, 4), " -2,5e1 ");

    RunCalculateCommand(target);
    // The series is emptied before sampling, so a second run still leaves 4 points.
    EXPECT_EQ(target.points.size(), 4u); // emptied first, so nothing piles up
}

TEST(CalculateCommand, StopsAtAFailingCellAndKeepsTheChart) {
    // Builds a target with only the given cells set; every other cell is blank.
    const auto failing = [](std::vector<std::pair<std::pair<TGridId, int>, std::string>> cells) {
        RecordingTarget target;
        for (auto& [where, text] : cells) {
            target.Set(where.first, where.second, text);
        }
        return target;
    };

    {
        SCOPED_TRACE("coefficient row 3 invalid, the rest blank");
        // A decimal point is not accepted. Rows 1 and 2 already got their defaults, row 3 stops
        // the command, and the later rows, the second table and the chart are left alone.
        RecordingTarget target = failing({{{G1, 3}, "1.5"}});
        try {
            RunCalculateCommand(target);
            FAIL();
        } catch (const EConvertError& failure) {
            EXPECT_EQ(failure.Message(), "'1.5' is not a valid floating point value");
        }
        EXPECT_EQ(target.Get(G1, 1), "0");
        EXPECT_EQ(target.Get(G1, 2), "0");
        for (int row = 4; row <= 7; ++row) {
            EXPECT_EQ(target.Get(G1, row), "");
        }
        EXPECT_EQ(target.Get(G2, 1), "");
        EXPECT_EQ(target.Get(G2, 2), "");
        EXPECT_FALSE(target.everEmptied);
    }
    {
        SCOPED_TRACE("blanks only are not blank");
        // Spaces alone are not blank, so no default replaces them and conversion fails.
        RecordingTarget target = failing({{{G1, 1}, "   "}});
        try {
            RunCalculateCommand(target);
            FAIL();
        } catch (const EConvertError& failure) {
            EXPECT_EQ(failure.Message(), "'   ' is not a valid floating point value");
        }
        EXPECT_EQ(target.Get(G1, 1), "   ");
    }
    {
        SCOPED_TRACE("invalid Step, blank OmegaMax");
        RecordingTarget target = failing({{{G2, 1}, "abc"}});
        // Both cells of the second table are filled before either is converted, so OmegaMax gets 6
        // even though Step fails.
        EXPECT_THROW(RunCalculateCommand(target), EConvertError);
        EXPECT_EQ(target.Get(G2, 2), "6");
        EXPECT_FALSE(target.everEmptied);
    }
    {
        SCOPED_TRACE("invalid OmegaMax, blank Step");
        RecordingTarget target = failing({{{G2, 2}, "-"}});
        EXPECT_THROW(RunCalculateCommand(target), EConvertError);
        EXPECT_EQ(target.Get(G2, 1), "0,01");
        EXPECT_FALSE(target.everEmptied);
    }
    {
        SCOPED_TRACE("a coefficient beyond the single range stops at its own cell");
        // 1 followed by 39 zeros is 1e39, above the float maximum of about 3.4e38, so it fails as
        // an overflow rather than a conversion; row 4 still got its default and row 6 did not.
        RecordingTarget target = failing({{{G1, 5}, "1" + std::string(39, '0')}});
        try {
            RunCalculateCommand(target);
            FAIL();
        } catch (const EOverflow& failure) {
            EXPECT_EQ(failure.Message(), "Floating point overflow");
        }
        EXPECT_EQ(target.Get(G1, 4), "0");
        EXPECT_EQ(target.Get(G1, 6), "");
        EXPECT_EQ(target.Get(G2, 1), "");
        EXPECT_FALSE(target.everEmptied);
    }
    {
        SCOPED_TRACE("an OmegaMax beyond the single range");
        RecordingTarget target = failing({{{G2, 2}, "1e39"}});
        EXPECT_THROW(RunCalculateCommand(target), EOverflow);
        EXPECT_FALSE(target.everEmptied);
    }
}

TEST(CalculateCommand, RefusesASamplingThatWouldNotEndOrFloodTheChart) {
    // 1e-50 becomes zero in float, and "," alone is taken as zero, so both count as not positive.
    // 1e-7 at 6 stalls at -6, 1e-6 at 6 needs about 12 million points, and 0,01 over ±1e10 needs
    // about 2e12.
    const struct {
        const char* step;
        const char* omegaMax;
        const char* message;
    } cases[] = {
        {"0", "6", "Шаг должен быть больше нуля"},
        {",", "6", "Шаг должен быть больше нуля"},
        {"-0,01", "6", "Шаг должен быть больше нуля"},
        {"1e-50", "6", "Шаг должен быть больше нуля"},
        {"1e-7", "6", "Шаг слишком мал: точек было бы больше 10000000"},
        {"1e-6", "6", "Шаг слишком мал: точек было бы больше 10000000"},
        {"0,01", "1e10", "Шаг слишком мал: точек было бы больше 10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        RecordingTarget target;
        target.Set(G2, 1, c.step);
        target.Set(G2, 2, c.omegaMax);
        try {
            RunCalculateCommand(target);
            ADD_FAILURE() << "not refused";
        } catch (const EConvertError&) {
            // A refusal must not be an EConvertError; it is caught below as another Exception.
            ADD_FAILURE() << "refused as a conversion";
        } catch (const Exception& failure) {
            EXPECT_EQ(failure.Message(), c.message);
        }
        // Every refusal comes before the chart is emptied.
        EXPECT_FALSE(target.everEmptied);
    }
}

TEST(CalculateCommand, AcceptsNoPointsAndReportsTheCurveOverflowAfterEmptying) {
    // With no point to sample, a zero step is not refused: the chart is emptied and stays empty.
    for (const char* omegaMax : {"0", "-6", "-0"}) {
        RecordingTarget target;
        target.Set(G2, 1, "0");
        target.Set(G2, 2, omegaMax);
        RunCalculateCommand(target);
        EXPECT_TRUE(target.everEmptied) << omegaMax;
        EXPECT_TRUE(target.points.empty()) << omegaMax;
    }

    RecordingTarget target;
    // A stale point, so the test shows the chart was emptied before the overflow.
    target.points.push_back({1, 1});
    target.Set(G2, 1, "1e4");
    // The first sample at -2e10 is past the overflow threshold of about 1.05e10.
    target.Set(G2, 2, "2e10");
    EXPECT_THROW(RunCalculateCommand(target), EOverflow);
    EXPECT_TRUE(target.everEmptied);
    EXPECT_TRUE(target.points.empty());
}

namespace {

std::uint64_t CountByLoop(float step, float omegaMax, std::uint64_t limit) {
    std::uint64_t count = 0;
    // Same float accumulation as the sampling loop, stopping at limit + 1.
    for (float omega = -omegaMax; omega < omegaMax && count <= limit; omega = omega + step) {
        ++count;
    }
    return count;
}

std::string CellText(float value) {
    char text[64];
    // %.9g keeps enough digits to give back the same float, and the point becomes the comma the
    // cells use.
    std::snprintf(text, sizeof text, "%.9g", double(value));
    std::string cell = text;
    std::replace(cell.begin(), cell.end(), '.', ',');
    return cell;
}

} // namespace

TEST(CalculateCommand, AllowsExactlyTheLargestRunAndRefusesOneMore) {
    const float step = 1.0e-6f;
    // The assertions below check that this OmegaMax gives exactly kMaxCurvePoints samples and that
    // the next float up gives one more.
    const float omegaMax = LargestOmegaMax(step, kMaxCurvePoints);
    const float oneMore = std::nextafter(omegaMax, 1.0e3f);
    // The refusal counts as the sampling loop accumulates, to the point.
    ASSERT_EQ(CountByLoop(step, omegaMax, kMaxCurvePoints), kMaxCurvePoints);
    ASSERT_EQ(CountByLoop(step, oneMore, kMaxCurvePoints), kMaxCurvePoints + 1);

    RecordingTarget target;
    // Ten million points are only counted, not stored.
    target.keepPoints = false;
    // This text must convert to the same float as 1.0e-6f, or the count below would differ.
    target.Set(G2, 1, "0,000001");
    target.Set(G2, 2, CellText(omegaMax));
    RunCalculateCommand(target);
    EXPECT_EQ(target.added, kMaxCurvePoints);

    RecordingTarget refused;
    refused.Set(G2, 1, "0,000001");
    refused.Set(G2, 2, CellText(oneMore));
    try {
        RunCalculateCommand(refused);
        ADD_FAILURE() << "not refused";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), "Шаг слишком мал: точек было бы больше 10000000");
    }
    EXPECT_FALSE(refused.everEmptied);
}

namespace {

// The smallest OmegaMax whose first sample, at -OmegaMax, overflows: den = 1 + 1.028 w^2 +
// 0.028 w^4, formed in double precision, has no finite nearest float. Bisected over the floats
// between 1e9, where den is finite, and 1e11, where it is not.
float FirstOverflowingOmegaMax() {
    // Computes the denominator of the first sample as the program does, rounds it to float, and
    // asks whether that is infinite.
    const auto overflows = [](std::uint32_t bits) {
        const double w = -std::bit_cast<float>(bits);
        const double w2 = w * w;
        const double w4 = w2 * w2;
        volatile float den = static_cast<float>(w2 * 1.028 + w4 * 0.028 + 1.0);
        return std::isinf(den);
    };
    std::uint32_t finite = std::bit_cast<std::uint32_t>(1.0e9f);
    std::uint32_t infinite = std::bit_cast<std::uint32_t>(1.0e11f);
    EXPECT_FALSE(overflows(finite));
    EXPECT_TRUE(overflows(infinite));
    // For positive floats the order of the bit patterns is the order of the values, so halving the
    // gap between patterns bisects the floats; the loop ends with infinite set to the first float
    // that overflows.
    while (infinite - finite > 1) {
        const std::uint32_t middle = finite + (infinite - finite) / 2;
        (overflows(middle) ? infinite : finite) = middle;
    }
    return std::bit_cast<float>(infinite);
}

} // namespace

TEST(CalculateCommand, AFirstSampleThatOverflowsEmptiesTheChartWhateverTheStep) {
    const float threshold = FirstOverflowingOmegaMax();
    // 0.028 w^4 alone reaches the float overflow threshold 2^128 - 2^103 there.
    EXPECT_NEAR(threshold, std::pow((0x1p128 - 0x1p103) / 0.028, 0.25), 1024.0);

    for (const std::string& omegaMax :
         {std::string("2e10"), CellText(threshold), std::string("3e38")}) {
        // The steps include zero, negative, tiny and huge ones: at or above the threshold each of
        // them ends in EOverflow, even those that would otherwise be refused.
        for (const char* step : {"0,01", "0", ",", "-0,01", "-1e38", "1e-45", "1e4", "1e38"}) {
            SCOPED_TRACE(omegaMax + " " + step);
            RecordingTarget target;
            target.points.push_back({1, 1});
            target.Set(G2, 1, step);
            target.Set(G2, 2, omegaMax);
            try {
                RunCalculateCommand(target);
                ADD_FAILURE() << "no overflow";
            } catch (const EOverflow& failure) {
                EXPECT_EQ(failure.Message(), "Floating point overflow");
            } catch (const Exception& failure) {
                ADD_FAILURE() << failure.Message();
            }
            // Emptying is the last logged step: no cell is read or written after it, and no point
            // is added.
            EXPECT_EQ(target.log.back(), "E");
            EXPECT_TRUE(target.points.empty());
            EXPECT_EQ(target.added, 0u);
        }
    }
}

TEST(CalculateCommand, JustBelowTheOverflowASamplingIsRefusedAsBefore) {
    // The largest float whose first sample is still finite.
    const std::string below = CellText(std::nextafter(FirstOverflowingOmegaMax(), 0.0f));
    const struct {
        const char* step;
        const char* message;
    } cases[] = {
        {"0", "Шаг должен быть больше нуля"},
        {"-0,01", "Шаг должен быть больше нуля"},
        {"0,01", "Шаг слишком мал: точек было бы больше 10000000"},
        {"100", "Шаг слишком мал: точек было бы больше 10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        RecordingTarget target;
        target.Set(G2, 1, c.step);
        target.Set(G2, 2, below);
        try {
            RunCalculateCommand(target);
            ADD_FAILURE() << "not refused";
        } catch (const Exception& failure) {
            EXPECT_EQ(failure.Message(), c.message);
        }
        EXPECT_FALSE(target.everEmptied);
    }

    RecordingTarget target;
    // -1.05e10, then -5e8, then 9.5e9, all below the threshold; the next sum, about 1.95e10, is
    // past OmegaMax, so three points.
    target.Set(G2, 1, "1e10");
    target.Set(G2, 2, below);
    RunCalculateCommand(target);
    EXPECT_EQ(target.points.size(), 3u); // from -OmegaMax, no overflow on the way
}
