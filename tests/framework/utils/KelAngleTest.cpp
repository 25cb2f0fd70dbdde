/*
 * Checks angle arithmetic around the places where it wraps, in degrees and radians. Normalized
 * results lie between -180 and 180 with both ends allowed, and the sign of the input decides which
 * end is used. Positive angles turn counterclockwise from the x axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/KelAngle.h"

using Kelmont::KelAngle;
using Platform::Vec2;

TEST(KelAngle, NormalizeKeepsTheSignOfItsInput) {
    const std::pair<float, float> cases[] = {
        {180, 180}, {-180, -180}, {540, 180}, {190, -170}, {-190, 170}, {360, 0}, {0, 0}, {-360, 0}, {725, 5}, {90, 90},
    };
    for (const auto& [in, out] : cases) {
        // For example 190 loses a full turn and becomes -170, and 725 loses two and becomes 5.
        EXPECT_FLOAT_EQ(KelAngle::Normalize(in), out) << in;
    }
    EXPECT_FLOAT_EQ(KelAngle::InvertDeg(190), 10.0f);
    EXPECT_FLOAT_EQ(KelAngle::AbsDeg(-90), 270.0f);
    // AbsDeg adds one full turn at most, so an input below -360 stays negative.
    EXPECT_FLOAT_EQ(KelAngle::AbsDeg(-450), -90.0f);
    EXPECT_FLOAT_EQ(KelAngle::AbsDeg(45), 45.0f);
}

TEST(KelAngle, LerpDegTakesTheShortArc) {
    // The short way from 170 to -170 is 20 degrees across the half turn, and its middle is 180.
    EXPECT_FLOAT_EQ(KelAngle::LerpDeg(170, -170, 0.5f), 180.0f);
    EXPECT_FLOAT_EQ(KelAngle::LerpDeg(-170, 170, 0.5f), -180.0f);
    EXPECT_FLOAT_EQ(KelAngle::LerpDeg(10, 50, 0.25f), 20.0f);
    EXPECT_FLOAT_EQ(KelAngle::LerpDeg(350, 10, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(KelAngle::LimitDeg(100, 45), 45.0f);
}

TEST(KelAngle, DifferencesAndAreas) {
    EXPECT_NEAR(KelAngle::Difference(0.1f, 2 * 3.14159265f - 0.1f), 0.2f, 1e-5f);
    // The first two arguments are radians and the last is degrees. The extra 0.0001 leaves room
    // for rounding.
    EXPECT_TRUE(KelAngle::InArea(0.0f, 10 * KelAngle::DegToRad, 10.0001f));
    EXPECT_FALSE(KelAngle::InArea(0.0f, 10 * KelAngle::DegToRad, 9.9f));
    EXPECT_NEAR(KelAngle::BetweenDeg(Vec2(1, 1), Vec2(1, 3)), 90.0f, 1e-4f);
    EXPECT_NEAR(KelAngle::BetweenDeg(-1, 0), 180.0f, 1e-4f);
    EXPECT_NEAR(KelAngle::BetweenRad(Vec2(0, -1)), -3.14159265f / 2, 1e-6f);
}

TEST(KelAngle, RotationIsCounterClockwise) {
    const Vec2 turned = KelAngle::Rotate(Vec2(1, 0), 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // The offset from the pivot, (1, 0), turns into (0, 1). Adding the pivot back gives (1, 2).
    const Vec2 about = KelAngle::RotateAroundDeg(Vec2(2, 1), Vec2(1, 1), 90);
    EXPECT_NEAR(about.x, 1.0f, 1e-6f);
    EXPECT_NEAR(about.y, 2.0f, 1e-6f);
    const Vec2 rad = KelAngle::RotateAroundRad(Vec2(2, 1), Vec2(1, 1), 3.14159265f);
    EXPECT_NEAR(rad.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rad.y, 1.0f, 1e-5f);
}
