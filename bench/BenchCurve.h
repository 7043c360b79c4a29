#pragma once

#include "calc/BoundaryCurve.h"
#include "support/LargestOmegaMax.h"

#include <cstdint>

// Parameters for a run of the real curve with exactly `points` samples, or as close below as the
// single-precision accumulation of omega allows: Step fixed, OmegaMax searched.
inline TCurveParameters CurveParametersFor(std::uint64_t points) {
    const float step = 12.0f / float(points);
    return {step, LargestOmegaMax(step, points)};
}
