#pragma once

#include <cstddef>
#include <functional>

class TPointSeries;

// The points of a series as a text table for a spreadsheet set to Russian: the header
// "omega;X;Y", then one row a point in the order the points were added (for the calculation's
// points, increasing omega), fields apart by semicolons, lines ending in CR LF. Each value is
// the shortest text that reads back to the same number, in single precision where the value is
// one, with a decimal comma and the ASCII minus: "-0,5", "1e-05". A point without an omega
// has that field empty.
class TPointsCsvWriter {
public:
    // Takes the text in pieces of about a mebibyte.
    using TSink = std::function<void(const char* data, std::size_t size)>;

    static void Write(const TPointSeries& series, const TSink& sink);
};
