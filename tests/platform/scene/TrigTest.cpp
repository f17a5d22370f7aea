/*
 * Holds sine and cosine in degrees, and vector rotation, to exact results at quarter turns, to the
 * C library in between, and to NaN for input that is not finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Math.h"
#include "platform/scene/Trig.h"

namespace engine {
namespace {

TEST(Trig, QuarterTurnsAreExact) {
    struct Case {
        float degrees, sin, cos;
    };
    const Case cases[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1},  {270, -1, 0}, {360, 0, 1},
                          {-90, -1, 0}, {450, 1, 0}, {-180, 0, -1}, {720, 0, 1}, {-270, 1, 0}};
    for (const Case& c : cases) {
        const SinCos t = SinCosDegrees(c.degrees);
        // Compared with ==, so no rounding is forgiven, though a zero of either sign passes.
        EXPECT_EQ(t.sin, c.sin) << c.degrees;
        EXPECT_EQ(t.cos, c.cos) << c.degrees;
    }
    // Up turned by +90 lands on -x: positive angles turn counter-clockwise where y points up.
    EXPECT_EQ(Rotate({0.0f, 1.0f}, 90.0f), (Vector2{-1.0f, 0.0f}));
}

TEST(Trig, AgreesWithTheCLibraryToAFloatsPrecision) {
    for (float degrees = -725.0f; degrees <= 725.0f; degrees += 0.37f) {
        // Worked out in double, so the reference's own error is tiny beside the tolerance of about
        // one float epsilon.
        const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        const SinCos t = SinCosDegrees(degrees);
        EXPECT_NEAR(t.sin, std::sin(radians), 1.2e-7) << degrees;
        EXPECT_NEAR(t.cos, std::cos(radians), 1.2e-7) << degrees;
    }
    // The fan's side bullets.
    EXPECT_NEAR(Rotate({0.0f, 1.0f}, 6.0f).x, -0.104528463f, 1e-8f);
    EXPECT_NEAR(Rotate({0.0f, 1.0f}, -6.0f).y, 0.994521895f, 1e-8f);
}

TEST(Trig, NotANumberStaysSo) {
    EXPECT_TRUE(std::isnan(SinCosDegrees(NAN).sin));
    EXPECT_TRUE(std::isnan(SinCosDegrees(INFINITY).cos));
}

}  // namespace
}  // namespace engine
