/*
 * Checks how ropes are laid out, jointed, sorted, broken and simulated. A test sets up a rope's
 * fields, has it build, and then reads the segments back as the children of the rope's object, in
 * order along the rope. The break tests hang such a rope, record the effects its segments play,
 * and count the calls its ActionList makes to a probe; those calls are read only after some frames
 * have run. The CustomRope tests call OnWake and Step by hand, so their simulation doesn't depend
 * on the frame clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/effects/KelEffectSpawner.h"
#include "framework/log/K.h"
#include "game/level/ActionList.h"
#include "game/level/CurveRope.h"
#include "game/level/PhysicRope.h"
#include "game/level/RopeLayout.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/level/LevelObjectsFixture.h"

namespace {

using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;
using namespace Vexmire;

// A segment template: a sprite aHeight tall (100 pixels a unit), optionally with the rope
// segment's effect spawner.
std::shared_ptr<Platform::Template> SegmentTemplate(const std::string& aName, float aHeight, bool aEffects = false) {
    auto root = SceneObject::CreateDetached(aName);
    auto& renderer = root->AddComponent<Platform::SpriteRenderer>();
    renderer.SetSprite(std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{0.0f, 0.0f, 10.0f, aHeight * 100.0f}));
    if (aEffects) {
        Kelmont::KelEffectSpawner::Settings entry;
        entry.name = "rope_break";
        root->AddComponent<Kelmont::KelEffectSpawner>().effects.push_back(entry);
    }
    return std::make_shared<Platform::Template>(std::move(root));
}

// Every log line written while it lives.
class LogLines {
public:
    // The listener captures `this`, so the object has to stay where it was made until the
    // destructor removes the listener.
    LogLines() {
        _id = Platform::LogSink::AddListener([this](const Platform::LogEntry& aEntry) { lines.push_back(aEntry.text); });
    }
    ~LogLines() { Platform::LogSink::RemoveListener(_id); }
    // Counts the lines that contain aPart, so a line that repeats it still counts once.
    [[nodiscard]] int Count(const std::string& aPart) const {
        int count = 0;
        for (const auto& line : lines)
            count += line.find(aPart) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;

private:
    int _id = 0;
};

class RopesTest : public LevelTest::LevelObjectsTest {
protected:
    // Only configures the rope: no segment exists until the test calls UpdateRope, which leaves
    // room to change limits, sorting or hanging first. With the default aSegment, one unit of rope
    // takes two segments.
    PhysicRope& Rope(std::vector<Vec3> aNodes, float aSegment = 0.5f) {
        SceneObject& object = SceneObject::Create("Rope");
        object.AddComponent<ActionList>(); // found when the rope wakes
        auto& rope = object.AddComponent<PhysicRope>();
        rope.segmentsPrefabs = {SegmentTemplate("Link", aSegment, true)};
        rope.nodes = std::move(aNodes);
        return rope;
    }
    // The order is that of the children, so index i is `Segment_i`. The break tests take these
    // pointers before breaking anything and go on using them afterwards, since a broken segment
    // stays alive and only loses its links.
    static std::vector<PhysicRopeSegment*> Segments(const PhysicRope& aRope) {
        std::vector<PhysicRopeSegment*> result;
        for (const auto& child : aRope.GetSceneObject().Children())
            result.push_back(child->GetComponent<PhysicRopeSegment>());
        return result;
    }
};

TEST_F(RopesTest, ASpanShorterThanHalfASegmentGetsNoSegmentAndEachSegmentNeedsItsCentreInside) {
    Platform::Random random(1);
    // Segments of 0.5 have their centres at 0.25, 0.75 and 1.25 along the span, and a centre must
    // lie strictly before the span's end. So 0.25 gives none, 0.3 gives one, 1.2 still gives two
    // because 1.25 lies beyond it, and 1.3 gives three.
    struct Case {
        float span;
        size_t segments;
    } cases[] = {{0.2f, 0}, {0.25f, 0}, {0.3f, 1}, {1.0f, 2}, {1.2f, 2}, {1.3f, 3}};
    for (const Case& c : cases) {
        const auto laid =
            RopeLayout::AlongPolyline({{0, 0, 0}, {c.span, 0, 0}}, {0.5f}, SegmentSelectionMode::RoundRobin, random, true, -90.0f);
        EXPECT_EQ(laid.size(), c.segments) << "span " << c.span;
    }
    // The same rule seen through the component: a span of 0.2 leaves the rope without children.
    PhysicRope& rope = Rope({{0, 0, 0}, {0.2f, 0, 0}});
    rope.UpdateRope();
    EXPECT_TRUE(rope.GetSceneObject().Children().empty());
}

TEST_F(RopesTest, ARightAngleGivesTheSecondSpansFirstJointARestOfNinetyAndLimitsEitherSide) {
    // The first span points down, at -90 degrees. Turning right to 0 is a change of +90; turning
    // left to 180 is a change of 270, which has to come out as -90. The second case would catch a
    // missing wrap.
    struct Case {
        Vec3 corner;
        Vec3 end;
        float rest;
    } cases[] = {{{0, -1, 0}, {1, -1, 0}, 90.0f}, {{0, -1, 0}, {-1, -1, 0}, -90.0f}};
    for (const Case& c : cases) {
        PhysicRope& rope = Rope({{0, 0, 0}, c.corner, c.end});
        rope.bendLimit = 30;
        rope.UpdateRope();
        const auto& children = rope.GetSceneObject().Children();
        ASSERT_EQ(children.size(), 4u);
        // Segment_2 opens the second span; Segment_1 is inside the first.
        auto* opening = children[2]->GetComponent<Platform::HingeJoint2DComponent>();
        auto* inner = children[1]->GetComponent<Platform::HingeJoint2DComponent>();
        ASSERT_NE(opening, nullptr);
        ASSERT_NE(inner, nullptr);
        EXPECT_TRUE(opening->useLimits);
        // The limits lie around the rest angle, not around zero: with a bendLimit of 30 the right
        // turn allows 60 to 120 and the left turn -120 to -60. A joint inside a straight span
        // rests at 0 and allows -30 to 30.
        EXPECT_NEAR(opening->lowerAngle, c.rest - 30.0f, 1e-3f);
        EXPECT_NEAR(opening->upperAngle, c.rest + 30.0f, 1e-3f);
        EXPECT_NEAR(inner->lowerAngle, -30.0f, 1e-3f);
        EXPECT_NEAR(inner->upperAngle, 30.0f, 1e-3f);
        // Each joint sits on the later segment and connects back to the one before. A segment's
        // local y runs along the rope, so its start at -0.25 meets the previous segment's end at
        // 0.25, half of the 0.5 length each.
        EXPECT_EQ(opening->connectedBody.Get(), children[1]->GetComponent<Platform::Body2DComponent>());
        EXPECT_NEAR(opening->anchor.y, -0.25f, 1e-4f);
        EXPECT_NEAR(opening->connectedAnchor.y, 0.25f, 1e-4f);
        // UpdateRope alone gives the first segment no joint, as nothing comes before it; hanging
        // it takes UpdateEndsJoints as well.
        EXPECT_EQ(children[0]->GetComponent<Platform::HingeJoint2DComponent>(), nullptr);
        EXPECT_EQ(children[2]->GetName(), "Segment_2");
        // The first span points down: its segments turn by its angle - 90.
        EXPECT_NEAR(children[0]->GetTransform().LocalPosition().y, -0.25f, 1e-4f);
        Platform::SceneObject::Create("next"); // a fresh rope each case
        rope.GetSceneObject().SetActive(false);
    }
}

TEST_F(RopesTest, TheFourSortModesOrderTheSegmentsOfBothBuilders) {
    // The physics rope counts its segments from 0 and the curve rope from 1. In the alternating
    // modes this swaps the pattern: index 0 gets 11 and index 1 gets 12, so the curve starts with
    // 12. In the ascending and descending modes both ropes start one step from the offset, at 11
    // or 9.
    struct Case {
        SegmentSortMode mode;
        std::vector<int> physic; // indexes 0..3, offset 10
        std::vector<int> curve;  // indexes 1..4, offset 10
    } cases[] = {
        {SegmentSortMode::RoundRobin, {11, 12, 11, 12}, {12, 11, 12, 11}},
        {SegmentSortMode::RoundRobinInv, {12, 11, 12, 11}, {11, 12, 11, 12}},
        {SegmentSortMode::Ascending, {11, 12, 13, 14}, {11, 12, 13, 14}},
        {SegmentSortMode::Descending, {9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        PhysicRope& rope = Rope({{0, 0, 0}, {2, 0, 0}});
        rope.enableSorting = true;
        rope.sortOffset = 10;
        rope.sortMode = c.mode;
        rope.UpdateRope();
        SceneObject& curveObject = SceneObject::Create("Curve");
        auto& curve = curveObject.AddComponent<CurveRope>();
        curve.segments = {SegmentTemplate("Link", 0.5f)};
        curve.enableSorting = true;
        curve.sortOffset = 10;
        curve.segmentsSortMode = c.mode;
        // A straight curve 2 units long takes four segments of 0.5, as many as the physics rope
        // beside it.
        curve.curve = {{0, 0}, {0, -2}};
        curve.UpdateRope();
        std::vector<int> physic;
        for (const auto& child : rope.GetSceneObject().Children())
            physic.push_back(child->GetComponent<Platform::SpriteRenderer>()->sortingOrder);
        std::vector<int> curved;
        for (const auto& child : curveObject.Children())
            curved.push_back(child->GetComponent<Platform::SpriteRenderer>()->sortingOrder);
        EXPECT_EQ(physic, c.physic) << static_cast<int>(c.mode);
        EXPECT_EQ(curved, c.curve) << static_cast<int>(c.mode);
        ASSERT_FALSE(curveObject.Children().empty());
        EXPECT_EQ(curveObject.Children().front()->GetName(), "Segment_1");
        rope.GetSceneObject().SetActive(false);
        curveObject.SetActive(false);
    }
}

TEST_F(RopesTest, TheBezierCurveHasTwentyOnePointsEndingOnTheLastKeyPoint) {
    const std::vector<Vec2> keys{{-0.5f, 0.0f}, {-0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 0.3f}};
    const auto curve = CurveRope::GetBezierCurve(keys);
    ASSERT_EQ(curve.size(), 21u);
    EXPECT_EQ(curve.front().x, keys.front().x);
    EXPECT_EQ(curve.front().y, keys.front().y);
    // Compared exactly: the last sample has to be the key point itself, not a value close to it
    // left by summing steps.
    EXPECT_EQ(curve.back().x, 0.5f);
    EXPECT_EQ(curve.back().y, 0.3f);
    // t = 0.5 of a cubic: (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_NEAR(curve[10].x, 0.0f, 1e-5f);
    // Comes to -5.7 / 8 = -0.7125. Index 10 is the middle of the 21 points, so it stands for t =
    // 0.5.
    EXPECT_NEAR(curve[10].y, (0.0f - 3.0f - 3.0f + 0.3f) / 8.0f, 1e-5f);
    EXPECT_TRUE(CurveRope::GetBezierCurve({}).empty());
    // ResetCurve samples its loop and lays segments from "Segment_1".
    SceneObject& object = SceneObject::Create("Curve");
    auto& rope = object.AddComponent<CurveRope>();
    rope.segments = {SegmentTemplate("Link", 0.25f)};
    rope.ResetCurve();
    EXPECT_EQ(rope.curve.size(), 21u);
    ASSERT_GE(object.Children().size(), 5u);
    EXPECT_EQ(object.Children()[0]->GetName(), "Segment_1");
}

TEST_F(RopesTest, WithoutTemplatesTheBuilderWarnsAndBuildsNothing) {
    // The verbosity is shared by the whole program, so it is put back before the first ASSERT that
    // could leave the test early.
    const auto editor = Kelmont::K::editorVerbosity;
    Kelmont::K::editorVerbosity = ::Verbosity::Verbose;
    LogLines log;
    PhysicRope& rope = Rope({{0, 0, 0}, {0, -2, 0}});
    rope.UpdateRope();
    EXPECT_EQ(rope.GetSceneObject().Children().size(), 4u);
    rope.segmentsPrefabs.clear();
    // A rebuild drops the old segments before it finds that it has no templates, so the four links
    // from the first build must be gone too.
    rope.UpdateRope();
    Kelmont::K::editorVerbosity = editor;
    EXPECT_TRUE(rope.GetSceneObject().Children().empty());
    EXPECT_TRUE(rope.Segments().empty());
    // The capture started before the first build, so a count of one also shows that the build with
    // templates gave no warning.
    ASSERT_EQ(log.Count("Rope Segments Prefabs is Empty"), 1);
    EXPECT_EQ(log.Count("PhysicRope"), 1);
}

// A rope of four links hung at its first end, whose list calls a probe.
class RopeBreakTest : public RopesTest {
protected:
    // The order matters: the segments must exist before their ends can be jointed, and a frame
    // runs before the listeners are attached. A later UpdateRope would replace the segments and
    // lose those listeners. Each effect is noted in _played as the segment's name and the effect's
    // name, in the order played.
    PhysicRope& HungRope(bool aEffect) {
        PhysicRope& rope = Rope({{0, 0, 0}, {0, -2, 0}});
        rope.hangFirstSegment = true;
        rope.playBreakEffect = aEffect;
        rope.effectName = "rope_break";
        _probe = &AddProbe("Probe");
        auto& list = *rope.GetComponent<ActionList>();
        list.list.push_back(Item(_probe, 0.0f));
        rope.UpdateRope();
        rope.UpdateEndsJoints();
        _harness.Step();
        for (PhysicRopeSegment* segment : Segments(rope)) {
            segment->GetComponent<Kelmont::KelEffectSpawner>()->EventEffectPlayed.Add(
                [this, segment](const std::string& aName, const Vec3&) { _played.push_back(segment->GetName() + " " + aName); });
        }
        return rope;
    }

    LevelTest::Probe* _probe = nullptr;
    std::vector<std::string> _played;
};

// Breaking segment 2 leaves 0 and 1 hanging and lets 3 fall. The effect plays on segment 1, the
// neighbour still joined to the hung end, and not on segment 3.
TEST_F(RopeBreakTest, ABreakShowsOnTheSideStillHungAndRunsTheListOnlyOnce) {
    PhysicRope& rope = HungRope(true);
    const auto segments = Segments(rope);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_TRUE(segments[0]->isFirst);
    EXPECT_FALSE(segments[3]->isLast);
    EXPECT_NE(segments[0]->GetComponent<Platform::HingeJoint2DComponent>(), nullptr); // the hang joint
    EXPECT_FALSE(rope.connectedFirstSegment);

    rope.BreakRope(*segments[2]);
    EXPECT_EQ(_played, std::vector<std::string>{"Segment_1 rope_break"});
    // The broken segment loses both links and its neighbours lose theirs to it, so neither
    // remaining part can reach the other through it.
    EXPECT_EQ(segments[1]->next.Get(), nullptr);
    EXPECT_EQ(segments[3]->prev.Get(), nullptr);
    EXPECT_EQ(segments[2]->prev.Get(), nullptr);
    EXPECT_EQ(segments[2]->next.Get(), nullptr);
    // Six frames, enough for the list's call with no delay to reach the probe.
    Advance(0.1);
    EXPECT_EQ(_probe->calls.size(), 1u);
    EXPECT_TRUE(rope.IsBroken());

    // The second break plays its effect on segment 0, but the list has already run for this rope
    // and doesn't run again.
    rope.BreakRope(*segments[1]); // still hangs through segment 0
    Advance(0.1);
    EXPECT_EQ(_played, (std::vector<std::string>{"Segment_1 rope_break", "Segment_0 rope_break"}));
    EXPECT_EQ(_probe->calls.size(), 1u);
}

// With segment 0 cut, nothing is joined to the hung end any more. Segment 3 still has segment 2
// before it, yet its break is silent because that neighbour no longer hangs. The list still runs,
// so it doesn't depend on an effect having played.
TEST_F(RopeBreakTest, AnEndSegmentOrOneCutOffPlaysNothingOnItsEmptySide) {
    PhysicRope& rope = HungRope(true);
    const auto segments = Segments(rope);
    rope.BreakRope(*segments[0]); // the hung end itself: no neighbour before it
    EXPECT_TRUE(_played.empty());
    rope.BreakRope(*segments[0]); // already cut off on both sides
    rope.BreakRope(*segments[3]); // the free end: nothing hangs after it, and it no longer hangs before
    EXPECT_TRUE(_played.empty());
    Advance(0.1);
    EXPECT_EQ(_probe->calls.size(), 1u);
}

TEST_F(RopeBreakTest, WithoutTheBreakEffectItBreaksSilentlyAndStillRunsItsListOnce) {
    PhysicRope& rope = HungRope(false);
    const auto segments = Segments(rope);
    rope.BreakRope(*segments[2]);
    rope.BreakRope(*segments[1]);
    Advance(0.1);
    EXPECT_TRUE(_played.empty());
    EXPECT_EQ(_probe->calls.size(), 1u);
    // The list is called in the name of the rope's object, not of the segment that broke.
    EXPECT_EQ(_probe->calls[0].caller, "Rope");
}

class CustomRopeTest : public RopesTest {};

// The chain must come to rest hanging straight down below its object, with each link at its set
// length and the bones following the points.
TEST_F(CustomRopeTest, AStillRopeSettlesWithItsLinksApartPulledDown) {
    SceneObject& object = SceneObject::Create("Tail");
    object.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    auto& rope = object.AddComponent<CustomRope>();
    rope.count = 5;
    rope.length = 0.4f;
    rope.weight = 1.0f;
    std::vector<SceneObject*> bones;
    for (int i = 0; i < 5; ++i) {
        bones.push_back(&SceneObject::Create("Bone" + std::to_string(i)));
        bones.back()->GetTransform().SetPosition({0.0f, 0.0f, 0.5f});
        rope.bones.emplace_back(&bones.back()->GetTransform());
    }
    // Called after count and the bones are set, because it makes the points: five here.
    rope.OnWake();
    ASSERT_EQ(rope.Points().size(), 5u);
    // The points start far away from the object at (1, 2), so the 2000 steps, about 33 seconds,
    // have to pull the chain together as well as let it come to rest.
    EXPECT_EQ(rope.Points()[3].x, 60.0f);
    EXPECT_EQ(rope.Points()[3].y, 200.0f);
    for (int i = 0; i < 2000; ++i)
        rope.Step(1.0f / 60.0f);
    for (size_t i = 1; i < 5; ++i) {
        const auto& p = rope.Points()[i - 1];
        const auto& q = rope.Points()[i];
        EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 0.4f, 1e-4f) << i;
        EXPECT_NEAR(q.x, 1.0f, 1e-3f) << i;
        EXPECT_LT(q.y, p.y) << i;
        const Vec3 bone = bones[i]->GetTransform().Position();
        EXPECT_NEAR(bone.y, q.y, 1e-5f);
        EXPECT_EQ(bone.z, 0.5f); // keeps its depth
    }
    // The first bone is the exception: it gives up its depth of 0.5 and ends at 0, the depth of
    // the rope's object.
    EXPECT_EQ(bones[0]->GetTransform().Position().z, 0.0f);
}

// Six points share a bone list of two entries, the second of them null. Stepping must stop at the
// end of that list and pass over the null entry, while all six points are still simulated: the
// last link, which has no bone, also keeps its length of 0.5.
TEST_F(CustomRopeTest, FewerBonesThanPointsMoveOnlyTheBonesItHas) {
    SceneObject& object = SceneObject::Create("Tail");
    auto& rope = object.AddComponent<CustomRope>();
    rope.count = 6;
    rope.length = 0.5f;
    SceneObject& bone = SceneObject::Create("Bone");
    rope.bones.emplace_back(&bone.GetTransform());
    rope.bones.emplace_back(nullptr);
    rope.OnWake();
    for (int i = 0; i < 10; ++i)
        rope.Step(1.0f / 60.0f);
    EXPECT_EQ(rope.Points().size(), 6u);
    EXPECT_NEAR(std::hypot(rope.Points()[5].x - rope.Points()[4].x, rope.Points()[5].y - rope.Points()[4].y), 0.5f, 1e-4f);
}

} // namespace
