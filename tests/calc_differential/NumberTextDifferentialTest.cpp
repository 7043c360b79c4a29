// TextToSingle against the C library's own extended conversion, where long double is the x87
// extended format and strtold is glibc's, correctly rounded for any number of digits.
#include "calc/NumberText.h"
#include "rtl/Exceptions.h"
#include "support/NumberTextSampler.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#if !(defined(__GLIBC__) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381)

TEST(TextToSingle, AgreesWithTheExtendedConversionOfTheCLibrary) {
    GTEST_SKIP() << "needs the x87 extended long double and glibc's strtold";
}

#else

namespace {

// A float's bits, or one of the two failures.
constexpr std::uint64_t kInvalid = std::uint64_t(1) << 32;
constexpr std::uint64_t kOverflow = std::uint64_t(2) << 32;

std::uint64_t Converted(const std::string& text) {
    try {
        return std::bit_cast<std::uint32_t>(TextToSingle(text));
    } catch (const EConvertError&) {
        return kInvalid;
    } catch (const EOverflow&) {
        return kOverflow;
    }
}

// Enough texts for half a minute; the sanitizer build, ten times slower, checks the first
// 100 000 of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTexts = 100'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kTexts = 100'000;
#else
constexpr int kTexts = 1'200'000;
#endif
#else
constexpr int kTexts = 1'200'000;
#endif

} // namespace

TEST(TextToSingle, AgreesWithTheExtendedConversionOfTheCLibrary) {
    // How often the texts met each boundary, so that a sampler that drifted into easy cases
    // fails too.
    int invalid = 0, overflow = 0, zero = 0, subnormal = 0, longest = 0;
    int halfway = 0;        // the extended value lies exactly halfway between two floats
    int doubleRounding = 0; // rounding the decimal straight to float would give another float
    int mismatches = 0;

    TNumberTextSampler sampler;
    for (int i = 0; i < kTexts; ++i) {
        const TNumberTextSample sample = sampler.Next();
        char* end = nullptr;
        const long double extended = std::strtold(sample.Value.c_str(), &end);
        ASSERT_EQ(*end, '\0') << sample.Value;
        const float single = static_cast<float>(extended);

        std::uint64_t expected = std::bit_cast<std::uint32_t>(single);
        if (std::isinf(extended)) {
            expected = kInvalid;
            ++invalid;
        } else if (std::isinf(single)) {
            expected = kOverflow;
            ++overflow;
        } else if (single == 0) {
            ++zero;
        } else if (std::fabs(single) < FLT_MIN) {
            ++subnormal;
        }
        if (std::isfinite(single) && extended != single) {
            const float neighbour =
                std::nextafter(single, extended > single ? HUGE_VALF : -HUGE_VALF);
            halfway += extended == (static_cast<long double>(single) + neighbour) / 2;
            doubleRounding += std::strtof(sample.Value.c_str(), nullptr) != single;
        }
        longest += sample.Text.size() > 12000;

        const std::uint64_t actual = Converted(sample.Text);
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "text " << i << " '" << sample.Text.substr(0, 200) << "': got "
                          << std::hex << actual << ", strtold gives " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);

    const int often = kTexts / 1000;
    EXPECT_GT(invalid, often);
    EXPECT_GT(overflow, often);
    EXPECT_GT(zero, often);
    EXPECT_GT(subnormal, often);
    EXPECT_GT(longest, often);
    EXPECT_GT(halfway, 50 * often);
    EXPECT_GT(doubleRounding, often);
    std::printf("%d texts: %d invalid, %d overflow, %d zero, %d subnormal, %d longer than 12000, "
                "%d at a float halfway point, %d double roundings that matter\n",
                kTexts, invalid, overflow, zero, subnormal, longest, halfway, doubleRounding);
}

#endif
