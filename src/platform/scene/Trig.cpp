#include "platform/scene/Trig.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Taylor series on [-pi/4, pi/4], Horner's rule; the first term left out is below 1e-17 there.
double SinNear(double x) {
    const double x2 = x * x;
    double sum = 1.0 / 1307674368000.0;  // 1/15!
    sum = 1.0 / 6227020800.0 - x2 * sum;
    sum = 1.0 / 39916800.0 - x2 * sum;
    sum = 1.0 / 362880.0 - x2 * sum;
    sum = 1.0 / 5040.0 - x2 * sum;
    sum = 1.0 / 120.0 - x2 * sum;
    sum = 1.0 / 6.0 - x2 * sum;
    return x - x * x2 * sum;
}

double CosNear(double x) {
    const double x2 = x * x;
    double sum = 1.0 / 20922789888000.0;  // 1/16!
    sum = 1.0 / 87178291200.0 - x2 * sum;
    sum = 1.0 / 479001600.0 - x2 * sum;
    sum = 1.0 / 3628800.0 - x2 * sum;
    sum = 1.0 / 40320.0 - x2 * sum;
    sum = 1.0 / 720.0 - x2 * sum;
    sum = 1.0 / 24.0 - x2 * sum;
    sum = 0.5 - x2 * sum;
    return 1.0 - x2 * sum;
}

}  // namespace

SinCos SinCosDegrees(float degrees) {
    if (!std::isfinite(degrees)) return {NAN, NAN};
    // The nearest quarter turn and what is left over, at most 45 degrees either way. A float's
    // degrees fit a double exactly, so the remainder is exact too.
    const double turns = std::floor(static_cast<double>(degrees) / 90.0 + 0.5);
    const double rest = (static_cast<double>(degrees) - turns * 90.0) * (kPi / 180.0);
    const double s = SinNear(rest);
    const double c = CosNear(rest);
    const double quarter = turns - 4.0 * std::floor(turns / 4.0);
    switch (static_cast<int>(quarter)) {
        case 0: return {static_cast<float>(s), static_cast<float>(c)};
        case 1: return {static_cast<float>(c), static_cast<float>(-s)};
        case 2: return {static_cast<float>(-s), static_cast<float>(-c)};
        default: return {static_cast<float>(-c), static_cast<float>(s)};
    }
}

}  // namespace engine
