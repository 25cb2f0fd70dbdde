/*
 * Runs the game binary as a child process on a scratch copy of its data and judges it by exit
 * code, log text, rewritten scene files and captured frames. The first tests call the rebuild
 * command, the next plays a small wiring scene headless, and the last ones play Level_01 and
 * compare pixels from before and after a scripted key press. Each run gets the copy as its data
 * root, so the source tree's scenes stay fixed as the reference. The two Level_01 checks are plain
 * functions with a headless flag, which lets the window test repeat them unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"
#include "tests/app/LevelRuns.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". Callers pass a whole log phrase, where this makes no difference.
int Count(const std::string& aText, const std::string& aLine) {
    int count = 0;
    for (size_t at = aText.find(aLine); at != std::string::npos; at = aText.find(aLine, at + 1))
        ++count;
    return count;
}

// A copy of the game's data with the logger at verbose level.
std::string CopyData(const std::string& aDir) {
    // Call this once per directory: without an overwrite option, a second copy onto the same files
    // is an error.
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    // Written after the copy so that it replaces the copied preset. The temporary stream closes at
    // the end of the statement, so the file is complete before any child process reads it.
    std::ofstream(data + "/Data/config_preset.asset.json")
        << R"({"type": "ConfigPreset", "fields": {"gameCameraName": "Main Camera", "EditorVerbosity": "Normal", "GameVerbosity": "Verbose"}})";
    return data;
}

// aScene is the bare scene name, without folder or suffix. The seed is the same on each call, so
// that chance does not vary the outcome from one test run to the next.
Testing::ProcessResult Rebuild(const std::string& aData, const std::string& aScene) {
    return Testing::RunProcess({Testing::VexmireBinary(), "--rebuild", aScene, "--seed", "3", "--data-root", aData}, 120.0);
}

// --- the rebuild command ---

TEST(RopesAndWiresProcess, RebuildingTheStoredScenesChangesNothing) {
    Testing::TempDir dir;
    const std::string data = CopyData(dir.Path());
    // Walks the source scenes, not the copy, since the rebuild writes into the copy. The source
    // text is then still the untouched reference for the comparison below.
    for (const auto& entry : std::filesystem::directory_iterator(Testing::SourceDir() + "/data/Scenes")) {
        const std::string file = entry.path().filename().string();
        const std::string text = Testing::ReadTextFile(entry.path().string());
        bool built = false;
        // A plain text search is enough to choose the scenes. The quotes are part of the pattern,
        // so a longer type name that merely contains one of these does not match.
        for (const char* builder : {"\"PhysicRope\"", "\"CurveRope\"", "\"InteractiveWire\"", "\"InteractiveJointHelper\""})
            built = built || text.find(builder) != std::string::npos;
        if (!built)
            continue; // nothing in it for the builders
        // Cuts at the first dot, as the files carry a double suffix: "Level_01.scene.json" gives
        // "Level_01".
        const std::string scene = file.substr(0, file.find('.'));
        const Testing::ProcessResult run = Rebuild(data, scene);
        // A failed run ends the whole test, while a differing file below is only noted, so one
        // pass lists each scene that needs a rebuild.
        ASSERT_EQ(run.exitCode, 0) << scene << "\n" << run.out << run.err;
        EXPECT_EQ(Testing::ReadTextFile(data + "/Scenes/" + file), Testing::ReadTextFile(entry.path().string()))
            << scene << " differs from its rebuild: run `vexmire --rebuild " << scene << "` and commit the result";
    }
}

TEST(RopesAndWiresProcess, ARopeWithoutTemplatesWarnsAndGetsNoSegmentWhileTheOtherLinesStay) {
    Testing::TempDir dir;
    const std::string data = CopyData(dir.Path());
    // Laid out one object a line, the form the rebuild accepts. The rope names no templates but
    // already owns a child, and the crate's "30.0" would show up any rewriting of numbers on a
    // line the rebuild has no reason to touch.
    const std::string scene = "{\n  \"objects\": [\n"
                              "    {\"id\": 1, \"name\": \"Contents\"},\n"
                              "    {\"id\": 2, \"name\": \"Bare Rope\", \"parent\": 1, \"components\": [{\"type\": \"PhysicRope\"}]},\n"
                              "    {\"id\": 3, \"name\": \"Old Segment\", \"parent\": 2},\n"
                              "    {\"id\": 4, \"name\": \"Crate\", \"parent\": 1, \"transform\": {\"position\": [30.0, 1, 0]}}\n"
                              "  ]\n}\n";
    std::ofstream(data + "/Scenes/Bare.scene.json") << scene;
    const Testing::ProcessResult run = Rebuild(data, "Bare");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = run.out + run.err;
    EXPECT_EQ(Count(log, "Rope Segments Prefabs is Empty"), 1) << log;
    EXPECT_NE(log.find("PhysicRope"), std::string::npos);
    const std::string after = Testing::ReadTextFile(data + "/Scenes/Bare.scene.json");
    // The old child goes although nothing replaces it: clearing does not depend on there being
    // templates to build from.
    EXPECT_EQ(after.find("Old Segment"), std::string::npos) << after;
    EXPECT_EQ(after.find("Segment_"), std::string::npos) << after;
    // Compared as raw text, so spacing and the "30.0" must survive as well as the values.
    EXPECT_NE(after.find(R"({"id": 4, "name": "Crate", "parent": 1, "transform": {"position": [30.0, 1, 0]}})"), std::string::npos)
        << after;
}

TEST(RopesAndWiresProcess, RebuildTakesOnlyAPlainNameOfAStoredScene) {
    Testing::TempDir dir;
    const std::string data = CopyData(dir.Path());
    // The folder lies beside data, so from data/Scenes the name "../../outside/Evil" leads to a
    // file that exists. Its refusal therefore cannot be put down to a missing file.
    std::filesystem::create_directories(dir.Path() + "/outside");
    std::ofstream(dir.Path() + "/outside/Evil.scene.json") << "{\n  \"objects\": [\n  ]\n}\n";
    const std::string before = Testing::ReadTextFile(dir.Path() + "/outside/Evil.scene.json");
    for (const std::string& name : {std::string("../../outside/Evil"), std::string("Level_01/.."), std::string("Lev el"),
                                    std::string("NoSuchScene"), std::string("/tmp/x")}) {
        const Testing::ProcessResult run = Rebuild(data, name);
        // Exit code 2 stands for a name that is not accepted; a scene that is found but has the
        // wrong layout ends with 1, as the next test shows.
        EXPECT_EQ(run.exitCode, 2) << name << run.out << run.err;
        EXPECT_NE((run.out + run.err).find("nothing rebuilt"), std::string::npos) << name;
    }
    EXPECT_EQ(Testing::ReadTextFile(dir.Path() + "/outside/Evil.scene.json"), before);
}

TEST(RopesAndWiresProcess, ASceneNotOneObjectALineIsRefusedAndKept) {
    Testing::TempDir dir;
    const std::string data = CopyData(dir.Path());
    // Valid JSON with everything on a single line, so it is the layout that gets refused and not
    // the syntax.
    const std::string text = R"({"objects": [{"id": 1, "name": "Contents"}]})";
    std::ofstream(data + "/Scenes/Packed.scene.json") << text;
    const Testing::ProcessResult run = Rebuild(data, "Packed");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find("one-object-a-line"), std::string::npos);
    EXPECT_EQ(Testing::ReadTextFile(data + "/Scenes/Packed.scene.json"), text);
}

// --- a wiring fixture started with --level ---

TEST(RopesAndWiresProcess, ATriggerCallsTheWireWhoseListReachesARelayAndABareJointWarns) {
    Testing::TempDir dir;
    const std::string data = CopyData(dir.Path());
    // The crate starts at y 8 and falls through the drop zone's 4 by 2 trigger before it reaches
    // the floor at y -3. The references form the chain under test: the zone's list points to 5,
    // the wire, and the wire's overridden list points to 6, the relay. The hook's joint is given
    // no fields, which is what draws the warning.
    std::ofstream(data + "/Scenes/WireCheck.scene.json") << R"({"objects": [
        {"id": 1, "name": "Contents"},
        {"id": 2, "name": "Floor", "parent": 1, "transform": {"position": [0, -3, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        {"id": 3, "name": "Crate", "parent": 1, "tag": "Player", "transform": {"position": [0, 8, 0]}, "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
        {"id": 4, "name": "Drop Zone", "parent": 1, "components": [{"type": "KelEntity"}, {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [4, 2]}},
         {"type": "TriggerBehaviour", "fields": {"isActive": true, "list": [{"target": {"ref": 5}, "port": "Default"}]}}]},
        {"id": 5, "parent": 1, "template": "Prefabs/Level/Wire", "name": "Wire", "transform": {"position": [0, 2, 0]},
         "overrides": [{"path": "", "component": "ActionList", "field": "list", "value": [{"target": {"ref": 6}, "port": "Default"}]}]},
        {"id": 6, "name": "Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
        {"id": 7, "name": "Hook", "parent": 1, "components": [{"type": "InteractiveJoint"}]}
    ]})";
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    // 900 frames of a sixtieth of a second make 15 simulated seconds, time for the fall and for
    // the signal to travel along the wire.
    const Testing::ProcessResult run = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--frames",
                                                            "900", "--level", "WireCheck", "--prefs-dir", prefs, "--data-root", data},
                                                           240.0);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = run.out + run.err;
    const size_t wire = log.find("Wire ► Called by `Crate` to `Default`.");
    const size_t relay = log.find("Relay ► Called by `Wire` to `Default` with ``!");
    ASSERT_NE(wire, std::string::npos) << log;
    ASSERT_NE(relay, std::string::npos) << log;
    // Positions in the log stand for time: the wire has to be called before it passes the call on.
    EXPECT_LT(wire, relay);
    EXPECT_EQ(Count(log, "Called by `Wire` to `Default`"), 1);
    EXPECT_NE(log.find("Joint Hook is not created!"), std::string::npos) << log;
    EXPECT_NE(log.find("InteractiveJoint"), std::string::npos);
}

// --- Level_01's set pieces, played ---

// Pixels within aTolerance of a colour (as the level's colour grading shows it) in the rows above
// aEndRow: how many, and their mean row.
struct Blob {
    int count = 0;
    double row = 0.0;
};
// Rows are summed while scanning and divided at the end. With no match the mean stays 0, so check
// count before using row. The tolerance holds for each channel on its own: 204 with 10 takes 194
// to 214. aEndRow is exclusive and clamped to the height, and a negative value means the whole
// frame.
Blob Find(const Platform::Image& aFrame, int aR, int aG, int aB, int aTolerance = 10, int aEndRow = -1) {
    Blob blob;
    const int end = aEndRow < 0 ? aFrame.Height : std::min(aEndRow, aFrame.Height);
    for (int y = 0; y < end; ++y) {
        for (int x = 0; x < aFrame.Width; ++x) {
            const uint8_t* p = aFrame.At(x, y);
            if (std::abs(p[0] - aR) <= aTolerance && std::abs(p[1] - aG) <= aTolerance && std::abs(p[2] - aB) <= aTolerance) {
                ++blob.count;
                blob.row += y;
            }
        }
    }
    if (blob.count > 0)
        blob.row /= blob.count;
    return blob;
}

// The first row from the top where column 1240 shows the grass of the ground line; -1 when none.
int GrassRow(const Platform::Image& aFrame) {
    for (int y = 0; y < aFrame.Height; ++y) {
        // Reads a fixed column, so the frame has to be wider than 1240 pixels.
        const uint8_t* p = aFrame.At(1240, y);
        // Green must lead red by more than 30 and blue by more than 20, whatever the brightness:
        // (90, 135, 100) passes, as 135 is above both 120 and 120.
        if (p[1] > p[0] + 30 && p[1] > p[2] + 20)
            return y;
    }
    return -1;
}

// The rows of the world above Level_01's ground line, clear of the HUD's banners and buttons.
constexpr int kAboveGround = 420;

// The hero walks into the rope's trigger: the charge's shot cuts the cage's rope, which runs its
// list once: the lamp lights.
void ExpectTheRopeBreaks(bool aHeadless) {
    Testing::TempDir dir;
    // The first frame, 577, is taken 10 frames before D goes down and the second, 747, is taken
    // 140 frames after it comes up, leaving time for the shot and the fall.
    const Testing::LevelRun run =
        Testing::PlayLevel01(CopyData(dir.Path()), dir.Path(), 47.2f, "587 key down D\n607 key up D\n", {577, 747}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_EQ(Count(log, "Rope Charge ► Called by `Hero` to `Default`"), 1) << log;
    EXPECT_EQ(Count(log, "`Segment_1` is hit by `PistolBullet`"), 1) << log;
    // Both frames must have been captured before they are dereferenced below.
    ASSERT_TRUE(run.frames[0] && run.frames[1]);
    // Above the ground line only: the stage banner's caption below it has the lamp's colour.
    const Blob lampBefore = Find(*run.frames[0], 204, 195, 139, 10, kAboveGround);
    const Blob lampAfter = Find(*run.frames[1], 204, 195, 139, 10, kAboveGround);
    // Not zero, so that a few stray pixels of a similar colour do not fail the test.
    EXPECT_LT(lampBefore.count, 50);
    EXPECT_GT(lampAfter.count, 2000); // the lamp is on
    // The cage's fill sits lower: it fell to the ground.
    const Blob cageBefore = Find(*run.frames[0], 168, 153, 107, 10, kAboveGround);
    const Blob cageAfter = Find(*run.frames[1], 168, 153, 107, 10, kAboveGround);
    // Fatal, because the mean row of an empty blob is 0 and the comparison of heights would then
    // mean nothing.
    ASSERT_GT(cageBefore.count, 1000);
    ASSERT_GT(cageAfter.count, 1000);
    // Measured from the grass line, as the camera may have moved between the frames.
    const int groundBefore = GrassRow(*run.frames[0]);
    const int groundAfter = GrassRow(*run.frames[1]);
    ASSERT_GT(groundBefore, 0);
    ASSERT_GT(groundAfter, 0);
    // Rows grow downwards, so a fall raises the number. A cage at row 300 over grass at 450 gives
    // -150; at 380 it gives -70, which beats the needed -130. A camera shift moves both rows alike
    // and cancels out.
    EXPECT_GT(cageAfter.row - groundAfter, cageBefore.row - groundBefore + 20.0);
}

// The hero presses the wire's button: the wire lights up to the relay, whose joints let go of
// the bridge.
void ExpectTheBridgeFalls(bool aHeadless) {
    Testing::TempDir dir;
    // Frame 602 comes 5 frames before E is pressed, and 747 comes 137 frames after its release.
    const Testing::LevelRun run =
        Testing::PlayLevel01(CopyData(dir.Path()), dir.Path(), 54.0f, "607 key down E\n610 key up E\n", {602, 747}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    const size_t wire = log.find("Bridge Wire ► Called by `Wire Button` to `Default`.");
    const size_t relay = log.find("Bridge Relay ► Called by `Bridge Wire` to `Default` with ``!");
    ASSERT_NE(wire, std::string::npos) << log;
    ASSERT_NE(relay, std::string::npos) << log;
    EXPECT_LT(wire, relay);
    ASSERT_TRUE(run.frames[0] && run.frames[1]);
    EXPECT_LT(Find(*run.frames[0], 204, 190, 80).count, 50);  // the wire is dark
    EXPECT_GT(Find(*run.frames[1], 204, 190, 80).count, 500); // and lit
    // A tighter tolerance than for the wire: red must lie from 114 to 126.
    const Blob bridgeBefore = Find(*run.frames[0], 120, 94, 76, 6);
    const Blob bridgeAfter = Find(*run.frames[1], 120, 94, 76, 6);
    ASSERT_GT(bridgeBefore.count, 1000);
    ASSERT_GT(bridgeAfter.count, 500);
    // Rows are compared directly here, without the grass line; the script presses only E and no
    // movement key.
    EXPECT_GT(bridgeAfter.row, bridgeBefore.row + 80.0);
}

TEST(RopesAndWiresProcess, OnLevel01TheChargesShotBreaksTheCagesRope) { ExpectTheRopeBreaks(true); }
TEST(RopesAndWiresProcess, OnLevel01TheWiresSignalDropsTheBridge) { ExpectTheBridgeFalls(true); }

TEST(RopesAndWiresWindow, OnLevel01TheRopeBreaksAndTheBridgeFallsInAWindowToo) {
    TESTING_NEED_DISPLAY();
    // A fatal assertion inside a helper returns from that helper alone, so the bridge is still
    // checked when the rope fails.
    ExpectTheRopeBreaks(false);
    ExpectTheBridgeFalls(false);
}

} // namespace
