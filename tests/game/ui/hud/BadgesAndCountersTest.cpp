/*
 * Checks the HUD's row of challenge badges and its stack of pick-up counters, both created from
 * templates under the UI root. Badge tests fill the bar's slots by index, push values in through
 * the bar and read back text, completion and place in the row. Counter tests show values by kind
 * and follow a counter as it flashes, fades and lets the next one close up. Counts, moves and
 * fades take time, so the tests step frames between a change and its check, and the frame numbers
 * are chosen around those durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/scenarios/ObjectFactory.h"
#include "game/ui/hud/ChallengeBadgeView.h"
#include "game/ui/hud/ChallengeBarView.h"
#include "game/ui/hud/CollectNotify.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// The HUD's challenge row and pick-up counters from the designer's templates; frames of 1/64 s.
class BadgesTest : public UITest::UIFixture {
protected:
    // The base runs first because it creates the root that the bar hangs under. A failed ASSERT in
    // SetUp keeps the test body from running with a null bar.
    void SetUp() override {
        UIFixture::SetUp();
        _bar = ObjectFactory::Create<ChallengeBarView>("UI/IngameView/ChallengeBar", &_root->GetTransform());
        ASSERT_NE(_bar, nullptr);
    }
    // In the text {0} stands for the running value and {1} for the condition, so "{0}/{1}" with 3
    // and 10 reads "3/10".
    static ChallengeDetails Details(const std::string& aText, float aValue, float aCondition, bool aAuto) {
        ChallengeDetails details;
        details.iconName = "star";
        details.description = aText;
        details.value = aValue;
        details.condition = aCondition;
        details.isInsertValue = true;
        details.isAutoAchieve = aAuto;
        return details;
    }
    static std::string Text(const ChallengeBadgeView& aBadge) { return aBadge.lblDescription.Get()->GetText(); }

    ChallengeBarView* _bar = nullptr;
};

TEST_F(BadgesTest, ABadgeShowsItsCountRisingToTheValueOverItsTotal) {
    _bar->AddChallenge(0, Details("{0}/{1}", 0.0f, 10.0f, false));
    ChallengeBadgeView* badge = _bar->Badge(0);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->Active());
    EXPECT_EQ(Text(*badge), "0/10");
    _bar->UpdateChallenge(0, 3.0f);
    std::vector<std::string> seen;
    // The shown value trails the real one and must land exactly on 3 to end the loop. The cap of
    // 600 frames, about 9.4 s, turns a stuck count into a failed check instead of a hang.
    for (int i = 0; i < 600 && badge->VisualValue() != 3.0f; ++i) {
        Step();
        // Stores a text only when it differs from the last, so the list holds the order of the
        // changes and a skipped or backward step would show.
        if (seen.empty() || seen.back() != Text(*badge))
            seen.push_back(Text(*badge));
    }
    EXPECT_EQ(Text(*badge), "3/10");
    EXPECT_EQ(seen.front(), "0/10");
    EXPECT_EQ(seen, (std::vector<std::string>{"0/10", "1/10", "2/10", "3/10"}));
    EXPECT_FALSE(badge->IsCompleted());
}

TEST_F(BadgesTest, ANegativeValueShowsAsZero) {
    _bar->AddChallenge(0, Details("{0} of {1}", -4.0f, 2.5f, false));
    // -4 is raised to 0, and the total of 2.5 is shown as the whole number 2.
    EXPECT_EQ(Text(*_bar->Badge(0)), "0 of 2");
}

// Reaching the total completes an auto-achieving badge once and takes it out of the row; a
// badge without auto-achieve stays.
TEST_F(BadgesTest, OnlyAnAutoAchievingBadgeCompletesAndLeavesTheRow) {
    for (const bool autoAchieve : {true, false}) {
        SCOPED_TRACE(autoAchieve);
        // Both passes use the same bar, so the slots of the first are emptied before the second
        // fills them.
        _bar->ClearChallenges();
        _bar->AddChallenge(0, Details("{0}", 0.0f, 5.0f, autoAchieve));
        _bar->AddChallenge(1, Details("b", 0.0f, 5.0f, false));
        ChallengeBadgeView* badge = _bar->Badge(0);
        int completions = 0;
        const auto id = badge->EventComplete.Add([&](ChallengeBadgeView&) { ++completions; });
        _bar->UpdateChallenge(0, 5.0f);
        // 400 frames are 6.25 s, time for the count to climb to 5 and for the row to settle.
        Step(400);
        _bar->UpdateChallenge(0, 6.0f); // past the total again
        Step(400);
        // The handler refers to this pass's counter, so it has to go before the counter leaves
        // scope.
        badge->EventComplete.Remove(id);
        EXPECT_EQ(completions, autoAchieve ? 1 : 0);
        EXPECT_EQ(badge->IsCompleted(), autoAchieve);
        // The row: the other badge alone ends at the origin, or both share it.
        const float width = _bar->Badge(1)->Width();
        // Positions are badge centres and the row's right edge lies at 0, so the last badge sits
        // half its width to the left.
        EXPECT_FLOAT_EQ(_bar->Badge(1)->GetTransform().LocalPosition().x, -width / 2.0f);
        if (!autoAchieve)
            EXPECT_FLOAT_EQ(badge->GetTransform().LocalPosition().x, -width - static_cast<float>(_bar->interval) - badge->Width() / 2.0f);
    }
}

TEST_F(BadgesTest, TheRowIsPackedToEndAtTheBarsOrigin) {
    _bar->interval = 10;
    _bar->AddChallenge(0, Details("a", 0.0f, 5.0f, false));
    _bar->AddChallenge(1, Details("b", 0.0f, 5.0f, false));
    _bar->AddChallenge(2, Details("c", 0.0f, 5.0f, true));
    _bar->Badge(2)->SetCompleted(true); // done: out of the row
    // A badge is as wide as its background, so setting the sprite's size gives the row known
    // widths.
    _bar->Badge(0)->sprBackground.Get()->SetSize(100, 56);
    _bar->Badge(1)->sprBackground.Get()->SetSize(80, 56);
    _bar->DelayedUpdateAligment(0.25f);
    // 14 frames are about 0.22 s, just short of the delay.
    Step(14);
    EXPECT_FLOAT_EQ(_bar->Badge(0)->GetTransform().LocalPosition().x, 0.0f) << "re-aligned only after 0.25 s";
    Step(20); // 0.25 s of delay, 0.25 s of move
    // Badge 1 is 80 wide and spans -80 to 0, centre -40. After the gap of 10, badge 0 is 100 wide
    // and spans -190 to -90, centre -140.
    EXPECT_FLOAT_EQ(_bar->Badge(0)->GetTransform().LocalPosition().x, -140.0f);
    EXPECT_FLOAT_EQ(_bar->Badge(1)->GetTransform().LocalPosition().x, -40.0f);
}

TEST_F(BadgesTest, BadIndexesAreIgnoredAndPositionsAreZeroBeforeTheBadgesExist) {
    EXPECT_EQ(_bar->GetChallengeScreenPosition(0), Platform::Vec3{});
    // Valid slots are 0 to 2. Each call returns the bar even when it ignores the index, so the
    // chain goes on.
    _bar->AddChallenge(3, Details("x", 0, 1, false)).AddChallenge(-1, Details("x", 0, 1, false)).HideChallenge(7).UpdateChallenge(5, 1.0f);
    // By now the three badges exist but are switched off, as no valid challenge was added.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(_bar->Badge(i)->Active());
    EXPECT_EQ(_bar->GetChallengeScreenPosition(3), Platform::Vec3{});
    // The icon's place: its own local position plus its ancestors'.
    const Platform::Vec3 expected = _bar->Badge(0)->sprIcon.Get()->GetTransform().LocalPosition() +
                                    _bar->Badge(0)->GetTransform().LocalPosition() + _bar->GetTransform().LocalPosition() +
                                    _root->GetTransform().LocalPosition();
    EXPECT_EQ(_bar->GetChallengeScreenPosition(0), expected);
}

TEST_F(BadgesTest, AScreenPositionWalksAtMostTenTransforms) {
    Platform::SceneObject* parent = &_root->GetSceneObject();
    // Twelve nested levels, each shifted by 1 on x, make the sum equal to the number of transforms
    // walked: a full walk would give 12, the limit gives 10.
    for (int i = 0; i < 12; ++i) {
        parent = &MakeObject("Level" + std::to_string(i), parent);
        parent->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    }
    ChallengeBadgeView& badge = parent->AddComponent<ChallengeBadgeView>();
    Platform::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(badge.GetSpriteScreenPosition().x, 10.0f);
    EXPECT_EQ(log.Count("GetSpriteScreenPosition error break!"), 1);
}

class CountersTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _container = ObjectFactory::Create<CollectNotifyContainer>("UI/IngameView/CollectNotifyContainer", &_root->GetTransform());
        ASSERT_NE(_container, nullptr);
    }
    CollectNotifyContainer* _container = nullptr;
};

TEST_F(CountersTest, CountersStackUpAndCloseUpWhenOneFades) {
    _container->ShowNotify(ConsumableKind::Money, 15.0f);
    CollectNotify* money = _container->Find(ConsumableKind::Money);
    // Find also returns a counter that has not been shown yet.
    CollectNotify* ammo = _container->Find(ConsumableKind::PistolAmmo);
    ASSERT_NE(money, nullptr);
    ASSERT_NE(ammo, nullptr);
    EXPECT_FLOAT_EQ(money->GetTransform().LocalPosition().y, 0.0f);
    Step(64); // 1 s
    _container->ShowNotify(ConsumableKind::PistolAmmo, 12.0f);
    // The second counter takes the next place, 32 below the first, within the call itself.
    EXPECT_FLOAT_EQ(ammo->GetTransform().LocalPosition().y, -32.0f);
    EXPECT_TRUE(ammo->IsFlashing());

    // A second pick-up within 2.5 s keeps the one counter up and restarts its flash.
    Step(64);
    EXPECT_FALSE(ammo->IsFlashing());
    // At 2 s the ammunition's 2.5 s start again, so it now lasts until 4.5 s instead of 3.5 s.
    _container->ShowNotify(ConsumableKind::PistolAmmo, 24.0f);
    EXPECT_TRUE(ammo->IsFlashing());
    EXPECT_FLOAT_EQ(ammo->GetTransform().LocalPosition().y, -32.0f);
    EXPECT_EQ(ammo->sprBackground.Get()->color, ammo->fromColor);

    // Money fades 2.5 s after it showed; the ammunition moves up to y 0.
    Step(64 + 40);
    EXPECT_FALSE(money->IsAvail());
    EXPECT_TRUE(ammo->IsAvail());
    Step(16);
    EXPECT_FLOAT_EQ(ammo->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(ammo->lblValue.Get()->GetText(), "24");
    EXPECT_EQ(ammo->sprBackground.Get()->color, ammo->toColor);
    // 2.5 s after its last change it fades too.
    Step(64 * 2);
    EXPECT_FALSE(ammo->IsAvail());
}

TEST_F(CountersTest, SetNotifyChangesTheValueQuietlyAndUnknownKindsAreWarned) {
    _container->SetNotify(ConsumableKind::Money, 7.0f);
    CollectNotify* money = _container->Find(ConsumableKind::Money);
    EXPECT_EQ(money->lblValue.Get()->GetText(), "7");
    // The new value is stored in the label without bringing the counter up.
    EXPECT_FALSE(money->IsAvail());
    Platform::ScopedLogCapture log;
    _container->ShowNotify(ConsumableKind::RocketLauncherAmmo, 3.0f);
    _container->SetNotify(ConsumableKind::RocketLauncherAmmo, 3.0f);
    // Showing and setting a kind that has no counter each log one warning.
    EXPECT_EQ(log.Count("Can't find notify for `RocketLauncherAmmo`!"), 2);
}

} // namespace
} // namespace Vexmire
