/*
 * Covers the life of a single contact, the set of contacts around a character, the ray scan that
 * fills them, and two trigger components that react to bodies entering their box. In each frame a
 * contact is first dropped, then begun again if a ray sees it, and finally updated, which turns
 * the two marks into a state: 2 began, 1 continues, -1 ended, 0 none. The scan tests use a bare
 * walker and read its contacts after a step or a direct scan. The trigger tests move bodies into
 * the box from outside and step the world so that the entry is noticed.
 */
#include <gtest/gtest.h>

#include "game/player/body/CharacterSense.h"
#include "game/player/body/TouchState.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// The contact's life over frames in which it is seen (true) or not (false).
std::vector<int> Life(const std::vector<bool>& aSeen) {
    TouchData touch;
    SceneObject& wall = SceneObject::Create("wall");
    std::vector<int> states;
    for (bool seen : aSeen) {
        // The order matters: the contact is dropped first and survives the frame only if
        // BeginTouching follows before Update. Seen, seen, unseen, unseen therefore gives 2, 1,
        // -1, 0.
        touch.EndTouching();
        if (seen)
            touch.BeginTouching(&wall, false, Vec2(1.0f, 0.0f));
        touch.Update();
        states.push_back(touch.State());
    }
    return states;
}

class SenseTest : public HeroWorld {
protected:
    // A bare sensing character (no hero node) with its feet at aAt.
    CharacterSense& Walker(Vec3 aAt, const std::function<void(CharacterSense&)>& aTune = {}) {
        SceneObject& walker = SceneObject::Create("Walker");
        // Kept inactive until the layer, position, body type and tuning are set, so that the
        // walker becomes active fully configured.
        walker.SetActive(false);
        walker.SetLayer(HeroTesting::kPlayerLayer);
        walker.GetTransform().SetPosition(aAt);
        auto& body = walker.AddComponent<Platform::Body2DComponent>();
        // Gravity does not move a kinematic body, so the walker stays where a test puts it.
        body.bodyType = Platform::BodyType2D::Kinematic;
        auto& sense = walker.AddComponent<CharacterSense>();
        SetUpSense(sense);
        // Calling an empty std::function would throw, hence the check. The tuning comes after
        // SetUpSense so that it can override the common values.
        if (aTune)
            aTune(sense);
        walker.SetActive(true);
        return sense;
    }
};

} // namespace

TEST(TouchDataTest, BeganAndEndedEachLastOneFrameAndTheObjectIsClearedAfter) {
    Platform::TestHarness harness;
    EXPECT_EQ(Life({true, true, true, false, false, false}), (std::vector<int>{2, 1, 1, -1, 0, 0}));
    TouchData touch;
    SceneObject& wall = SceneObject::Create("wall");
    touch.BeginTouching(&wall, true, Vec2(2.0f, 3.0f));
    touch.Update();
    EXPECT_TRUE(touch.BeganTouch());
    EXPECT_TRUE(touch.IsStrong());
    EXPECT_EQ(touch.gameObject.Get(), &wall);
    // One frame without the contact. The first such frame reports the end and keeps the object, so
    // that code reacting to the end can still ask what was touched; the second one forgets the
    // object and the strong flag.
    touch.EndTouching(), touch.Update(); // ended: the object is still known
    EXPECT_TRUE(touch.EndedTouch());
    EXPECT_EQ(touch.gameObject.Get(), &wall);
    touch.EndTouching(), touch.Update();
    EXPECT_EQ(touch.State(), 0);
    EXPECT_EQ(touch.gameObject.Get(), nullptr);
    EXPECT_FALSE(touch.IsStrong());
}

