/*
 * Generates random number texts together with the exact decimal value each one writes, for
 * checking a text-to-number conversion. Next picks a kind of value and builds it as a TDecimal of
 * digits and a power of ten. Format then writes it with a comma decimal separator and optional
 * spaces, signs, zeros and exponent forms. Values come from exact base 10^9 arithmetic, so float
 * and extended-format halfway points and their close neighbours, where rounding is hardest, are
 * hit on purpose. Every draw comes from the sampler's random_ engine, so one seed gives one
 * sequence.
 */
#include "support/NumberTextSampler.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using TRandom = std::mt19937_64;

// Both ends are included, so Uniform(random, -2, 2) gives one of five values.
std::int64_t Uniform(TRandom& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

bool OneIn(TRandom& random, int n) {
    // True with probability 1/n; n must be at least 1.
    return Uniform(random, 0, n - 1) == 0;
}

// A nonnegative integer in base 10^9, least significant limb first.
using TLimbs = std::vector<std::uint32_t>;
// A limb below 10^9, times a factor below 2^32, plus a carry fits in 64 bits, which Multiply
// relies on.
constexpr std::uint32_t kLimbBase = 1'000'000'000;

TLimbs FromInteger(std::uint64_t value) {
    TLimbs limbs;
    // The do-while gives zero one limb holding 0 rather than an empty vector.
    do {
        limbs.push_back(std::uint32_t(value % kLimbBase));
        value /= kLimbBase;
    } while (value != 0);
    return limbs;
}

void Multiply(TLimbs& limbs, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product % kLimbBase);
        carry = product / kLimbBase;
    }
    // The carry may exceed one limb, so it is split across as many new limbs as it needs.
    for (; carry != 0; carry /= kLimbBase) {
        limbs.push_back(std::uint32_t(carry % kLimbBase));
    }
}

void MultiplyByPowerOfTwo(TLimbs& limbs, std::int64_t n) {
    // Steps of 29 keep each factor, 2^29 at most, below 10^9 and the shift below 32; n must not be
    // negative.
    for (; n >= 29; n -= 29) {
        Multiply(limbs, 1u << 29);
    }
    Multiply(limbs, 1u << n);
}

// Adds a small delta that leaves the value nonnegative.
void Add(TLimbs& limbs, int delta) {
    std::int64_t carry = delta;
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs.size()) {
            limbs.push_back(0);
        }
        std::int64_t sum = std::int64_t(limbs[i]) + carry;
        // The carry becomes -1, 0 or 1, borrowing from or carrying into the next limb, and the
        // loop ends once it is 0; delta must be smaller than a limb in size.
        carry = sum < 0 ? -1 : sum >= kLimbBase ? 1 : 0;
        sum -= carry * kLimbBase;
        limbs[i] = std::uint32_t(sum);
    }
}

// The value Digits * 10^Power; Digits has no leading zero, and is "0" for zero.
struct TDecimal {
    std::string Digits;
    std::int64_t Power = 0;
};

