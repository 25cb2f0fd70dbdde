/*
 * Runs the game as a child process and judges lifts and trolleys by the lines it logs and the
 * frames it draws. The first test writes a scene of its own into a data copy and starts it with
 * --level; the others go through Testing::PlayLevel01, which presses Play, feeds in the key lines
 * and reads back one image for each listed frame. The ride and the trolley run are each written
 * once with a headless flag, so a window run has to meet the same golden frames. Keys and
 * screenshots share one count of fixed steps: moving a press means moving the shots after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// --- a fixture started with --level ---

// A crate tagged as the hero drops into a trigger whose list sends "MoveTo" "roof" to the lift and
// to a cart, then starts a trolley that rolls into a zombie.
TEST(LiftsAndTrolleysProcess, UnknownStopsWarnAndTheTrolleyRunsOverTheZombie) {
    Testing::TempDir dir;
    const std::string data = Testing::VerboseDataCopy(dir.Path());
    // The floor is 4 thick around y -2, so its top lies at y 0, and the 2 x 2 zone at (-6, 1)
    // reaches from the floor to y 2, right under the falling crate. The lift knows only "top" and
    // "ground" and the cart only "floor_1", so "roof" fails for both, while the list still has to
    // go on to its third entry, the trolley. The trolley's front edge is at x 0.8 and the zombie
    // at x 2.2, which leaves it 1.4 units to roll. Each "ref" is the "id" of another object here,
    // so renumbering one means changing both.
    std::ofstream(data + "/Scenes/LiftCheck.scene.json") << R"({"objects": [
        {"id": 1, "name": "Contents"},
        {"id": 2, "name": "Floor", "parent": 1, "layer": "Ground", "transform": {"position": [0, -2, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 4]}}]},
        {"id": 3, "name": "Crate", "parent": 1, "tag": "Player", "transform": {"position": [-6, 6, 0]}, "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
        {"id": 4, "name": "Drop Zone", "parent": 1, "layer": "Triggers", "transform": {"position": [-6, 1, 0]}, "components": [{"type": "KelEntity"}, {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
         {"type": "TriggerBehaviour", "fields": {"isActive": true, "isOnce": true, "list": [{"target": {"ref": 5}, "port": "MoveTo", "arguments": "roof"}, {"target": {"ref": 6}, "port": "MoveTo", "arguments": "roof"}, {"target": {"ref": 7}, "port": "Default"}]}}]},
        {"id": 5, "name": "Lift", "parent": 1, "template": "Prefabs/Level/Elevator", "transform": {"position": [-10, 3.3, 0]}, "overrides": [{"path": "", "component": "ElevatorLimit", "field": "floors", "value": [{"name": "top", "point": 3.3}, {"name": "ground", "point": 0.3}]}]},
        {"id": 6, "name": "Cart", "parent": 1, "transform": {"position": [-14, 0.5, 0]}, "components": [{"type": "HelevatorLimit", "fields": {"floors": [{"name": "floor_1", "point": -14}]}}, {"type": "HorizontalElevator"}]},
        {"id": 7, "name": "Trolley", "parent": 1, "layer": "Interactive", "transform": {"position": [0, 0.75, 0]}, "components": [{"type": "Body2D", "fields": {"mass": 8, "freezeRotation": true}}, {"type": "BoxCollider2D", "fields": {"size": [1.6, 0.6]}},
         {"type": "WheelJoint2D", "fields": {"connectedBody": {"ref": 8}, "anchor": [-0.5, -0.4], "suspensionFrequency": 5, "useMotor": true, "maxMotorTorque": 40}},
         {"type": "WheelJoint2D", "fields": {"connectedBody": {"ref": 9}, "anchor": [0.5, -0.4], "suspensionFrequency": 5, "useMotor": true, "maxMotorTorque": 40}},
         {"type": "Trolley", "fields": {"destroyMask": ["Enemies"], "motors": [{"ref": 7, "index": 0}, {"ref": 7, "index": 1}], "engines": [{"kind": "Start", "to": 900, "duration": 1}, {"kind": "Stop", "to": 0, "duration": 1}]}}]},
        {"id": 8, "name": "Wheel Back", "parent": 1, "layer": "Interactive", "transform": {"position": [-0.5, 0.25, 0]}, "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25, "friction": 1}}]},
        {"id": 9, "name": "Wheel Front", "parent": 1, "layer": "Interactive", "transform": {"position": [0.5, 0.25, 0]}, "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25, "friction": 1}}]},
        {"id": 10, "name": "Zombie", "parent": 1, "template": "Prefabs/Creatures/Zombie", "transform": {"position": [2.2, 0, 0]}}
    ]})";
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string journal = dir.Path() + "/journal.json";
    // 900 steps of 0.0166667 s are 15 s of game time, which must cover the crate's fall, the list
    // and the trolley's way to the zombie. No input script is given: --level skips the lobby and
    // the crate sets everything going.
    const Testing::ProcessResult run =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--frames", "900", "--level", "LiftCheck",
                             "--prefs-dir", prefs, "--data-root", data, "--journal", journal},
                            240.0);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Both streams are joined, so the counts hold whichever of them a message goes to. A count of
    // exactly one also fails when a message is repeated.
    const std::string log = run.out + run.err;
    EXPECT_EQ(Testing::CountOf(log, "Station `roof` not exists for `Lift helevator!"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "Station `roof` not exists for `Cart` elevator!"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "`Trolley` runs over `Zombie`."), 1u) << log;
}

// --- Level_01's lift works, played ---

// The hero calls the lift down with the ground floor's "MoveTo" button, jumps on and rides it up
// by the car's own button twice: to the middle floor, then to the top.
void ExpectTheLiftRide(bool aHeadless) {
    Testing::TempDir dir;
    // The gaps between the presses are travel time: 250 steps, about 4.2 s, from the call to the
    // walk onto the car, and 260 steps from the first ride to the second press. A is held from 817
    // to 839, around the whole press of Space, so that the jump carries him left.
    const std::string keys = "567 key down E\n570 key up E\n"                                       // call it down
                             "817 key down A\n819 key down Space\n823 key up Space\n839 key up A\n" // onto the car
                             "887 key down E\n890 key up E\n1147 key down E\n1150 key up E\n";      // up, and up again
    // The shots fall 5 steps before the call, 110 steps into the first ride, 10 steps before the
    // second press and 230 steps after it. PlayLevel01 ends the run one step after the last listed
    // frame, here at 1378 frames, so the list must stay in rising order.
    const Testing::LevelRun run =
        Testing::PlayLevel01(Testing::VerboseDataCopy(dir.Path()), dir.Path(), -29.8f, keys, {562, 997, 1137, 1377}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    const size_t ground = log.find("`Lift` stops at `floor_1`.");
    const size_t middle = log.find("`Lift` stops at `floor_2`.");
    const size_t top = log.find("`Lift` stops at `floor_3`.");
    // These checks must come before the order is compared: npos is the largest size_t, so a
    // missing later stop would otherwise pass as coming after the earlier one.
    ASSERT_NE(ground, std::string::npos) << log;
    ASSERT_NE(middle, std::string::npos) << log;
    ASSERT_NE(top, std::string::npos) << log;
    EXPECT_LT(ground, middle);
    EXPECT_LT(middle, top);
    // With each of the three floors found above, a total of three means one stop at each and none
    // elsewhere.
    EXPECT_EQ(Testing::CountOf(log, "`Lift` stops at"), 3u) << log;
    for (const auto& frame : run.frames)
        ASSERT_TRUE(frame);
    Testing::ExpectGoldenFrame(*run.frames[0], "level_01_lift_call");
    Testing::ExpectGoldenFrame(*run.frames[1], "level_01_lift_rides");
    Testing::ExpectGoldenFrame(*run.frames[2], "level_01_lift_middle");
    Testing::ExpectGoldenFrame(*run.frames[3], "level_01_lift_top");
}

// The hero presses the trolley's start button: it rolls into the zombie ahead and runs it over.
void ExpectTheTrolleyRun(bool aHeadless) {
    Testing::TempDir dir;
    // The first shot is taken 5 steps before the press and the second 70 steps after it, about 1.2
    // s into the trolley's start.
    const Testing::LevelRun run = Testing::PlayLevel01(Testing::VerboseDataCopy(dir.Path()), dir.Path(), -34.7f,
                                                       "567 key down E\n570 key up E\n", {562, 637}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_EQ(Testing::CountOf(log, "`Trolley` runs over `Zombie C`."), 1u) << log;
    // PlayLevel01 adds an entry for each listed frame even when its picture could not be read, so
    // both indices exist, but either may be empty and must be checked before it is dereferenced.
    ASSERT_TRUE(run.frames[0] && run.frames[1]);
    Testing::ExpectGoldenFrame(*run.frames[0], "level_01_trolley_waits");
    Testing::ExpectGoldenFrame(*run.frames[1], "level_01_trolley_runs");
}

TEST(LiftsAndTrolleysProcess, OnLevel01TheHeroCallsTheLiftAndRidesItToTheTop) { ExpectTheLiftRide(true); }
TEST(LiftsAndTrolleysProcess, OnLevel01TheTrolleyRunsOverTheZombie) { ExpectTheTrolleyRun(true); }

// A failed ASSERT returns only from the helper it stands in, so the trolley run is still played
// after a failed lift ride.
TEST(LiftsAndTrolleysWindow, OnLevel01TheLiftRideAndTheTrolleyRunLookTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    ExpectTheLiftRide(false);
    ExpectTheTrolleyRun(false);
}

} // namespace