TEST(TouchDataTest, AContactSeenAgainWithinTheScanStaysContinuing) {
    Platform::TestHarness harness;
    TouchData touch;
    SceneObject& ground = SceneObject::Create("ground");
    touch.BeginTouching(&ground, false, Vec2()), touch.Update(); // began
    touch.BeginTouching(&ground, false, Vec2()), touch.Update(); // continuing
    // Dropped at the start of the scan and seen again by a later ray of the same scan.
    touch.EndTouching();
    // Coming before Update, this cancels the drop. The state stays at 1 instead of passing through
    // -1 and starting again at 2.
    touch.BeginTouching(&ground, false, Vec2());
    touch.Update();
    EXPECT_EQ(touch.State(), 1);
    // A contact that ended for a frame and is seen again begins anew.
    EXPECT_EQ(Life({true, false, true}), (std::vector<int>{2, -1, 2}));
}

TEST(TouchStateTest, DropTouchesForgetsThePlatformAndHasAnyTouchSeesEveryContact) {
    Platform::TestHarness harness;
    TouchState state;
    EXPECT_FALSE(state.HasAnyTouch());
    SceneObject& wall = SceneObject::Create("wall");
    state.AboveLeft.BeginTouching(&wall, false, Vec2());
    // Set by hand because no scan runs in this test.
    state.Below.IsTransport = true;
    state.Update();
    EXPECT_TRUE(state.HasAnyTouch());
    // The platform flag goes at once, but the contact ends with the next Update. In that frame it
    // reports its end and no longer counts as a touch.
    state.DropTouches();
    EXPECT_FALSE(state.Below.IsTransport);
    state.Update();
    EXPECT_TRUE(state.AboveLeft.EndedTouch());
    EXPECT_FALSE(state.HasAnyTouch());
}

