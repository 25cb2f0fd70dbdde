/*
 * Checks a weighted random pick of bullets. Items lie end to end on a line, each as long as its
 * weight, and a draw between zero and the total selects the one it falls in. GetBulletAt is tested
 * with chosen draws; GetBullet, which draws from the shared generator, is compared with a second
 * generator of the same seed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/data/StaticWeapon.h"
#include "platform/core/Random.h"

using Vexmire::StaticWeapon;

namespace {

// The weights 1 and 3 add up to 4; the damages 10 and 30 identify the chosen item, as both bullets
// are null.
StaticWeapon OneAndThree() {
    StaticWeapon weapon;
    weapon.bullets.push_back({nullptr, 1.0f, 10.0f});
    weapon.bullets.push_back({nullptr, 3.0f, 30.0f});
    return weapon;
}

} // namespace

TEST(StaticWeapon, GetBulletAtPicksTheItemWhoseSpanHoldsTheDraw) {
    const StaticWeapon weapon = OneAndThree();
    const std::pair<float, float> cases[] = {
        {0.0f, 10.0f},    {0.5f, 10.0f}, {1.0f, 10.0f}, // [0, 1]: the first, its upper end included
        {1.0001f, 30.0f}, {2.5f, 30.0f}, {4.0f, 30.0f}, // (1, 4]: the second
    };
    for (const auto& [draw, damage] : cases) {
        EXPECT_EQ(weapon.GetBulletAt(draw).damage, damage) << "draw " << draw;
    }
}

TEST(StaticWeapon, NoItemsOrNoMatchGiveTheEmptyItem) {
    const StaticWeapon weapon = OneAndThree();
    // One draw lies below the line and one beyond its end at 4.
    for (float draw : {-0.5f, 4.5f}) {
        const StaticWeapon::BulletItem item = weapon.GetBulletAt(draw);
        EXPECT_EQ(item.bullet, nullptr);
        EXPECT_EQ(item.probability, 0.0f);
        EXPECT_EQ(item.damage, 0.0f);
    }
    const StaticWeapon empty;
    EXPECT_EQ(empty.GetBullet().damage, 0.0f);
    EXPECT_EQ(empty.GetBullet().bullet, nullptr);
}

TEST(StaticWeapon, GetBulletDrawsBetweenZeroAndTheTotalWeight) {
    const StaticWeapon weapon = OneAndThree();
    constexpr uint32_t seed = 1234;
    Platform::Random::Shared().InitState(seed);
    Platform::Random replay(seed); // the same sequence, drawn by hand
    int first = 0;
    // For 4000 picks at a chance of 0.25 the standard deviation is about 0.007, so the tolerance
    // of 0.03 is wide.
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const float r = replay.Value() * 4.0f;
        const float expected = r <= 1.0f ? 10.0f : 30.0f;
        const StaticWeapon::BulletItem item = weapon.GetBullet();
        // Stops at the first mismatch, because once the generators are out of step the later picks
        // mean nothing.
        ASSERT_EQ(item.damage, expected) << "draw " << i << " at " << r;
        first += item.damage == 10.0f ? 1 : 0;
    }
    // A quarter of the weight: about a quarter of the picks.
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.25, 0.03);
}

TEST(StaticWeapon, AnEmptyTableStillDrawsSoSeededRunsStayInStep) {
    Platform::Random::Shared().InitState(99);
    Platform::Random replay(99);
    const StaticWeapon empty;
    (void)empty.GetBullet();
    (void)replay.Value();
    // Equal next numbers show that the empty table used up exactly one value.
    EXPECT_EQ(Platform::Random::Shared().NextUInt(), replay.NextUInt());
}
