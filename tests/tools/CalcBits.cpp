// Writes the exact bits of what the calculation layer computes, one line per result, so that a
// build for another platform can be compared with this one byte for byte:
//   calc_bits curve STEP OMEGAMAX OUT   the points of a calculation with these two cell texts
//   calc_bits texts COUNT OUT           the first COUNT texts of the number text sampler
//   calc_bits convert IN OUT            the conversion of every line of IN
// Files are read and written as bytes, so that no platform changes line ends.
#include "calc/CalculateCommand.h"
#include "calc/NumberText.h"
#include "rtl/Exceptions.h"
#include "support/NumberTextSampler.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>

namespace {

std::string Hex(std::uint64_t value, int digits) {
    std::string text(std::size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[std::size_t(i)] = "0123456789abcdef"[value & 15];
    }
    return text;
}

// The two tables in memory; the points go straight to the output.
class TFileTarget : public TCalculateTarget {
public:
    explicit TFileTarget(std::ofstream& out) : out_(out) {}

    std::map<std::pair<int, int>, std::string> cells;

    std::string ReadCell(TGridId grid, int, int row) override { return cells[{int(grid), row}]; }
    void WriteCell(TGridId grid, int, int row, const std::string& text) override {
        cells[{int(grid), row}] = text;
    }
    void EmptySeries() override {}
    void AddPoint(const TCurvePoint& point, const std::string&, TColor) override {
        out_ << Hex(std::bit_cast<std::uint64_t>(point.X), 16) << ' '
             << Hex(std::bit_cast<std::uint64_t>(point.Y), 16) << '\n';
    }

private:
    std::ofstream& out_;
};

std::string Converted(const std::string& text) {
    try {
        return Hex(std::bit_cast<std::uint32_t>(TextToSingle(text)), 8);
    } catch (const EConvertError&) {
        return "invalid";
    } catch (const EOverflow&) {
        return "overflow";
    }
}

int Usage() {
    std::cerr << "usage: calc_bits curve STEP OMEGAMAX OUT | texts COUNT OUT | convert IN OUT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int outArg = mode == "curve" ? 4 : 3;
    if (argc != outArg + 1 || (mode != "curve" && mode != "texts" && mode != "convert")) {
        return Usage();
    }
    std::ofstream out(argv[outArg], std::ios::binary);
    if (!out) {
        std::cerr << "cannot write " << argv[outArg] << '\n';
        return 1;
    }

    if (mode == "curve") {
        TFileTarget target(out);
        target.cells[{int(TGridId::StringGrid2), 1}] = argv[2];
        target.cells[{int(TGridId::StringGrid2), 2}] = argv[3];
        try {
            RunCalculateCommand(target);
        } catch (const Exception& failure) {
            std::cerr << failure.Message() << '\n';
            return 1;
        }
    } else if (mode == "texts") {
        TNumberTextSampler sampler;
        for (long i = std::strtol(argv[2], nullptr, 10); i > 0; --i) {
            out << sampler.Next().Text << '\n';
        }
    } else {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[2] << '\n';
            return 1;
        }
        for (std::string text; std::getline(in, text);) {
            out << Converted(text) << '\n';
        }
    }
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[outArg] << '\n';
        return 1;
    }
    return 0;
}