TEST_F(SenseTest, StandingOnGroundTheLowerContactsBeginThenContinue) {
    Ground();
    CharacterSense& sense = Walker({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(sense.touchState.Below.BeganTouch());
    EXPECT_TRUE(sense.touchState.BelowLeft.IsTouched());
    // The flag lags by a step: it is still false in the frame in which the contact begins and true
    // in the next one, when the contact continues.
    EXPECT_FALSE(sense.touchState.wasGroundedThisFrame);
    EXPECT_FALSE(sense.touchState.Left.IsTouched());
    EXPECT_NEAR(sense.touchState.Below.point.y, 0.0f, 1e-3f);
    Step();
    EXPECT_EQ(sense.touchState.Below.State(), 1);
    EXPECT_TRUE(sense.touchState.wasGroundedThisFrame);
    // Lifted off: ended for one frame, then none with the object forgotten.
    sense.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Step();
    EXPECT_TRUE(sense.touchState.Below.EndedTouch());
    EXPECT_NE(sense.touchState.Below.gameObject.Get(), nullptr);
    Step();
    EXPECT_EQ(sense.touchState.Below.State(), 0);
    EXPECT_EQ(sense.touchState.Below.gameObject.Get(), nullptr);
}

TEST_F(SenseTest, WithoutCastAllATooCloseFirstRayHidesTheOtherRays) {
    // A low kerb right of the feet: the lowest right ray meets it closer than the threshold;
    // the wall further up would be met by the upper rays.
    Block("Kerb", 0.26f, 0.4f, 0.0f, 0.3f);
    // The walker's side is at x = 0.25. The kerb is 0.01 away, under the threshold of 0.02, while
    // the wall is 0.04 away and would count.
    Block("Wall", 0.29f, 1.0f, 0.3f, 3.0f);
    auto tune = [](CharacterSense& aSense) { aSense.rightThreshold = 0.02f; };
    CharacterSense& hidden = Walker({0.0f, 0.0f, 0.0f}, tune);
    Step(2);
    EXPECT_FALSE(hidden.touchState.Right.IsTouched());
    // Now the rays after the one that came too close are cast as well, and the upper ones meet the
    // wall, which starts at y = 0.3. The kerb still makes no contact at the lower right.
    hidden.castAll = true;
    Step(2);
    EXPECT_TRUE(hidden.touchState.Right.IsTouched());
    EXPECT_TRUE(hidden.touchState.AboveRight.IsTouched()); // the upper half's rays
    EXPECT_FALSE(hidden.touchState.BelowRight.IsTouched());
}

TEST_F(SenseTest, StrongLayersAndTheSideDiagonals) {
    Block("Crate", 0.3f, 1.0f, 0.0f, 0.6f, HeroTesting::kInteractiveLayer); // strong, low: the lower half
    CharacterSense& sense = Walker({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(sense.touchState.Right.IsTouched());
    EXPECT_TRUE(sense.touchState.Right.IsStrong());
    EXPECT_TRUE(sense.touchState.BelowRight.IsTouched());
    EXPECT_TRUE(sense.touchState.BelowRight.IsStrong());
    // The crate ends at y = 0.6, below the rays of the upper half. The plain right contact is set
    // whichever half meets something.
    EXPECT_FALSE(sense.touchState.AboveRight.IsTouched());
}

TEST_F(SenseTest, ATransportUnderfootGivesItsVelocityOtherGroundZero) {
    SceneObject& lift = Lift(-1.0f, 1.0f);
    auto& body = *lift.GetComponent<Platform::Body2DComponent>();
    Block("Floor", 3.0f, 5.0f, -0.5f, 0.0f);
    CharacterSense& sense = Walker({0.0f, 0.0f, 0.0f});
    Step();
    // One step moves the lift by 1.5 × 0.02 = 0.03, so it is still under the walker when the scan
    // runs.
    body.Body().SetVelocity({1.5f, 0.0f});
    Step();
    EXPECT_TRUE(sense.touchState.Below.IsTransport);
    EXPECT_TRUE(sense.touchState.BelowLeft.IsTransport);
    const Vec3 carried = sense.TransportVelocity();
    EXPECT_FLOAT_EQ(carried.x, 1.5f);
    EXPECT_FLOAT_EQ(carried.z, 0.0f);
    // With the check off the next scan gives no velocity, although the lift is still underfoot and
    // moving.
    sense.checkForTransport = false;
    Step();
    EXPECT_FLOAT_EQ(sense.TransportVelocity().x, 0.0f);
    sense.checkForTransport = true;
    // The middle of the fixed floor, which spans 3 to 5. The contact goes on but the transport
    // flag does not, so the flag has to be found anew by the scan.
    sense.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(sense.touchState.Below.IsTouched());
    EXPECT_FALSE(sense.touchState.Below.IsTransport);
    EXPECT_FLOAT_EQ(sense.TransportVelocity().x, 0.0f);
}

TEST_F(SenseTest, AFastFallLengthensTheDownwardRaysByAtMostTheLimit) {
    Ground();
    // Feet 1.0 above the ground: the rays reach 0.1 below the feet at rest, 0.85 with the full extension.
    CharacterSense& sense = Walker({0.0f, 1.0f, 0.0f});
    auto& body = *sense.GetComponent<Platform::Body2DComponent>();
    Step();
    body.Body().SetVelocity({0.0f, -1000.0f});
    sense.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // Scanned directly instead of stepping, because at this speed a single step of 0.02 s could
    // carry the body 20 units down.
    sense.Scan();
    EXPECT_FALSE(sense.touchState.Below.IsTouched()) << "the extension is capped at 0.75";
    // The rays reach 0.1 + 0.75 = 0.85 below the feet, which falls short of ground 1.0 away but
    // meets it from 0.8.
    sense.GetTransform().SetPosition({0.0f, 0.8f, 0.0f});
    sense.Scan();
    EXPECT_TRUE(sense.touchState.Below.IsTouched());
}

TEST_F(SenseTest, RayCountsOfOneCastFromTheCornerAndZeroCastNone) {
    Ground();
    CharacterSense& one = Walker({0.0f, 0.0f, 0.0f}, [](CharacterSense& aSense) { aSense.totalHorizontalRays = 1; });
    CharacterSense& none = Walker({3.0f, 0.0f, 0.0f}, [](CharacterSense& aSense) { aSense.totalHorizontalRays = 0; });
    Step();
    EXPECT_TRUE(one.touchState.Below.IsTouched());
    // With one ray there is no spacing to spread over the width, so it starts at the left edge, 0
    // - 0.25, and not in the middle.
    EXPECT_NEAR(one.touchState.Below.point.x, -0.25f, 1e-4f); // the bottom-left corner
    EXPECT_FALSE(none.touchState.Below.IsTouched());
}

TEST_F(SenseTest, AttackSenseKeepsItsFirstObstacleUntilThatOneLeaves) {
    SceneObject& zone = SceneObject::Create("Zone");
    zone.SetActive(false);
    zone.AddComponent<Platform::BoxCollider2DComponent>().SetSize({2.0f, 2.0f}).SetTrigger(true);
    auto& sense = zone.AddComponent<AttackSense>();
    sense.collideMask.Add(HeroTesting::kPlayerLayer);
    zone.SetActive(true);
    auto mover = [](const char* aName, float aX, int aLayer) -> SceneObject& {
        // Movers start at y = 5, clear of the zone, which reaches from -1 to 1. A test then brings
        // them in one at a time, so the order of entry is certain.
        SceneObject& object = SceneObject::Create(aName);
        object.SetLayer(aLayer);
        object.GetTransform().SetPosition({aX, 5.0f, 0.0f});
        object.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Kinematic;
        object.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.2f, 0.2f});
        return object;
    };
    SceneObject& stone = mover("stone", 0.5f, HeroTesting::kGroundLayer); // outside the mask
    SceneObject& first = mover("first", -0.5f, HeroTesting::kPlayerLayer);
    SceneObject& second = mover("second", 0.5f, HeroTesting::kPlayerLayer);
    Step();
    stone.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(sense.HasObstacle);
    first.GetTransform().SetPosition({-0.5f, 0.0f, 0.0f});
    Step(2);
    // The stone is still in the zone at this very spot. Both bodies are kinematic, so they overlap
    // without pushing each other out.
    second.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Step(2);
    ASSERT_TRUE(sense.HasObstacle);
    EXPECT_EQ(sense.Obstacle.Get(), &first);
    // The first body is at -0.5, left of the zone's middle. The second is at 0.5, so this would be
    // false if the latest entry had replaced the first.
    EXPECT_TRUE(sense.IsLeftDir());
    second.GetTransform().SetPosition({0.5f, 5.0f, 0.0f});
    Step(2);
    EXPECT_EQ(sense.Obstacle.Get(), &first);
    // By now the second body has left too, so nothing within the mask remains and the obstacle is
    // cleared.
    first.GetTransform().SetPosition({-0.5f, 5.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(sense.HasObstacle);
    EXPECT_EQ(sense.Obstacle.Get(), nullptr);
}

TEST_F(SenseTest, KickTriggerPushesABodyAwayFromItsCentre) {
    // Without gravity the rock's vertical velocity can come from the kick alone.
    Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
    SceneObject& kicker = SceneObject::Create("Kicker");
    kicker.SetActive(false);
    kicker.AddComponent<Platform::BoxCollider2DComponent>().SetSize({2.0f, 2.0f}).SetTrigger(true);
    auto& kick = kicker.AddComponent<KickTrigger>();
    kick.collideMask.Add(HeroTesting::kGroundLayer);
    // The pair sets the strength and not a direction: the rock is expected to move at 2 along x
    // and 0 along y, although both numbers are 2.
    kick.kickForce = {2.0f, 2.0f};
    kick.torqueForce = {0.0f, 0.0f};
    kicker.SetActive(true);
    SceneObject& rock = SceneObject::Create("rock");
    rock.SetLayer(HeroTesting::kGroundLayer);
    rock.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    auto& body = rock.AddComponent<Platform::Body2DComponent>();
    rock.AddComponent<Platform::CircleCollider2DComponent>().radius = 0.1f;
    Step();
    // Jumps from outside the box, whose right side is at 1, to a point right of its centre, so the
    // push goes towards +x.
    rock.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Step(2);
    EXPECT_NEAR(body.Body().Velocity().x, 2.0f, 0.05f); // impulse 2 × mass along +x
    EXPECT_NEAR(body.Body().Velocity().y, 0.0f, 0.05f);
}
