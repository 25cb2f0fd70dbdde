// The on-screen touch controls in the real executable: a handheld whose settings choose touch
// draws them over Level_01, fainter with a lower controls alpha and not at all for keyboard and
// mouse; scripted fingers on the sticks walk the hero over the route, jump him onto the step and
// shoot the practice dummy, headless and in a (virtual) X window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kClickFrame = 310; // "Play" pressed, a key at the tap-to-start prompt; Level_01 plays from about frame 467
constexpr int kShift = Testing::kTapShiftFrames;
constexpr int kLevelFrame = 760 + kShift; // the cover gone, the controls faded in, the stage banner over them gone

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "touch_controls";
    std::filesystem::create_directories(dir);
    return dir;
}

size_t Count(const std::string& aText, const std::string& aWhat) { return Testing::CountOf(aText, aWhat); }

// A preferences folder with consent given and the settings record's input kind, touch layout and
// controls alpha (the rest of the record keeps its defaults; the record keeps its floats as text).
std::string WritePrefs(const std::string& aDir, int aInputKind, int aTheme, const std::string& aAlpha) {
    const std::string prefs = aDir + "/prefs";
    std::filesystem::create_directories(prefs);
    const std::string settings = "{\\\"version\\\": 3, \\\"input_kind\\\": " + std::to_string(aInputKind) +
                                 ", \\\"input_theme\\\": " + std::to_string(aTheme) + ", \\\"controls_alpha\\\": \\\"" + aAlpha + "\\\"}";
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}, )"
        << R"("settings_slot_0": {"type": "string", "value": ")" << settings << R"("}}})";
    return prefs;
}

struct TouchRun {
    Testing::ProcessResult result;
    std::vector<std::optional<Image>> shots; // at the frames asked for
};

// The game as a handheld at 1280x720, "Play" clicked, aScript's lines after it, screenshots at aShots.
TouchRun RunGame(const std::string& aDir, const std::string& aPrefs, const std::string& aData, bool aHeadless, const std::string& aScript,
                 const std::vector<int>& aShots, int aFrames, const std::string& aJournal = "") {
    const std::string script = aDir + "/play.txt";
    // With touch input the keyboard is not the player's controller: a tap on the screen answers the
    // tap-to-start prompt.
    const int tap = kClickFrame + Testing::kTapAfterPlayFrames;
    std::ofstream(script) << Testing::PlayClickLines(kClickFrame) << tap << " touch down 1 640 360\n"
                          << tap + 1 << " touch up 1\n"
                          << aScript;
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    for (const char* option : {"--device", "handheld", "--seed", Testing::kRouteSeed, "--fixed-dt", "0.0166667", "--window", "1280x720"})
        command.emplace_back(option);
    command.insert(command.end(),
                   {"--frames", std::to_string(aFrames), "--input-script", script, "--prefs-dir", aPrefs, "--data-root", aData});
    if (!aJournal.empty())
        command.insert(command.end(), {"--journal", aJournal});
    const std::string tag = std::filesystem::path(aDir).filename().string() + (aHeadless ? "_headless_" : "_window_");
    std::vector<std::string> paths;
    for (int frame : aShots) {
        paths.push_back(ShotsDir() + "/" + tag + std::to_string(frame) + ".png");
        command.insert(command.end(), {"--screenshot-at", std::to_string(frame) + ":" + paths.back()});
    }
    TouchRun run;
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    for (const std::string& path : paths)
        run.shots.push_back(Platform::PngFile::Read(path));
    std::cout << "screenshots: " << ShotsDir() << "/" << tag << "*.png\n";
    return run;
}

// How far two frames differ in the screen's lower corners, where the sticks sit: the summed
// channel differences over every second pixel of two 360 x 300 boxes.
long CornerDifference(const Image& aA, const Image& aB) {
    long sum = 0;
    for (const int left : {50, 870}) {
        for (int y = 360; y < 660; y += 2) {
            for (int x = left; x < left + 360; x += 2) {
                const uint8_t* a = aA.At(x, y);
                const uint8_t* b = aB.At(x, y);
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(a[c]) - int(b[c]));
            }
        }
    }
    return sum;
}

// The stick's knob (90 px across) is drawn pale over the brown ground: its pixels in the 60 px
// box around (aX, aY), 3600 when the knob is centred there.
int KnobPixels(const Image& aImage, int aX, int aY) {
    int count = 0;
    for (int y = aY - 30; y < aY + 30; ++y) {
        for (int x = aX - 30; x < aX + 30; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > 140 && p[1] > 140 && p[2] > 150 ? 1 : 0;
        }
    }
    return count;
}

// The pistol's `Fire` haptics of the journal.
size_t FireHaptics(const std::string& aJournal) {
    size_t count = 0;
    std::ifstream lines(aJournal);
    for (std::string line; std::getline(lines, line);)
        count += line.find("\"service\":\"Haptics\"") != std::string::npos && line.find("\"pattern\":\"LightImpact\"") != std::string::npos;
    return count;
}