// integer * 2^twos, exactly.
TDecimal ExactDecimal(TLimbs integer, std::int64_t twos) {
    TDecimal decimal;
    if (twos >= 0) {
        MultiplyByPowerOfTwo(integer, twos);
    } else {
        // 2^-n = 5^n * 10^-n
        std::int64_t n = -twos;
        for (; n >= 13; n -= 13) {
            Multiply(integer, 1'220'703'125); // 5^13
        }
        for (; n > 0; --n) {
            Multiply(integer, 5);
        }
        decimal.Power = twos;
    }
    while (integer.size() > 1 && integer.back() == 0) {
        integer.pop_back();
    }
    // The top limb is written as it is and the others are padded to nine digits: limbs {5, 12}
    // give 12000000005.
    decimal.Digits = std::to_string(integer.back());
    for (std::size_t i = integer.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(integer[i]);
        decimal.Digits += std::string(9 - limb.size(), '0') + limb;
    }
    // Trailing zeros move into Power: 3 * 2^-2 is 75 with Power -2, and 16 * 2^0 stays 16 with
    // Power 0. Zero has no nonzero digit, so it keeps Digits "0" and the Power set above.
    const std::size_t last = decimal.Digits.find_last_not_of('0');
    if (last != std::string::npos) {
        decimal.Power += std::int64_t(decimal.Digits.size() - last - 1);
        decimal.Digits.resize(last + 1);
    }
    return decimal;
}

// Moves a nonzero value up or down by 10^-places of its last digit, far less than any unit of
// the extended format at that value.
void Nudge(TDecimal& decimal, bool up, std::int64_t places) {
    // Up adds 10^(Power - places): 75e-2 nudged up by 3 places becomes 75001e-5, that is 0.75001.
    if (up) {
        decimal.Digits += std::string(std::size_t(places - 1), '0') + '1';
    } else {
        // Down subtracts the same amount by borrowing through trailing zeros and appending nines:
        // 75e-2 down by 3 places becomes 74999e-5. A leading zero left by the borrow, as when 1
        // becomes 099, is removed. Digits must be nonzero.
        std::size_t i = decimal.Digits.size();
        while (decimal.Digits[--i] == '0') {
            decimal.Digits[i] = '9';
        }
        --decimal.Digits[i];
        decimal.Digits += std::string(std::size_t(places), '9');
        const std::size_t first = decimal.Digits.find_first_not_of('0');
        decimal.Digits.erase(0, first);
    }
    decimal.Power -= places;
}

void MaybeNudge(TRandom& random, TDecimal& decimal) {
    // Two in three nonzero values are nudged. Adding the positive part of Power to the places
    // keeps the nudge at or below 0.1, so an integer gains a fractional tail rather than becoming
    // another integer.
    if (decimal.Digits != "0" && !OneIn(random, 3)) {
        Nudge(decimal, OneIn(random, 2),
              Uniform(random, 1, 30) + std::max<std::int64_t>(decimal.Power, 0));
    }
}

// Positive finite float bit patterns, weighted towards the edges of the range.
std::uint32_t FloatBits(TRandom& random) {
    // Half the draws go to the edge cases, and the other half spread evenly over every finite
    // positive pattern.
    switch (Uniform(random, 0, 9)) {
    case 0:
        return std::uint32_t(Uniform(random, 0, 0x007fffff)); // zero and subnormals
    case 1:
        return std::uint32_t(0x7f7fffff - Uniform(random, 0, 3)); // the largest
    case 2:
        return std::uint32_t(0x00800000 + Uniform(random, -3, 3)); // the smallest normal
    case 3:
        return std::uint32_t((Uniform(random, 1, 254) << 23) - Uniform(random, 0, 1)); // 2^n
    case 4:
        return std::uint32_t(0x3f800000 + Uniform(random, -1000, 1000)); // near 1
    default:
        return std::uint32_t(Uniform(random, 0, 0x7f7fffff));
    }
}

// A float, or the halfway point between it and the next (2^128 - 2^103 above the largest),
// moved by up to two half extended units.
TDecimal NearFloat(TRandom& random) {
    const std::uint32_t bits = FloatBits(random);
    std::uint64_t significand = bits & 0x007fffff;
    // A zero exponent field means a subnormal scaled by 2^-149. Otherwise the hidden bit is added,
    // and the bias of 127 plus the 23 fraction bits gives the exponent minus 150.
    std::int64_t exponent = bits >> 23;
    if (exponent == 0) {
        exponent = -149;
    } else {
        significand |= 0x00800000;
        exponent -= 150;
    }
    // One value in four is the float itself, written exactly and perhaps nudged.
    if (OneIn(random, 4)) {
        TDecimal exact = ExactDecimal(FromInteger(significand), exponent);
        MaybeNudge(random, exact);
        return exact;
    }
    // halfway = h * 2^(exponent - 1); an extended unit there is 2^(width(h) - 1 + exponent - 64)
    const std::uint64_t halfway = 2 * significand + 1;
    const int width = std::bit_width(halfway);
    TLimbs halfUnits = FromInteger(halfway);
    // Shifting to 65 bits makes the integer count half extended units, since an extended
    // significand holds 64 bits: for 1.0f the halfway value 2^24 + 1 is 25 bits wide and is
    // shifted by 40.
    MultiplyByPowerOfTwo(halfUnits, 65 - width);
    // The float halfway point is itself an extended number after the shift. A move of one gives
    // the extended halfway points beside it, and a move of two gives the neighbouring extended
    // numbers.
    Add(halfUnits, int(Uniform(random, -2, 2)));
    // The power undoes both steps: exponent - 1 for the halving and width - 65 for the shift.
    TDecimal decimal = ExactDecimal(halfUnits, exponent - 1 + width - 65);
    MaybeNudge(random, decimal);
    return decimal;
}

// The halfway point between an extended number and the next, or one of the two.
TDecimal NearExtendedHalfway(TRandom& random) {
    // Setting the top bit makes a normalized 64-bit extended significand.
    std::uint64_t significand = random() | (std::uint64_t(1) << 63);
    std::int64_t binade = 0; // of the value
    const std::int64_t range = Uniform(random, 0, 99);
    if (range < 3) {
        binade = Uniform(random, -16446, 16383); // all of the extended range and just below
    } else if (range < 6) {
        binade = 16383; // the largest extended numbers
        significand = ~std::uint64_t(0) - std::uint64_t(Uniform(random, 0, 1));
    } else {
        binade = Uniform(random, -151, 128); // the float range
    }
    TLimbs halfUnits = FromInteger(significand);
    Multiply(halfUnits, 2);
    Add(halfUnits, OneIn(random, 4) ? int(2 * Uniform(random, 0, 1)) : 1); // or either neighbour
    // (2s + 1) half units of 2^(binade - 64) equal s + 1/2 units of 2^(binade - 63), a value
    // between 2^binade and 2^(binade + 1).
    TDecimal decimal = ExactDecimal(halfUnits, binade - 64);
    MaybeNudge(random, decimal);
    return decimal;
}

std::string RandomDigits(TRandom& random, std::size_t count) {
    std::string digits(count, '0');
    for (char& digit : digits) {
        digit = char('0' + Uniform(random, 0, 9));
    }
    // The first digit is 1 to 9, which keeps TDecimal's rule of no leading zero.
    digits[0] = char('1' + Uniform(random, 0, 8));
    return digits;
}

TDecimal RandomDecimal(TRandom& random) {
    TDecimal decimal;
    decimal.Digits = RandomDigits(random, std::size_t(Uniform(random, 1, 25)));
    const std::int64_t order =
        OneIn(random, 10) ? Uniform(random, -4975, 4940) : Uniform(random, -50, 42);
    // order is where the decimal point falls: Digits 123 with order 2 give Power -1, that is 12.3.
    decimal.Power = order - std::int64_t(decimal.Digits.size());
    return decimal;
}

// Longer than the conversion keeps: random digits, or a value near a boundary with its nudge
// beyond the kept digits.
TDecimal LongDecimal(TRandom& random) {
    if (OneIn(random, 2)) {
        TDecimal decimal;
        decimal.Digits = RandomDigits(random, std::size_t(Uniform(random, 100, 20000)));
        decimal.Power = Uniform(random, -50, 40) - std::int64_t(decimal.Digits.size());
        return decimal;
    }
    TDecimal decimal = OneIn(random, 2) ? NearFloat(random) : NearExtendedHalfway(random);
    if (decimal.Digits != "0") {
        const std::int64_t length = std::int64_t(decimal.Digits.size());
        // The places are chosen so that the nudge's 1, or its last 9, lands at about digit 11970
        // to 15000 of the result, and always at least one place past the value.
        Nudge(decimal, OneIn(random, 2),
              std::max<std::int64_t>(1, 12000 - length + Uniform(random, -30, 3000)));
    }
    return decimal;
}

TDecimal ZeroOrTiny(TRandom& random) {
    TDecimal decimal;
    if (OneIn(random, 2)) {
        decimal.Digits = "0";
        return decimal;
    }
    decimal.Digits = RandomDigits(random, std::size_t(Uniform(random, 1, 20)));
    // The value lies below 10^-38 and no lower than 10^-4976.
    decimal.Power = Uniform(random, -4975, -38) - std::int64_t(decimal.Digits.size());
    return decimal;
}

// Writes the value in the program's syntax, in one of its many forms.
std::string Format(TRandom& random, const TDecimal& decimal, bool negative) {
    const std::int64_t length = std::int64_t(decimal.Digits.size());
    const bool zero = decimal.Digits == "0";

    std::int64_t exponent = 0;
    const std::int64_t form = Uniform(random, 0, 9);
    if (zero) {
        // Zero takes exponent 0 half the time and otherwise any exponent of up to three digits.
        exponent = Uniform(random, -999, 999) * (form < 5 ? 0 : 1);
    } else if (form < 3 && std::abs(decimal.Power) < 100) {
        exponent = 0;
    } else if (form < 9) {
        exponent = decimal.Power + Uniform(random, -3, length + 3);
    } else {
        // One value in ten takes a huge exponent with the sign of the value's order, pushing the
        // mantissa into long runs of zeros before or after its digits.
        exponent = Uniform(random, 495, 999) * (decimal.Power + length >= 0 ? 1 : -1);
    }
    // Exponents are written with at most three digits.
    exponent = std::clamp<std::int64_t>(exponent, -999, 999);

    // The mantissa is Digits * 10^shift.
    const std::int64_t shift = decimal.Power - exponent;
    std::string integer;
    std::string fraction;
    if (zero) {
        integer = OneIn(random, 2) ? "0" : "";
    } else if (shift >= 0) {
        integer = decimal.Digits + std::string(std::size_t(shift), '0');
    } else if (-shift < length) {
        integer = decimal.Digits.substr(0, std::size_t(length + shift));
        fraction = decimal.Digits.substr(std::size_t(length + shift));
    } else {
        // A mantissa below 1 is written with or without its leading 0.
        integer = OneIn(random, 2) ? "0" : "";
        fraction = std::string(std::size_t(-shift - length), '0') + decimal.Digits;
    }
    // Leading zeros on the integer part and trailing zeros on the fraction leave the value
    // unchanged; one text in 500 gets 12000 or more trailing zeros.
    if (OneIn(random, 10)) {
        integer.insert(0, std::size_t(Uniform(random, 1, 3)), '0');
    }
    if (OneIn(random, 20)) {
        fraction.append(std::size_t(Uniform(random, 1, 20)), '0');
    }
    if (OneIn(random, 500)) {
        fraction.append(std::size_t(Uniform(random, 12000, 14000)), '0');
    }

    std::string text(OneIn(random, 10) ? std::size_t(Uniform(random, 1, 3)) : 0, ' ');
    if (negative) {
        text += '-';
    } else if (OneIn(random, 10)) {
        text += '+';
    }
    text += integer;
    // The comma is written whenever digits follow it or no integer digits precede it, and
    // sometimes with nothing after it.
    if (!fraction.empty() || integer.empty() || OneIn(random, 5)) {
        text += ',';
        text += fraction;
    }
    if (exponent != 0 || OneIn(random, 5)) {
        text += OneIn(random, 2) ? 'e' : 'E';
        // Exponent 0 may still be written with a minus sign, a plus sign or no sign.
        if (exponent < 0 || (exponent == 0 && OneIn(random, 3))) {
            text += '-';
        } else if (OneIn(random, 3)) {
            text += '+';
        }
        // No digits stands for 0; leading zeros count for nothing.
        text.append(std::size_t(Uniform(random, 0, 2)), '0');
        if (exponent != 0) {
            text += std::to_string(std::abs(exponent));
        }
    }
    text.append(OneIn(random, 10) ? std::size_t(Uniform(random, 1, 3)) : 0, ' ');
    return text;
}

} // namespace

TNumberTextSample TNumberTextSampler::Next() {
    TDecimal decimal;
    const std::int64_t kind = Uniform(random_, 0, 99);
    // The kinds by percent are 40 near floats, 20 near extended halfway points, 30 random
    // decimals, 4 long decimals and 6 zero or tiny values.
    if (kind < 40) {
        decimal = NearFloat(random_);
    } else if (kind < 60) {
        decimal = NearExtendedHalfway(random_);
    } else if (kind < 90) {
        decimal = RandomDecimal(random_);
    } else if (kind < 94) {
        decimal = LongDecimal(random_);
    } else {
        decimal = ZeroOrTiny(random_);
    }
    const bool negative = OneIn(random_, 2);
    TNumberTextSample sample;
    sample.Text = Format(random_, decimal, negative);
    // Value is the exact value written as digits, e and the power, with the same sign as the text,
    // so zero may come out as -0.
    sample.Value = (negative ? "-" : "") + decimal.Digits + "e" + std::to_string(decimal.Power);
    return sample;
}
