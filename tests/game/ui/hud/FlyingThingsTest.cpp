/*
 * Checks things that fly across the UI to a target: launched at an angle, they turn towards it,
 * land once within 50 units, run their callback and return to a pool. Landing has two stages: the
 * thing leaves the engine first and becomes free for reuse after a delay. Cleanup ends a flight
 * early and runs the callback too. Flights are measured in frames of 1/64 s, from the spawn to the
 * callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "game/ui/hud/FlyingThing.h"
#include "game/ui/hud/FlyingThingsController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/hud/HudWorld.h"

namespace Vexmire {
namespace {

// The flying things' layer from the designer's template, ticked by the engine; the level's origin
// shows at the UI's (0, 0).
class FlyingThingsTest : public UITest::HudWorld {
protected:
    void SetUp() override {
        HudWorld::SetUp();
        _things = std::make_shared<FlyingThingsController>();
        Kelmont::KelEngine::Add(std::shared_ptr<Kelmont::ISystem>(_things), 0);
        ASSERT_NE(_things->View(), nullptr);
        _things->Show();
    }
    // The default target lies 400 units along x, so a rotation of 0 flies straight at it and 180
    // flies directly away.
    static FlyingThingData Data(float aRotation, Platform::Vec3 aTarget = {400.0f, 0.0f, 0.0f}) {
        FlyingThingData data;
        data.kind = FlyingThingKing::ZombieHead;
        data.targetPosition = aTarget;
        data.rotation = aRotation;
        data.spriteAngle = 30.0f;
        return data;
    }
    // Frames until the thing lands (its callback runs), at most aMax.
    int FramesToLand(const FlyingThingData& aData, int aMax = 400) {
        bool landed = false;
        FlyingThing* thing = _things->SpawnThing(aData);
        EXPECT_NE(thing, nullptr);
        // One more than the limit, so a failed spawn also fails a check that the landing took at
        // most aMax frames.
        if (thing == nullptr)
            return aMax + 1;
        // Set before a frame passes, so a landing in the very first frame is still noticed.
        thing->OnHide([&landed] { landed = true; });
        return FramesUntil([&] { return landed; }, aMax);
    }
    std::shared_ptr<FlyingThingsController> _things;
};

TEST_F(FlyingThingsTest, AThingPointingAwayFliesOffTurnsBackAndArrivesLater) {
    const int towards = FramesToLand(Data(0.0f));
    const int away = FramesToLand(Data(180.0f));
    EXPECT_LE(towards, 400);
    EXPECT_LE(away, 400);
    // Landing 50 units short leaves 350 of the 400 to fly, which is about 30 frames.
    EXPECT_LT(towards, away);
    // 350 units at 750 a second: about 0.47 s.
    EXPECT_NEAR(towards * kFrame, 350.0 / 750.0, 2 * kFrame);
}

TEST_F(FlyingThingsTest, AThingWithinReachLandsInItsFirstFrameUnlessThatStepCarriesItOut) {
    // A frame moves the thing 750 / 64, about 11.7 units. Flying at the target 30 away leaves
    // 18.3, so it lands; flying away from the one at 45 makes it 56.7, so it must turn back first.
    EXPECT_EQ(FramesToLand(Data(0.0f, {30.0f, 0.0f, 0.0f})), 1) << "30 + 12 units on: still within 50";
    EXPECT_GT(FramesToLand(Data(180.0f, {45.0f, 0.0f, 0.0f})), 1) << "12 units the other way: 57 from the target";
}

TEST_F(FlyingThingsTest, ABusyPoolGrowsByOneAndALandedThingIsReusable045sLater) {
    const size_t made = _things->Things().size();
    int zombies = 0;
    for (const auto& thing : _things->Things())
        zombies += thing->Kind == FlyingThingKing::ZombieHead ? 1 : 0;
    ASSERT_EQ(zombies, 4);
    FlyingThing* first = nullptr;
    // One spawn more than there are ready things. No frame passes and the targets are 2000 units
    // off, so none can land and give its place back.
    for (int i = 0; i < zombies + 1; ++i) {
        FlyingThing* thing = _things->SpawnThing(Data(0.0f, {2000.0f, 0.0f, 0.0f}));
        ASSERT_NE(thing, nullptr);
        if (first == nullptr)
            first = thing;
    }
    EXPECT_EQ(_things->Things().size(), made + 1);
    EXPECT_EQ(_things->ThingsInEngine(), zombies + 1);
    _things->Cleanup();
    EXPECT_EQ(_things->ThingsInEngine(), 0);
    EXPECT_FALSE(first->IsFree) << "landing";
    const int freed = FramesUntil([&] { return first->IsFree; });
    EXPECT_NEAR(freed * kFrame, FlyingThing::kFreeDelay, 2 * kFrame);
    EXPECT_FALSE(first->GetSceneObject().IsActiveSelf());
    // The same pointer and the unchanged pool size together show that the thing was reused, not
    // made again.
    EXPECT_EQ(_things->SpawnThing(Data(0.0f)), first) << "the first free thing of the kind";
    EXPECT_EQ(_things->Things().size(), made + 1);
}

TEST_F(FlyingThingsTest, TheCallbackRunsOnceOnArrivalOrAtCleanup) {
    int calls = 0;
    FlyingThing* thing = _things->SpawnThing(Data(0.0f));
    ASSERT_NE(thing, nullptr);
    thing->OnHide([&calls] { ++calls; });
    // 100 frames, 1.56 s, are well beyond the flight of about 0.47 s, so the Cleanup below meets a
    // thing that has already called back.
    Step(100);
    EXPECT_EQ(calls, 1);
    _things->Cleanup();
    Step(100);
    EXPECT_EQ(calls, 1);
    int cleaned = 0;
    // At 5000 units the thing is still in flight after two frames, so here Cleanup itself runs the
    // callback, and a second Cleanup must not repeat it.
    FlyingThing* other = _things->SpawnThing(Data(0.0f, {5000.0f, 0.0f, 0.0f}));
    ASSERT_NE(other, nullptr);
    other->OnHide([&cleaned] { ++cleaned; });
    Step(2);
    _things->Cleanup();
    _things->Cleanup();
    EXPECT_EQ(cleaned, 1);
}

TEST_F(FlyingThingsTest, NothingMovesAtTimeScaleZero) {
    // At 90 degrees the thing has to turn as well as move, so both its place and its rotation
    // would change if time ran.
    FlyingThing* thing = _things->SpawnThing(Data(90.0f));
    ASSERT_NE(thing, nullptr);
    Step(2);
    const Platform::Vec3 at = thing->GetTransform().LocalPosition();
    const float rotation = thing->Rotation;
    Platform::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_FLOAT_EQ(thing->GetTransform().LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(thing->GetTransform().LocalPosition().y, at.y);
    EXPECT_FLOAT_EQ(thing->Rotation, rotation);
    EXPECT_TRUE(thing->IsVisible);
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(FlyingThingsTest, AKindWithoutATemplateWarnsTwiceAndGivesNone) {
    Platform::ScopedLogCapture log;
    FlyingThingData data = Data(0.0f);
    data.kind = FlyingThingKing::None;
    EXPECT_EQ(_things->SpawnThing(data), nullptr);
    EXPECT_TRUE(log.Contains("Can't find thing `None` kind."));
    EXPECT_TRUE(log.Contains("Can't spawn flying thing `None`"));
}

} // namespace
} // namespace Vexmire