// Fingers on the sticks (pixels, origin bottom left; the movement stick rests at (230, 210), the
// aiming stick at (1050, 210), each of radius 90). Finger 2 holds the movement stick right from
// frame 887, pushes it up and right at 947 for a jump onto the step and back to the right, and
// lets go at 1087 by the practice dummy. Finger 3 pushes the aiming stick to its rim on the right
// three times: each stay of 0.1 s there fires the pistol, a move just inside the rim stops it.
constexpr const char* kSticks = "887 touch down 2 230 210\n889 touch move 2 240 210\n891 touch move 2 330 210\n"
                                "947 touch move 2 330 330\n953 touch move 2 330 210\n1087 touch up 2\n"
                                "1117 touch down 3 1050 210\n1119 touch move 3 1060 210\n1121 touch move 3 1160 210\n"
                                "1137 touch move 3 1138 210\n1147 touch move 3 1160 210\n1157 touch move 3 1138 210\n"
                                "1167 touch move 3 1160 210\n1187 touch up 3\n";
constexpr int kWalkShot = 870 + kShift;
constexpr int kJumpShot = 912 + kShift;
constexpr int kFireShot = 1085 + kShift;

void ExpectWalkJumpAndShots(const TouchRun& aRun, const std::string& aJournal) {
    const std::string& out = aRun.result.out;
    const size_t gameplay = out.find("Game state changed to `Gameplay`");
    ASSERT_NE(gameplay, std::string::npos) << out;
    const std::string played = out.substr(gameplay);
    // The walk over the step brings in all seven pick-ups of the route (without the jump the step
    // stops the hero short of the coins), beside the coins the set piece's kills drop: at the end
    // at least the route's 23 money is held.
    EXPECT_GE(Count(played, "Picked up"), 7u) << played;
    const size_t last = played.rfind("money held ");
    ASSERT_NE(last, std::string::npos) << played;
    EXPECT_GE(std::stoi(played.substr(last + 11)), 23) << played.substr(last, 200);
    // The aiming stick fired three times; the bullets hit the dummy.
    EXPECT_EQ(FireHaptics(aJournal), 3u) << Testing::ReadTextFile(aJournal);
    EXPECT_GE(Count(played, "`Practice Dummy` is hit by `PistolBullet`"), 2u) << played;
    ASSERT_EQ(aRun.shots.size(), 3u);
    ASSERT_TRUE(aRun.shots[0] && aRun.shots[1] && aRun.shots[2]);
    // The knobs as the fingers hold them (PNG rows from the top): the movement knob right of its
    // ring while walking, the aiming knob right of its ring while firing.
    EXPECT_GT(KnobPixels(*aRun.shots[0], 230 + 90, 720 - 210), 3000);
    EXPECT_LT(KnobPixels(*aRun.shots[0], 230, 720 - 210), 100);
    EXPECT_GT(KnobPixels(*aRun.shots[2], 1050 + 90, 720 - 210), 3000);
    EXPECT_LT(KnobPixels(*aRun.shots[2], 1050, 720 - 210), 100);
}

} // namespace

TEST(TouchControls, AHandheldWithTouchInputDrawsThemFainterWithALowerAlphaAndNotForKeyboardAndMouse) {
    Testing::TempDir dir;
    const std::string data = Testing::SourceDir() + "/data";
    struct Case {
        const char* name;
        int kind;
        const char* alpha;
    };
    std::vector<Image> frames;
    for (const Case& c : {Case{"opaque", 3, "1"}, Case{"faint", 3, "0.3"}, Case{"keyboard", 1, "1"}}) {
        const std::string sub = dir.Path() + "/" + c.name;
        std::filesystem::create_directories(sub);
        const TouchRun run = RunGame(sub, WritePrefs(sub, c.kind, 3, c.alpha), data, true, "", {kLevelFrame}, kLevelFrame + 1);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
        EXPECT_NE(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
        ASSERT_TRUE(run.shots[0].has_value()) << c.name;
        frames.push_back(*run.shots[0]);
    }
    const long opaque = CornerDifference(frames[0], frames[2]);
    const long faint = CornerDifference(frames[1], frames[2]);
    EXPECT_GT(faint, 100000) << "the controls show at 0.3";
    EXPECT_GT(opaque, faint * 2) << "and more strongly at 1";
    EXPECT_GT(KnobPixels(frames[0], 230, 720 - 210), 3000) << "the movement knob at its home";
    EXPECT_EQ(KnobPixels(frames[2], 230, 720 - 210), 0) << "no controls for keyboard and mouse";
}

TEST(TouchControls, TheSticksWalkJumpAndShootTheHero) {
    Testing::TempDir dir;
    const std::string journal = dir.Path() + "/journal.jsonl";
    const TouchRun run = RunGame(dir.Path(), WritePrefs(dir.Path(), 3, 3, "1"), Testing::VerboseDataCopy(dir.Path()), true, kSticks,
                                 {kWalkShot, kJumpShot, kFireShot}, 1200 + kShift, journal);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ExpectWalkJumpAndShots(run, journal);
}

TEST(TouchControls, InAWindowTheSticksWalkJumpAndShootTheHero) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string journal = dir.Path() + "/journal.jsonl";
    const TouchRun run = RunGame(dir.Path(), WritePrefs(dir.Path(), 3, 3, "1"), Testing::VerboseDataCopy(dir.Path()), false, kSticks,
                                 {kWalkShot, kJumpShot, kFireShot}, 1200 + kShift, journal);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ExpectWalkJumpAndShots(run, journal);
}
