/*
 * Checks the pure arithmetic behind creature motion, with no scene or harness: the sideways tilt
 * target worked out from velocity and facing, and the order in which look-around points are
 * visited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/creatures/CreatureMotion.h"

using Vexmire::CreatureTilt;
using Vexmire::NextLookAroundIndex;

namespace {

// The horizontal curve passes its input through and the vertical one is always 1, so the full
// vertical offset applies whatever the falling speed.
CreatureTilt Tilting() {
    CreatureTilt tilt;
    tilt.animTilt = [](float aT) { return aT; };
    tilt.animTiltVertical = [](float) { return 1.0f; };
    tilt.minVelocity = {-2.0f, -4.0f};
    tilt.maxVelocity = {2.0f, 0.0f};
    return tilt;
}

TEST(CreatureTiltTest, VerticalTiltOnlyWhenMovingTheWayItFaces) {
    const CreatureTilt tilt = Tilting();
    // Facing left: moving left adds offsetRange.y (-0.6) to the tilt; moving right does not.
    const float left = tilt.TargetX({-1.0f, -2.0f}, -1.0f);
    // Both directions give the same share, -1 / -2 and 1 / 2, so the results differ through the
    // vertical part alone. Without the limit the left one would be 0.3375.
    const float right = tilt.TargetX({1.0f, -2.0f}, -1.0f);
    // Left: tx = 0.5 -> 0.15; + (-0.6) -> -0.45; negated 0.45, limited 0.3, times 0.75.
    EXPECT_FLOAT_EQ(left, 0.225f);
    // Right: tx = 0.5 -> 0.15, times 0.75.
    EXPECT_FLOAT_EQ(right, 0.1125f);
}

TEST(CreatureTiltTest, ZeroReferenceSpeedsGiveNoTiltNotNaN) {
    CreatureTilt tilt;
    tilt.animTilt = [](float aT) { return aT; };
    tilt.animTiltVertical = [](float aT) { return aT; };
    // These divide a nonzero and a zero speed by 0, which unguarded would give infinity and NaN.
    for (const Platform::Vec2 velocity : {Platform::Vec2{-3.0f, -5.0f}, Platform::Vec2{3.0f, 0.0f}, Platform::Vec2{0.0f, 0.0f}}) {
        const float x = tilt.TargetX(velocity, -1.0f);
        EXPECT_FALSE(std::isnan(x));
        EXPECT_FLOAT_EQ(x, 0.0f);
    }
}

TEST(LookAroundTest, RowsVisitBetweenTheirEnds) {
    struct Case {
        int count;
        std::vector<int> visits;
    };
    for (const Case& c : {Case{3, {1, 2, 1, 0, 1, 2}}, Case{2, {1, 0, 1, 0}}, Case{1, {0, 0}}, Case{0, {0}}}) {
        int index = 0;
        bool reverse = false;
        std::vector<int> visits;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            // The call updates the reverse flag as well as returning the index. Both must be
            // carried over, since index 1 of three leads to 2 or to 0 depending on the flag.
            index = NextLookAroundIndex(index, reverse, c.count);
            visits.push_back(index);
        }
        EXPECT_EQ(visits, c.visits) << "rows of " << c.count;
    }
}

} // namespace
