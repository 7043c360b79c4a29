/*
 * Turns a series into CSV text for the sink, a chunk at a time. Write fills one buffer from the
 * spans in stored order and flushes it before a row could overrun. Number and Comma format each
 * value and swap its decimal point for a comma.
 */
#include "platform/chart/TPointsCsvWriter.h"

#include "platform/chart/TPointSeries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr std::size_t kBufferSize = std::size_t(1) << 20;
// The longest row: two shortest doubles of 24 characters, a float of 15, two semicolons and
// the line end.
constexpr std::size_t kLongestRow = 24 + 24 + 15 + 2 + 2;
// Room that a single to_chars call may use; each value's text must fit in it.
constexpr std::size_t kLongestNumber = 32;

// Replaces only the first '.' between begin and end. Text in exponent form, such as "1e-05", has
// none and stays as it is.
char* Comma(char* begin, char* end) {
    if (char* point = static_cast<char*>(std::memchr(begin, '.', std::size_t(end - begin)))) {
        *point = ',';
    }
    return end;
}

char* Number(char* out, float value) {
    return Comma(out, std::to_chars(out, out + kLongestNumber, value).ptr);
}

// 0.1f widened to a double fails no test here and prints "0.1", not its 17-digit double text. A
// true double 0.1 does not survive the float round trip, so it takes the double path.
char* Number(char* out, double value) {
    // Held as a float widened (the calculation's points are): the float's shortest text.
    const bool single =
        std::isinf(value) ||
        (std::abs(value) <= std::numeric_limits<float>::max() && double(float(value)) == value);
    return single ? Number(out, float(value))
                  : Comma(out, std::to_chars(out, out + kLongestNumber, value).ptr);
}

} // namespace

void TPointsCsvWriter::Write(const TPointSeries& series, const TSink& sink) {
    const std::unique_ptr<char[]> buffer(new char[kBufferSize]);
    // Rows start only at or before this mark, so a row of kLongestRow characters always fits in
    // the buffer.
    char* const full = buffer.get() + kBufferSize - kLongestRow;
    constexpr char header[] = "omega;X;Y\r\n";
    char* out = std::copy(header, header + sizeof header - 1, buffer.get());
    series.ForEachSpan([&](const TPointSeries::TSpan& span) {
        for (std::size_t i = 0; i < span.count; ++i) {
            if (out > full) {
                sink(buffer.get(), std::size_t(out - buffer.get()));
                out = buffer.get();
            }
            // Either no point carries an omega or this one has none. Its field stays empty and the
            // row starts with ';'.
            if (span.omega != nullptr && !std::isnan(span.omega[i])) {
                out = Number(out, span.omega[i]);
            }
            *out++ = ';';
            out = Number(out, span.x[i]);
            *out++ = ';';
            out = Number(out, span.y[i]);
            *out++ = '\r';
            *out++ = '\n';
        }
    });
    // Runs even when the series is empty, so the sink always gets at least the header.
    sink(buffer.get(), std::size_t(out - buffer.get()));
}
