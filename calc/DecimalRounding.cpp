#include "calc/DecimalRounding.h"

#include <limits>
#include <mutex>

// An MPFR built on GMP's mini-gmp needs the GMP types that mini-gmp lacks declared first.
#if defined(MPFR_USE_MINI_GMP)
#include <mini-gmp.h>
extern "C" {
#include <mpfr-mini-gmp.h>
}
#endif
#include <mpfr.h>

#if MPFR_VERSION < MPFR_VERSION_NUM(4, 0, 0)
#error "MPFR 4 or later is needed (mpfr_get_flt, mpfr_flags_save)"
#endif

// mpfr_get_flt rounds to the float format, which the results are compared and stored in.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24 &&
                  std::numeric_limits<float>::max_exponent == 128 &&
                  std::numeric_limits<float>::min_exponent == -125,
              "float must be IEEE binary32");

namespace {

// MPFR writes a number as m * 2^e with 1/2 <= m < 1. The largest extended number is below
// 2^16384; the smallest subnormal, 2^-16445, has e = -16444, the emin under which
// mpfr_subnormalize rounds to the subnormal grid of a 64-bit format.
constexpr mpfr_prec_t kExtendedPrecision = 64;
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_exp_t kExtendedEmin = -16444;

// The exponent range and the flags are MPFR's global state (one per thread in a thread-safe
// build): conversions take turns, and each leaves range and flags as it found them.
std::mutex& StateLock() {
    static std::mutex lock;
    return lock;
}

float RoundInExtendedRange(const char* text, bool& beyondExtended) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    const mpfr_flags_t flags = mpfr_flags_save();
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);

    mpfr_t extended;
    mpfr_init2(extended, kExtendedPrecision);
    const int ternary = mpfr_strtofr(extended, text, nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(extended, ternary, MPFR_RNDN);
    beyondExtended = mpfr_inf_p(extended) != 0;
    const float single = mpfr_get_flt(extended, MPFR_RNDN);
    mpfr_clear(extended);

    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
    return single;
}

} // namespace

std::optional<float> RoundDecimalToSingle(std::string digits, std::int64_t power) {
    // An integer and its exponent: no decimal point, so the locale plays no part.
    digits += 'e';
    digits += std::to_string(power);
    bool beyondExtended = false;
    float single = 0;
    {
        const std::lock_guard<std::mutex> guard(StateLock());
        single = RoundInExtendedRange(digits.c_str(), beyondExtended);
    }
    if (beyondExtended) {
        return std::nullopt;
    }
    return single;
}
