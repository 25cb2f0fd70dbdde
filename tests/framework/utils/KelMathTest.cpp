/*
 * Pins down the boundary behaviour of the float helpers: which ends are inclusive, what a tie
 * gives, and which functions extrapolate. The last test feeds frame times to the FPS counter and
 * reads back its smoothed values and its culture-dependent text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/KelMath.h"

using Kelmont::KelMath;
using Platform::Vec2;
using Platform::Vec3;

TEST(KelMath, EqualCountsADifferenceOfExactlyDiffAsEqual) {
    // 1.0, 1.5 and 0.5 are exact in binary, so the difference is exactly the tolerance and the
    // boundary itself is tested.
    EXPECT_TRUE(KelMath::Equal(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(KelMath::Equal(1.0f, 1.5001f, 0.5f));
    EXPECT_TRUE(KelMath::Equal(1.0f, 1.000005f));
    EXPECT_FALSE(KelMath::Equal(1.0f, 1.0001f));
    EXPECT_TRUE(KelMath::Equal(Vec2(1, 2), Vec2(1, 2.000005f)));
    EXPECT_FALSE(KelMath::Equal(Vec2(1, 2), Vec2(1.1f, 2)));
    EXPECT_FALSE(KelMath::Equal(Vec3(1, 2, 3), Vec3(1, 2, 3.1f)));
    EXPECT_TRUE(KelMath::Equal(Vec3(1, 2, 3), Vec3(1, 2, 3)));
}

TEST(KelMath, RangeAndClampCases) {
    // Both ends are excluded, so 5 and 10 are out of range while 7 is in.
    EXPECT_FALSE(KelMath::InRange(5, 5, 10));
    EXPECT_TRUE(KelMath::InRange(7, 5, 10));
    EXPECT_FALSE(KelMath::InRange(10, 5, 10));
    EXPECT_EQ(KelMath::Closest(5, 3, 7), 7.0f); // a tie gives the second
    EXPECT_EQ(KelMath::Closest(4, 3, 7), 3.0f);
    EXPECT_EQ(KelMath::Limit(5, 3), 3.0f);
    EXPECT_EQ(KelMath::Limit(-5, 3), -3.0f);
    EXPECT_EQ(KelMath::Limit(2, 3), 2.0f);
    EXPECT_EQ(KelMath::TrimToRange(5.0f, 10.0f, 0.0f), 0.0f); // upper bound wins when crossed
    EXPECT_EQ(KelMath::TrimToRange(5, 10, 0), 0);
    EXPECT_EQ(KelMath::TrimToRange(-1, 0, 10), 0);
    EXPECT_EQ(KelMath::Max(2, 3), 3);
    EXPECT_EQ(KelMath::Min(2.0f, 3.0f), 2.0f);
}

TEST(KelMath, InterpolationIsUnclampedUnlessSaid) {
    EXPECT_FLOAT_EQ(KelMath::Lerp(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(KelMath::LerpClamped(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(KelMath::LerpClamped(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(KelMath::LerpInv(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(KelMath::Remap(5, 0, 10, 100, 200), 150.0f);
    // 20 lies at (20 - 0) / 10 = 2, outside 0 to 1, and Remap carries it on to 100 + 2 * 100 =
    // 300.
    EXPECT_FLOAT_EQ(KelMath::Remap(20, 0, 10, 100, 200), 300.0f);
    EXPECT_TRUE(std::isinf(KelMath::LerpInv(1, 1, 2))); // equal bounds are not guarded
    const auto color = KelMath::Lerp(Platform::Color(0, 0, 0, 0), Platform::Color(1, 1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_FLOAT_EQ(KelMath::Lerp(Vec2(0, 0), Vec2(2, 4), 0.5f).y, 2.0f);
}

TEST(KelMath, Distances) {
    EXPECT_FLOAT_EQ(KelMath::Distance(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(KelMath::Distance(Vec2(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(KelMath::Distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
}

TEST(KelMath, ResizeFitsTheWidthFirst) {
    struct Case {
        float w, h, maxW, maxH, outW, outH;
    };
    // In the second row the width already fits, so the height bound sets the scale: 100 / 200 =
    // 0.5 gives 25 x 100. Sizes that fit are not enlarged.
    const Case cases[] = {
        {200, 100, 100, 100, 100, 50},   {50, 200, 100, 100, 25, 100},
        {200, 1000, 100, 100, 100, 500}, // width reached its bound: height stays too tall
        {80, 90, 100, 100, 80, 90},      {100, 100, 100, 100, 100, 100},
    };
    for (const auto& c : cases) {
        const Vec2 size = KelMath::Resize(c.w, c.h, c.maxW, c.maxH);
        EXPECT_FLOAT_EQ(size.x, c.outW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.y, c.outH) << c.w << "x" << c.h;
    }
}

#include "framework/utils/KelFpsCounter.h"
#include "platform/core/Culture.h"

TEST(KelFpsCounter, SmoothsFromZero) {
    Platform::ScopedCulture culture("en-US");
    Kelmont::KelFpsCounter counter;
    counter.Update(0.016f);
    // The average starts at 0 and takes a tenth of each new frame: 16 ms gives 1.6 ms, and 1000 /
    // 1.6 is 625 frames per second.
    EXPECT_NEAR(counter.Ms(), 1.6f, 1e-4f);
    EXPECT_NEAR(counter.Fps(), 625.0f, 0.01f);
    EXPECT_EQ(counter.MsStr(), "1.6");
    EXPECT_EQ(counter.FpsStr(), "625.0");
    // Each update leaves nine tenths of the old error, so after 200 updates the average has
    // settled at 20 ms, which is 50 fps.
    for (int i = 0; i < 200; ++i)
        counter.Update(0.02f);
    EXPECT_NEAR(counter.Fps(), 50.0f, 0.01f);
    // The text follows the culture in force when it is asked for; this inner scope ends before the
    // en-US one.
    Platform::ScopedCulture german("de-DE");
    EXPECT_EQ(counter.MsStr(), "20,0");
}
