/*
 * Tests two kinds of object that react to a call: wires, which pass a signal along their segments
 * and then run an action list, and joints, which hold bodies together until a call cuts them. The
 * wire fixture builds a wire from a segment template and records its ticks and the call that
 * arrives at the end. The joint fixture places a hook and a bridge, steps once, and then has a
 * helper make two joints between them. Tests of warnings listen to the log sink and remove their
 * listener before checking what it caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/log/K.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractiveJoint.h"
#include "game/level/InteractiveWire.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/level/LevelObjectsFixture.h"

namespace {

using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;
using namespace Vexmire;

// Wire() sets _probe and subscribes _ticks, so a test must call it before reading either. A second
// call would replace the probe and go on adding to the same ticks.
class WireTest : public LevelTest::LevelObjectsTest {
protected:
    // A wire of aCount segments of 0.5 (a colour animation each), whose list calls a probe.
    InteractiveWire& Wire(int aCount) {
        auto root = SceneObject::CreateDetached("WireLink");
        auto& renderer = root->AddComponent<Platform::SpriteRenderer>();
        renderer.SetSprite(std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{0.0f, 0.0f, 4.0f, 50.0f}));
        ColorAnimationItem light; // lit: a long fade to yellow
        light.target = &renderer;
        light.state = AnimationStateKind::Show;
        light.to = {1.0f, 1.0f, 0.0f, 1.0f};
        // The fade must outlast the signal's whole run, which takes about 1 s. Lit() asks whether
        // the animation is still running, so with a short fade a lit segment would soon count as
        // dark again.
        light.duration = 10.0f;
        root->AddComponent<ColorAnimation>().animations.push_back(light);
        auto prefab = std::make_shared<Platform::Template>(std::move(root));
        _probe = &AddProbe("Relay");
        SceneObject& object = SceneObject::Create("Wire");
        object.AddComponent<ActionList>().list.push_back(Item(_probe, 0.0f));
        auto& wire = object.AddComponent<InteractiveWire>();
        wire.isActive = true;
        wire.segmentsPrefabs = {prefab};
        // The length follows from the segment size: seven segments of 0.5 need nodes 3.5 apart.
        wire.nodes = {{0, 0, 0}, {0.5f * static_cast<float>(aCount), 0, 0}};
        wire.UpdateRope();
        wire.EventTick.Add([this](int aIndex) { _ticks.push_back(aIndex); });
        _harness.Step();
        return wire;
    }
    static bool Lit(const InteractiveWire& aWire, size_t aIndex) {
        return aWire.segments[aIndex].Get()->GetComponent<ColorAnimation>()->IsAnimate();
    }

    LevelTest::Probe* _probe = nullptr;
    std::vector<int> _ticks;
};

TEST_F(WireTest, SevenSegmentsLightOnePerDurationTickEveryThirdAndThenRunTheList) {
    InteractiveWire& wire = Wire(7);
    ASSERT_EQ(wire.segments.size(), 7u);
    EXPECT_TRUE(wire.segments.back().Get()->isLast);
    EXPECT_FALSE(wire.segments.front().Get()->isLast);
    EXPECT_EQ(wire.GetSceneObject().Children()[3]->GetName(), "Segment_3");
    EXPECT_EQ(wire.GetSceneObject().Children()[0]->GetComponent<Platform::Body2DComponent>(), nullptr);

    const double start = Now();
    ASSERT_TRUE(wire.CallAction(&_probe->GetSceneObject(), "Default", ""));
    // The call only accepts the signal; the first segment lights on the next frame.
    EXPECT_FALSE(Lit(wire, 0));
    _harness.Step();
    EXPECT_TRUE(Lit(wire, 0));
    EXPECT_FALSE(Lit(wire, 1));
    EXPECT_FALSE(wire.CallAction(nullptr, "Default", "")); // one signal at a time
    EXPECT_TRUE(wire.IsAnimate());
    double lastLit = 0.0;
    _harness.StepUntil([&] {
        // The predicate also notes when the last segment was first seen lit, with 0.0 meaning not
        // yet. Its result is not checked here, because the count of calls below fails if the wait
        // runs out.
        if (Lit(wire, 6) && lastLit == 0.0)
            lastLit = Now() - start;
        return !_probe->calls.empty();
    });
    // Segment 0 lights at the start, so segment 6 comes six intervals later: 0.9 s, or 0.15 s for
    // each.
    EXPECT_NEAR(lastLit, 0.9, 0.05);
    ASSERT_EQ(_probe->calls.size(), 1u);
    // The probe's own object was passed as caller, yet the list receives the wire: the wire puts
    // itself in place of whoever called it.
    EXPECT_EQ(_probe->calls[0].caller, "Wire");
    // Indexes divisible by three tick, beginning with 0, so seven segments give three ticks.
    EXPECT_EQ(_ticks, (std::vector<int>{0, 3, 6}));
    EXPECT_FALSE(wire.IsAnimate());
    EXPECT_TRUE(wire.isActive); // not a one-time wire: it may run again
    EXPECT_TRUE(wire.CallAction(nullptr, "Default", ""));
}

TEST_F(WireTest, AOneTimeWireSwitchesOffAtTheEndAndAWireWithoutSegmentsFinishesAtOnce) {
    InteractiveWire& once = Wire(3);
    once.isOnce = true;
    ASSERT_TRUE(once.CallAction(nullptr, "Default", ""));
    // Three segments need two intervals of 0.15 s, so 1 s leaves ample time for the wire to reach
    // its end and switch off.
    Advance(1.0);
    EXPECT_FALSE(once.isActive);
    EXPECT_FALSE(once.CallAction(nullptr, "Default", ""));

    SceneObject& object = SceneObject::Create("Bare Wire");
    // This wire has neither segments nor an action list. The call is still accepted, and the wire
    // must not stay busy waiting for a segment that will never light.
    auto& bare = object.AddComponent<InteractiveWire>();
    bare.isActive = true;
    ASSERT_TRUE(bare.CallAction(nullptr, "Default", ""));
    _harness.Step();
    EXPECT_FALSE(bare.IsAnimate());
}

TEST_F(WireTest, WithoutTemplatesTheWireBuilderWarnsAsTheRopeDoes) {
    // The verbosity is static and would carry over into later tests, so the old value is kept and
    // put back below.
    const auto editor = Kelmont::K::editorVerbosity;
    Kelmont::K::editorVerbosity = ::Verbosity::Verbose;
    std::vector<std::string> lines;
    const int id = Platform::LogSink::AddListener([&lines](const Platform::LogEntry& aEntry) { lines.push_back(aEntry.text); });
    auto& wire = SceneObject::Create("Wire").AddComponent<InteractiveWire>();
    wire.UpdateRope();
    // The listener holds a reference to the local `lines`, so it has to go before the test
    // returns. It is removed ahead of the ASSERT, which leaves the function at once when it fails.
    Platform::LogSink::RemoveListener(id);
    Kelmont::K::editorVerbosity = editor;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Rope Segments Prefabs is Empty"), std::string::npos);
    // The message names the rope and not the wire, since the wire reports this case just as the
    // rope does.
    EXPECT_NE(lines[0].find("PhysicRope"), std::string::npos);
    EXPECT_TRUE(wire.segments.empty());
}

// A static hook holds a bridge by two welds beside one relay.
class JointTest : public LevelTest::LevelObjectsTest {
protected:
    SceneObject& Body(const std::string& aName, Vec2 aAt, Vec2 aSize, Platform::BodyType2D aType) {
        SceneObject& object = SceneObject::Create(aName);
        object.SetActive(false); // the body is made from its fields when the object switches on
        object.GetTransform().SetPosition({aAt.x, aAt.y, 0.0f});
        object.AddComponent<Platform::Body2DComponent>().bodyType = aType;
        object.AddComponent<Platform::BoxCollider2DComponent>().SetSize(aSize);
        object.SetActive(true);
        return object;
    }
    // Sets up hook and bridge, lets a step pass, and then makes both joints through the helper.
    // The hook spans x from -2.25 to -1.75 and the bridge starts at -1.5, so they don't touch and
    // the joints alone hold the bridge.
    void Build() {
        SceneObject& hook = Body("Hook", {-2.0f, 0.0f}, {0.5f, 0.5f}, Platform::BodyType2D::Static);
        hook.AddComponent<Platform::SpriteRenderer>();
        // Without a port on the hook no joint would be made; Create would just warn, as the last
        // test shows.
        hook.AddComponent<InteractiveJointPort>();
        _bridge = &Body("Bridge", {0.0f, 0.0f}, {3.0f, 0.3f}, Platform::BodyType2D::Dynamic);
        _harness.Step();
        SceneObject& helper = SceneObject::Create("Joints");
        // The relay is a child of the object that carries the helper, and the helper makes the
        // joints found below it.
        _relayObject = &SceneObject::Create("Relay", &helper.GetTransform());
        _relayObject->GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
        _relay = &_relayObject->AddComponent<InteractiveBehaviour>();
        _relay->isActive = true;
        _first = &_relayObject->AddComponent<InteractiveJoint>();
        // Seen from the relay at x -2 this is x -1.2, inside the bridge. The second joint aims 0.1
        // higher, still within the bridge's half height of 0.15.
        _first->jointTarget = {0.8f, 0.0f};
        _first->useLimits = true; // welded: the bridge stays level
        _first->connectionMask = Platform::LayerMask::Everything();
        _second = &_relayObject->AddComponent<InteractiveJoint>();
        _second->jointTarget = {0.8f, 0.1f};
        _second->useLimits = true;
        _second->connectionMask = Platform::LayerMask::Everything();
        helper.AddComponent<InteractiveJointHelper>().UpdateJoints();
        _harness.Step();
    }

    SceneObject* _bridge = nullptr;
    SceneObject* _relayObject = nullptr;
    InteractiveBehaviour* _relay = nullptr;
    InteractiveJoint* _first = nullptr;
    InteractiveJoint* _second = nullptr;
};

TEST_F(JointTest, OneRelayCallCutsBothJointsAndTheBridgeFalls) {
    Build();
    ASSERT_NE(_first->jointRef.Get(), nullptr);
    ASSERT_NE(_second->jointRef.Get(), nullptr);
    EXPECT_EQ(_first->jointRef.Get()->connectedBody.Get(), _bridge->GetComponent<Platform::Body2DComponent>());
    // Halfway between x -2 and x -1.2 is -1.6, which is 0.4 from the hook's centre.
    EXPECT_NEAR(_first->jointRef.Get()->anchor.x, 0.4f, 1e-4f); // the midpoint, from the hook
    EXPECT_NE(dynamic_cast<Platform::FixedJoint2DComponent*>(_first->jointRef.Get()), nullptr);
    // Cutting clears jointRef but leaves the component in place, so a pointer is kept to look at
    // it afterwards.
    Platform::Joint2DComponent* firstJoint = _first->jointRef.Get();
    ASSERT_NE(firstJoint->TryJoint(), nullptr);
    Advance(0.5);
    const float held = _bridge->GetTransform().Position().y;
    EXPECT_GT(held, -0.2f); // hangs on its joint

    // The relay and both joints sit on one object, so this single call reaches them both.
    ASSERT_TRUE(_relay->CallAction(nullptr, "Default", ""));
    EXPECT_EQ(_first->jointRef.Get(), nullptr);
    EXPECT_EQ(_second->jointRef.Get(), nullptr);
    EXPECT_FALSE(firstJoint->IsEnabled());
    EXPECT_EQ(firstJoint->connectedBody.Get(), nullptr);
    Advance(0.5);
    // Measured from the height the bridge hung at, not from 0, so a slight sag before the cut
    // doesn't count as falling.
    EXPECT_LT(_bridge->GetTransform().Position().y, held - 0.5f);
    EXPECT_TRUE(_relay->CallAction(nullptr, "Default", "")); // nothing left to cut
}

// With the bridge inactive the call still returns true, but nothing is cut: the joint stays
// enabled and keeps its connected body and its reference. A true result therefore doesn't prove
// that a joint was cut.
TEST_F(JointTest, AJointWhoseBodyWasSwitchedOffStaysAsItIs) {
    Build();
    _bridge->SetActive(false);
    ASSERT_TRUE(_first->CallAction(nullptr, "Default", ""));
    ASSERT_NE(_first->jointRef.Get(), nullptr);
    EXPECT_TRUE(_first->jointRef.Get()->IsEnabled());
    EXPECT_NE(_first->jointRef.Get()->connectedBody.Get(), nullptr);
}

TEST_F(JointTest, APortsSpriteSwitchesEverySpriteBelowItInTheSameFrame) {
    SceneObject& port = SceneObject::Create("Port");
    auto& own = port.AddComponent<Platform::SpriteRenderer>();
    port.AddComponent<InteractiveJointPort>();
    auto& connector = SceneObject::Create("Connector", &port.GetTransform()).AddComponent<Platform::SpriteRenderer>();
    // Placed two levels below the port, so a port that switched its direct children alone would
    // fail here.
    auto& deeper = SceneObject::Create("Bolt", &connector.GetTransform()).AddComponent<Platform::SpriteRenderer>();
    _harness.Step();
    EXPECT_TRUE(connector.IsEnabled());
    // The test touches the port's own sprite and nothing else; a single step must carry the change
    // down, both off and on.
    own.SetEnabled(false);
    _harness.Step();
    EXPECT_FALSE(connector.IsEnabled());
    EXPECT_FALSE(deeper.IsEnabled());
    own.SetEnabled(true);
    _harness.Step();
    EXPECT_TRUE(deeper.IsEnabled());
}

TEST_F(JointTest, AJointNeverMadeWarnsWhenItWakes) {
    std::vector<std::string> lines;
    // Listening starts before the component is added, because the warning is given while
    // AddComponent runs on the active object.
    const int id = Platform::LogSink::AddListener([&lines](const Platform::LogEntry& aEntry) { lines.push_back(aEntry.text); });
    SceneObject::Create("Hook").AddComponent<InteractiveJoint>();
    Platform::LogSink::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Joint Hook is not created!"), std::string::npos);
    EXPECT_NE(lines[0].find("InteractiveJoint"), std::string::npos);
}

TEST_F(JointTest, ACreateWithoutAPortWarnsAndMakesNothing) {
    Body("Rock", {0.0f, 0.0f}, {1.0f, 1.0f}, Platform::BodyType2D::Static);
    _harness.Step();
    std::vector<std::string> lines;
    // Added before the listener, since an unmade joint already warns on waking. That line would
    // otherwise spoil the count of one below.
    auto& joint = SceneObject::Create("Tie").AddComponent<InteractiveJoint>();
    joint.connectionMask = Platform::LayerMask::Everything();
    const int id = Platform::LogSink::AddListener([&lines](const Platform::LogEntry& aEntry) { lines.push_back(aEntry.text); });
    // The tie and the rock are both at the origin and the mask accepts every layer, so the rock is
    // found. It has no port, so the reference stays empty.
    joint.Create();
    Platform::LogSink::RemoveListener(id);
    EXPECT_EQ(joint.jointRef.Get(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Object `Rock` has no JointPort component!"), std::string::npos);
}

} // namespace
