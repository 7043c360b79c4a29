#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading back the points saved as CSV.

// A row's fields as written.
struct CsvRow {
    std::string_view omega, x, y;
};

// A field read back as a spreadsheet in Russian would: the comma is the decimal point.
template <class T> T ParseCsvNumber(std::string_view field) {
    std::string text(field);
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// The rows after the header, which must be "omega;X;Y"; every line ends in CR LF.
inline std::vector<CsvRow> ReadPointsCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "a line without CR LF";
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(text.size(), end + 2));
        if (std::exchange(header, false)) {
            EXPECT_EQ(line, "omega;X;Y");
            continue;
        }
        const std::size_t a = line.find(';');
        const std::size_t b = line.find(';', a + 1);
        EXPECT_TRUE(b != std::string_view::npos && line.find(';', b + 1) == std::string_view::npos)
            << line;
        rows.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return rows;
}

inline bool SameBits(double a, double b) {
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

// Whether the text reads back to the value: in single precision where the value is a float
// widened, as the calculation's are.
inline bool ReadsBack(std::string_view text, double value) {
    const bool single =
        std::isinf(value) ||
        (std::abs(value) <= std::numeric_limits<float>::max() && double(float(value)) == value);
    return single ? SameBits(ParseCsvNumber<float>(text), value)
                  : SameBits(ParseCsvNumber<double>(text), value);
}
