/*
 * Runs a vision-cone sensor against circle targets in a stepped physics scene and checks what it
 * reports. Each run makes a harness, builds the sensor at the origin with Sensor and the targets
 * with Target, then steps frames so that the sensor can scan. Results are read in two ways: the
 * sensor's own queries give the present state, while a string log filled by its two events shows
 * the order of changes and any repeats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/sensor/RangeSensor2D.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

constexpr int TargetLayer = 3;
constexpr int WallLayer = 5;

// Builds a small solid circle on the layer the sensor looks for. Every caller has a TestHarness
// alive first, because the object is created straight into the running scene.
SceneObject& Target(Vec2 aAt) {
    SceneObject& target = SceneObject::Create("target");
    target.SetLayer(TargetLayer);
    target.GetTransform().SetPosition({aAt.x, aAt.y, 0.0f});
    // Without gravity the body stays where it was put, so a case's position still holds after the
    // frames have run.
    target.AddComponent<Body2DComponent>().Body().SetGravityScale(0.0f);
    target.AddComponent<CircleCollider2DComponent>().SetRadius(0.25f);
    return target;
}

// Builds the sensor with a reach of 5 and a full opening of 90 degrees, 45 to either side of its
// facing direction. The event handlers keep a reference to aLog, so the caller's list has to live
// as long as the sensor can raise events.
RangeSensor2D& Sensor(std::vector<std::string>& aLog) {
    SceneObject& eye = SceneObject::Create("eye");
    // The sensor's own body never counts as seen.
    eye.AddComponent<Body2DComponent>().Body().SetGravityScale(0.0f);
    eye.AddComponent<CircleCollider2DComponent>().SetRadius(0.3f);
    // The eye sits on the very layer it detects, so a sensor that failed to leave out its own
    // collider would show up as an extra log entry.
    eye.SetLayer(TargetLayer);
    RangeSensor2D& sensor = eye.AddComponent<RangeSensor2D>();
    sensor.range = 5.0f;
    sensor.angle = 90.0f;
    sensor.detectMask = LayerMask::Of(TargetLayer);
    // Walls are in this mask but not in detectMask: they can block a view and are never reported
    // themselves.
    sensor.lineOfSightMask = LayerMask::Of(WallLayer);
    // With no pulse interval the tests need only a frame or two for a change to be noticed; the
    // pulse test sets its own value.
    sensor.pulseInterval = 0.0f;
    sensor.EventDetected.Add([&aLog](SceneObject& aObject, RangeSensor2D&) { aLog.push_back("detected " + aObject.GetName()); });
    sensor.EventLostDetection.Add([&aLog](SceneObject& aObject, RangeSensor2D&) { aLog.push_back("lost " + aObject.GetName()); });
    return sensor;
}

} // namespace

TEST(RangeSensor2D, DetectsOnlyInsideRangeAndAngle) {
    struct Case {
        Vec2 at;
        bool seen;
    };
    // At (3, 2) the bearing is about 34 degrees, inside the 45 degree half angle; at (2, 3) it is
    // about 56, so the target is missed although its distance of 3.6 is in range. At (6, 0) even
    // the near edge of the circle, 5.75 away, lies beyond 5.
    const Case cases[] = {{{3.0f, 0.0f}, true},   {{3.0f, 2.0f}, true},  {{2.0f, 3.0f}, false},
                          {{-3.0f, 0.0f}, false}, {{6.0f, 0.0f}, false}, {{4.8f, 0.0f}, true}};
    for (const Case& c : cases) {
        std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
        TestHarness harness;
        RangeSensor2D& sensor = Sensor(log);
        SceneObject& target = Target(c.at);
        harness.Step(2);
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        EXPECT_EQ(sensor.IsDetected(target), c.seen);
        // Two frames have run, yet a seen target leaves one entry: the event marks a change, not
        // every scan.
        EXPECT_EQ(log.size(), c.seen ? 1u : 0u);
    }
}

TEST(RangeSensor2D, MirroredObjectLooksTheOtherWay) {
    std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
    TestHarness harness;
    RangeSensor2D& sensor = Sensor(log);
    // Negative x scale turns the facing direction round, so the spot at (-3, 0) that the table
    // above expects unseen is now in front.
    sensor.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    SceneObject& behind = Target({-3.0f, 0.0f});
    harness.Step(2);
    EXPECT_TRUE(sensor.IsDetected(behind));
}

TEST(RangeSensor2D, LosesTheTargetWhenItLeavesOrAWallBlocksTheView) {
    std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
    TestHarness harness;
    RangeSensor2D& sensor = Sensor(log);
    SceneObject& target = Target({3.0f, 0.0f});
    harness.Step(2);
    // Has to be fatal, since log.back() further down needs at least one entry.
    ASSERT_EQ(log, std::vector<std::string>{"detected target"});

    SceneObject& wall = SceneObject::Create("wall");
    wall.SetLayer(WallLayer);
    // Halfway between the sensor at x 0 and the target at x 3, across the line that joins them.
    wall.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    wall.AddComponent<BoxCollider2DComponent>().SetSize({0.2f, 3.0f});
    harness.Step(2);
    EXPECT_EQ(log.back(), "lost target");
    EXPECT_FALSE(sensor.IsDetected(target));

    // Clearing the view makes the same target count as newly detected, so the event fires a second
    // time.
    wall.SetActive(false);
    harness.Step(2);
    EXPECT_EQ(log.back(), "detected target");

    target.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
    harness.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"detected target", "lost target", "detected target", "lost target"}));
    EXPECT_EQ(sensor.Nearest(), nullptr);
}

// A target out of range whose own wide sensing area (a trigger on a child) reaches the sensor: seen
// through the trigger only while the sensor counts triggers.
TEST(RangeSensor2D, ATargetsTriggerAreaCountsOnlyWhenTriggersAreDetected) {
    for (const bool detectTriggers : {true, false}) {
        std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
        TestHarness harness;
        RangeSensor2D& sensor = Sensor(log);
        sensor.detectTriggers = detectTriggers;
        // The target's own circle ends at x 6.75, out of reach. The child's circle of radius 3
        // reaches back to x 4, inside the range of 5, and the hit is credited to the target and
        // not to the child.
        SceneObject& target = Target({7.0f, 0.0f});
        SceneObject& area = SceneObject::Create("area", &target.GetTransform());
        area.SetLayer(TargetLayer);
        auto& circle = area.AddComponent<CircleCollider2DComponent>();
        circle.SetTrigger(true);
        circle.SetRadius(3.0f);
        harness.Step(2);
        SCOPED_TRACE(detectTriggers);
        EXPECT_EQ(sensor.IsDetected(target), detectTriggers);
    }
}

TEST(RangeSensor2D, PulsesAtItsIntervalAndLetsGoWhenSwitchedOff) {
    std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
    TestHarness harness;          // 60 frames a second
    RangeSensor2D& sensor = Sensor(log);
    sensor.pulseInterval = 0.5f;
    harness.Step(1); // the first scan runs at once
    SceneObject& target = Target({3.0f, 0.0f});
    // At 60 frames a second the 0.5 second interval is 30 frames. Twenty frames after the first
    // scan only 0.33 seconds have gone by; the next 15 bring it to 0.58, past the second scan.
    harness.Step(20);
    EXPECT_TRUE(log.empty()); // not scanned again yet
    harness.Step(15);
    EXPECT_EQ(log, std::vector<std::string>{"detected target"});
    EXPECT_EQ(sensor.Nearest(), &target);
    // Switching off reports the loss at once, with no further frame stepped.
    sensor.SetEnabled(false);
    EXPECT_EQ(log.back(), "lost target");
    EXPECT_TRUE(sensor.DetectedObjects().empty());
}

TEST(RangeSensor2D, TwoRunsDetectTheSameWay) {
    // Each call has its own harness, so the second run starts from a new scene and has to repeat
    // the first one exactly.
    auto run = []() {
        std::vector<std::string> log; // outlives the harness, whose end switches the sensor off
        TestHarness harness;
        RangeSensor2D& sensor = Sensor(log);
        for (int i = 0; i < 6; ++i) {
            // The targets start from (1, -1) to (6, 1) with sideways speeds from -2.5 to 2.5, so
            // they enter or leave the view at different moments.
            SceneObject& target = Target({1.0f + static_cast<float>(i), static_cast<float>(i % 3) - 1.0f});
            target.SetName("target" + std::to_string(i));
            target.GetComponent<Body2DComponent>()->Body().SetVelocity({static_cast<float>(i) - 2.5f, 0.5f});
        }
        for (int frame = 0; frame < 120; ++frame) {
            harness.Step(1);
            // A count after each frame, mixed in with the events, ties every change to its frame;
            // a detection one frame late would make the two logs differ.
            log.push_back(std::to_string(sensor.DetectedObjects().size()));
        }
        return log;
    };
    EXPECT_EQ(run(), run());
}
