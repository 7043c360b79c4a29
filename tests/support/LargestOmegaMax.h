#pragma once

#include "calc/BoundaryCurve.h"

#include <cmath>
#include <cstdint>

// The largest OmegaMax for which a run with this Step has at most `points` samples, counted as
// the calculation counts them. Bisected over the floats between Step and 1e4, by the geometric
// mean while the bounds are far apart and by single floats at the end.
inline float LargestOmegaMax(float step, std::uint64_t points) {
    float low = step, high = 1.0e4f;
    while (std::nextafter(low, high) < high) {
        float middle = std::sqrt(low) * std::sqrt(high);
        if (!(middle > low && middle < high)) {
            middle = std::nextafter(low, high);
        }
        if (CountBoundaryCurveSamples({step, middle}, points) > points) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return low;
}
