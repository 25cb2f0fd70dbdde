/*
 * Checks that points on an edge count as inside and that the edges, with Top above Bottom, follow
 * the setters.
 */
#include <gtest/gtest.h>

#include "framework/utils/KelRect.h"

using Kelmont::KelRect;

TEST(KelRect, EdgesBelongToTheRectangle) {
    const KelRect rect(0, 0, 10, 5);
    EXPECT_TRUE(rect.IsInside(10, 5));
    EXPECT_TRUE(rect.IsInside(0, 0));
    EXPECT_FALSE(rect.IsInside(10.001f, 5));
    EXPECT_FALSE(rect.IsInside(Platform::Vec2(5, -0.001f)));
}

TEST(KelRect, SettersAndUpdateBoundsKeepTheEdges) {
    KelRect rect(1, 2, 10, 5);
    EXPECT_EQ(rect.Left(), 1.0f);
    EXPECT_EQ(rect.Top(), 7.0f);
    // The setters chain and refresh the edges themselves: Right becomes 1 + 20 = 21 and Top
    // becomes -1 + 5 = 4.
    rect.SetWidth(20).SetY(-1);
    EXPECT_EQ(rect.Right(), 21.0f);
    EXPECT_EQ(rect.Bottom(), -1.0f);
    EXPECT_EQ(rect.Top(), 4.0f);
    rect.x = 100; // direct assignment needs UpdateBounds
    EXPECT_EQ(rect.Left(), 1.0f);
    rect.UpdateBounds();
    EXPECT_EQ(rect.Left(), 100.0f);
    EXPECT_EQ(rect.Right(), 120.0f);
}
