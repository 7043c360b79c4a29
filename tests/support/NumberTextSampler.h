#pragma once

#include <random>
#include <string>

// A number text in the program's syntax and its exact value written as "<digits>e<power>",
// with "-" in front for a negative value: the form the C library's strtold reads.
struct TNumberTextSample {
    std::string Text;
    std::string Value;
};

// Valid number texts that sit next to the rounding boundaries of the conversion: halfway points
// between floats (subnormal ones and the overflow threshold 2^128 - 2^103 included), and each of
// them moved by a half or a whole extended unit and by far less; halfway points between extended
// numbers up to the extended format's largest; random decimals; digit strings longer than the
// conversion keeps; exponents at the 500 limit; and every form of the syntax around them. Every
// sampler yields the same sequence.
class TNumberTextSampler {
public:
    TNumberTextSample Next();

private:
    std::mt19937_64 random_;
};
