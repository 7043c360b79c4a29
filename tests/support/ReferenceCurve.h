#pragma once

#include <vector>

// The boundary curve as the calculation samples it, written out for the tests of the window,
// the chart and the series without the calculation's code: omega accumulates in single
// precision from -omegaMax while below omegaMax, and den, X and Y are each rounded to single
// precision through memory, so that no optimiser keeps more.
struct TReferencePoint {
    double x;
    double y;
};

inline float ReferenceSingle(double value) {
    volatile float rounded = static_cast<float>(value);
    return rounded;
}

inline TReferencePoint ReferenceCurvePoint(float omega) {
    const double o = omega, o2 = o * o, o3 = o2 * o, o4 = o2 * o2, o5 = o4 * o;
    const double den = ReferenceSingle(o2 * 1.028 + o4 * 0.028 + 1.0);
    return {ReferenceSingle((o2 * 0.533 + o4 * 0.416) / den),
            ReferenceSingle((o4 * 0.167 + o5 * -0.1 - o3 * 1.384 - o) / den)};
}

inline std::vector<TReferencePoint> ReferenceCurve(float step = 0.01f, float omegaMax = 6.0f) {
    std::vector<TReferencePoint> points;
    for (float omega = -omegaMax; omega < omegaMax; omega = ReferenceSingle(omega + step)) {
        points.push_back(ReferenceCurvePoint(omega));
    }
    return points;
}
