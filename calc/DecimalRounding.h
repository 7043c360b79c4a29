#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Rounds digits * 10^power (digits: decimal digits, the first of them nonzero) to the nearest
// number of the x87 extended format (64-bit significand, largest finite value just below
// 2^16384, subnormals down to 2^-16445), then that once to the nearest float; both steps round
// ties to even. Gives no value when the first step overflows the extended format, and infinity
// when the second overflows the float range. The same bits on every platform.
std::optional<float> RoundDecimalToSingle(std::string digits, std::int64_t power);
