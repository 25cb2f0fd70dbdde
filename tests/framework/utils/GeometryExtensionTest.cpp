/*
 * Pins down the edge cases of the rectangle and vector helpers with small numbers that can be
 * checked by hand. Rectangles are given as x, y, width and height, so right and top edges are
 * sums. The vector checks fix which way halves round, which way angles turn and what a pivot does.
 */
#include <gtest/gtest.h>

#include "framework/utils/RectExtension.h"
#include "framework/utils/Vector2Extension.h"
#include "framework/utils/Vector3Extension.h"

using Kelmont::RectExtension;
using Platform::Rect;
using Platform::Vec2;
using Platform::Vec3;

TEST(RectExtension, IncludesAndIntersectsOnSharedEdges) {
    const Rect a(0, 0, 10, 10);
    EXPECT_FALSE(RectExtension::Includes(a, a, true)); // equal right edges
    EXPECT_TRUE(RectExtension::Includes(a, a, false));
    // Here the right edge, 9, lies inside 10, so only the top edges coincide and the strict check
    // passes.
    EXPECT_TRUE(RectExtension::Includes(a, Rect(0, 0, 9, 10), true)); // equal top edges may
    // Starts as a non-empty rectangle so that the zero result below shows a failed test overwrites
    // it.
    Rect overlap(1, 1, 1, 1);
    EXPECT_FALSE(RectExtension::Intersects(a, Rect(10, 0, 5, 5), overlap));
    EXPECT_EQ(overlap, Rect(0, 0, 0, 0));
    // The common part runs from 5 to 10 in x and from 8 to 10 in y, hence a size of 5 by 2.
    EXPECT_TRUE(RectExtension::Intersects(a, Rect(5, 8, 10, 10), overlap));
    EXPECT_EQ(overlap, Rect(5, 8, 5, 2));
    EXPECT_FALSE(RectExtension::Intersects(a, Rect(9.9995f, 0, 5, 5), overlap)); // thinner than 0.001
    EXPECT_EQ(overlap, Rect(0, 0, 0, 0));
}

TEST(RectExtension, ArithmeticCases) {
    // Spans 1 to 5 by 2 to 8 with its centre at (3, 5), from which the results below follow.
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(RectExtension::ScaleSizeBy(r, 2), Rect(-1, -1, 8, 12));
    // With the pivot at the origin the corner is scaled too, (1, 2) to (2, 4). Without a pivot the
    // centre stays put.
    EXPECT_EQ(RectExtension::ScaleSizeBy(r, 2, Vec2(0, 0)), Rect(2, 4, 8, 12));
    // Add gives the smallest rectangle around both: x from -3 to 5, y from 2 to 15.
    EXPECT_EQ(RectExtension::Add(r, Rect(-3, 5, 1, 10)), Rect(-3, 2, 8, 13));
    EXPECT_EQ(RectExtension::Shift(r, 1, 1, 1, 1), Rect(2, 3, 5, 7));
    EXPECT_EQ(RectExtension::Expand(r, 1), Rect(0, 1, 6, 8));
    EXPECT_EQ(RectExtension::Contract(r, 1, 2), Rect(2, 4, 2, 2));
    // The smaller ratio wins, 2 / 6 against 2 / 4, so the proportions hold. The flag in the next
    // check forbids enlarging.
    EXPECT_EQ(RectExtension::Fit(r, 2, 2, false), Rect(1, 2, 4.0f / 6 * 2, 2));
    EXPECT_EQ(RectExtension::Fit(r, 10, 10, true), r);
    EXPECT_EQ(RectExtension::Fit(r, 8, 100, false), Rect(1, 2, 8, 12));
    EXPECT_EQ(RectExtension::ResetXY(r), Rect(0, 0, 4, 6));
    // The left edge moves to 2 and the right one stays at 5, leaving a width of 3.
    EXPECT_EQ(RectExtension::ShiftXAndResize(r, 1), Rect(2, 2, 3, 6));
    EXPECT_EQ(RectExtension::ShiftYAndResize(r, -1), Rect(1, 1, 4, 7));
    EXPECT_EQ(RectExtension::SetCenter(r, 0, 0), Rect(-2, -3, 4, 6));
    EXPECT_EQ(RectExtension::SetCenterX(r, 0), Rect(-2, 2, 4, 6));
    EXPECT_EQ(RectExtension::SetHeight(r, 1), Rect(1, 2, 4, 1));
}

TEST(VectorExtension, RoundingAndAngles) {
    using Kelmont::Vector2Extension;
    using Kelmont::Vector3Extension;
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
    EXPECT_TRUE(Vector2Extension::Round(Vec2(0.5f, 1.5f)).ExactlyEquals(Vec2(0, 2)));
    EXPECT_TRUE(Vector2Extension::Round(Vec2(-2.5f, 2.6f)).ExactlyEquals(Vec2(-2, 3)));
    // Floor cuts the fraction off toward zero, so -1.5 gives -1 and not -2.
    EXPECT_TRUE(Vector2Extension::Floor(Vec2(-0.7f, 0.7f)).ExactlyEquals(Vec2(0, 0)));
    EXPECT_TRUE(Vector2Extension::Floor(Vec2(-1.5f, 2.7f)).ExactlyEquals(Vec2(-1, 2)));
    EXPECT_FLOAT_EQ(Vector3Extension::AngleY(Vec3(0, 0, 1), Vec3(1, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::AngleY(Vec3(0, 0, 1), Vec3(-1, 0, 0)), -90.0f);
    // With one argument the angle is measured from the z axis, and the height of 5 plays no part.
    EXPECT_FLOAT_EQ(Vector3Extension::AngleY(Vec3(1, 5, 0)), 90.0f);
    const Vec3 turned = Vector3Extension::RotateAroundPivot(Vec3(2, 1, 0), Vec3(1, 1, 0), Vec3(0, 0, 90));
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_EQ(Vector3Extension::SetZ(Vec3(1, 2, 3), 9).z, 9.0f);
}
