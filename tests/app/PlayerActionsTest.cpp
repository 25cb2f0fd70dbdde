#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kClickFrame = 310; // "Play" pressed; Level_01 plays from about frame 470, after the tap

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "player_actions";
    std::filesystem::create_directories(dir);
    return dir;
}

using Testing::CountOf;

// Lines of the journal from one service.
std::vector<std::string> JournalLines(const std::string& aJournal, const std::string& aService) {
    std::vector<std::string> found;
    std::ifstream lines(aJournal);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"service\":\"" + aService + "\"") != std::string::npos)
            found.push_back(line);
    return found;
}

// Pixels of the laser dot's red.
int RedPixels(const Image& aImage) {
    int count = 0;
    for (int y = 0; y < aImage.Height; ++y)
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > 190 && p[1] < 80 && p[2] < 90 ? 1 : 0;
        }
    return count;
}

// The route's seven pick-ups with what each adds; the money held reaches 23 once all are in.
const std::vector<std::string> kPickups = {
    "Picked up `coin_copper` x1", "Picked up `coin_copper` x1", "Picked up `coin_copper` x1",  "Picked up `coin_silver` x5",
    "Picked up `coin_gold` x10",  "Picked up `coin_silver` x5", "Picked up `ammo_pistol` x12",
};

// Every pick-up of the route is reported after the level starts, in whatever order the magnet
// brings them in, beside the coins the set piece's kills drop; at the end at least the route's
// 23 money is held.
void ExpectAllPickups(const std::string& aOut) {
    const size_t gameplay = aOut.find("Game state changed to `Gameplay`");
    ASSERT_NE(gameplay, std::string::npos) << aOut;
    const std::string played = aOut.substr(gameplay);
    for (const char* what : {"`coin_copper` x1", "`coin_silver` x5", "`coin_gold` x10", "`ammo_pistol` x12"}) {
        const size_t expected = static_cast<size_t>(std::count(kPickups.begin(), kPickups.end(), std::string("Picked up ") + what));
        EXPECT_GE(CountOf(played, std::string("Picked up ") + what), expected) << what << "\n" << played;
    }
    EXPECT_GE(CountOf(played, "Picked up"), kPickups.size()) << played;
    const size_t last = played.rfind("money held ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_GE(std::stoi(played.substr(last + 11)), 23) << played.substr(last, 200);
}

// The pistol's `Fire` haptics of the journal (the device has no rich motor, so their simple form);
// the set piece's blasts add heavy ones of their own.
size_t FireHaptics(const std::string& aJournal) {
    size_t count = 0;
    for (const std::string& line : JournalLines(aJournal, "Haptics"))
        count += line.find("\"pattern\":\"LightImpact\"") != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

// After Play the set piece ahead plays out; then the hero walks right (D) and jumps onto the step
// (Space): the magnet pulls in the route's coins and the ammunition pack, each counted into the
// money held, with money labels over them. He stops short of the practice dummy before the wall;
// the laser sight ends on it, and three presses of the fire key (J) fire three pistol bullets into
// it, each with the pistol's `Fire` haptic in the journal, until it has no health left. A last
// jump off the ground follows.
// The seed is one whose set piece throws nothing onto the route before the hero walks it.
TEST(PlayerActions, TheHeroWalksJumpsCollectsTheRouteAndShootsOnTheKeys) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string data = Testing::VerboseDataCopy(dir.Path());
    const std::string script = dir.Path() + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << "537 mouse move 1200 330\n"
                          << "887 key down D\n947 key down Space\n953 key up Space\n1087 key up D\n"
                          << "1117 key down J\n1119 key up J\n1147 key down J\n1149 key up J\n1177 key down J\n1179 key up J\n"
                          << "1207 key down Space\n1211 key up Space\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string shots = ShotsDir();
    const std::vector<int> frames = {1047, 1137, 1217};
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--seed",
                                        Testing::kRouteSeed,
                                        "--window",
                                        "1280x720",
                                        "--frames",
                                        "1247",
                                        "--input-script",
                                        script,
                                        "--journal",
                                        journal,
                                        "--prefs-dir",
                                        prefs,
                                        "--data-root",
                                        data};
    for (int frame : frames) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + shots + "/headless_" + std::to_string(frame) + ".png");
    }
    const Testing::ProcessResult result = Testing::RunProcess(command, 300.0);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    ExpectAllPickups(result.out);

    // One light haptic per shot: the pistol's `Fire` pattern.
    EXPECT_EQ(FireHaptics(journal), 3u) << Testing::ReadTextFile(journal);
    // The three bullets take the practice dummy's 75 health in steps of 25.
    const std::string& log = result.out;
    EXPECT_EQ(CountOf(log, "`Practice Dummy` is hit by `PistolBullet`"), 3u) << log;
    const size_t down = log.find("`Practice Dummy` is hit by `PistolBullet`: 0 left");
    ASSERT_NE(down, std::string::npos) << log;
    EXPECT_LT(log.find("`Practice Dummy` is hit by `PistolBullet`: 50 left"),
              log.find("`Practice Dummy` is hit by `PistolBullet`: 25 left"));
    EXPECT_LT(log.find("`Practice Dummy` is hit by `PistolBullet`: 25 left"), down);

    const std::optional<Image> flying = Platform::PngFile::Read(shots + "/headless_1047.png");
    const std::optional<Image> aimed = Platform::PngFile::Read(shots + "/headless_1137.png");
    const std::optional<Image> jumping = Platform::PngFile::Read(shots + "/headless_1217.png");
    ASSERT_TRUE(flying && aimed && jumping);
    EXPECT_GT(Testing::MoneyLabelPixels(*flying), 20) << "a money label over the coins flying in";
    EXPECT_GT(RedPixels(*aimed), 60) << "the laser's dot on the dummy";
    std::cout << "screenshots: " << shots << "/headless_{1047,1137,1217}.png\n";
}

namespace {

using Testing::WaitForText;
using Testing::Xdo;

std::string Grab(const std::string& aWindow, const std::string& aPath) {
    const auto grabbed = Testing::RunProcess({"import", "-window", aWindow, aPath}, 20.0);
    return grabbed.exitCode == 0 ? aPath : std::string();
}

} // namespace

// The same route in a (virtual) X window: the keys come from the same stepped script, so the hero
// walks, jumps and collects exactly as above whatever the machine's load; once he stands at the
// practice dummy (the script's screenshot after his walk is written), xdotool moves the mouse to
// the right of him to aim there and clicks the left button for three shots, which the pistol
// fires into the dummy, with its haptic each.
TEST(PlayerActions, InAWindowTheHeroWalksJumpsCollectsAndShootsAtTheMouse) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string data = Testing::VerboseDataCopy(dir.Path());
    const std::string script = dir.Path() + "/walk.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << "537 mouse move 1200 330\n"
                          << "887 key down D\n947 key down Space\n953 key up Space\n1087 key up D\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string log = dir.Path() + "/out.txt";
    const std::string shots = ShotsDir();
    const std::string walked = shots + "/window_walked.png";
    std::filesystem::remove(walked);
    Testing::WindowRun game({"--fixed-dt",      "0.0166667",
                             "--seed",          Testing::kRouteSeed,
                             "--window",        "1280x720",
                             "--frames",        "100000",
                             "--input-script",  script,
                             "--screenshot-at", "947:" + shots + "/window_walking.png",
                             "--screenshot-at", "1107:" + walked,
                             "--journal",       journal,
                             "--prefs-dir",     prefs,
                             "--data-root",     data},
                            log);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    ASSERT_TRUE(WaitForText(log, "Game state changed to `Gameplay`", 1, 180.0)) << Testing::ReadTextFile(log);
    // The screenshot 20 frames after the walk ends is written once the hero stands still.
    for (int i = 0; i < 1200 && !std::filesystem::exists(walked); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_TRUE(std::filesystem::exists(walked)) << Testing::ReadTextFile(log);
    // A window draws every frame, which the stepped headless run above does not, and what is drawn
    // decides which bodies count as on screen, so the set piece may throw a coin elsewhere here:
    // the pack at the route's end and most coins arrive.
    EXPECT_GT(CountOf(Testing::ReadTextFile(log), "Picked up `ammo_pistol`"), 0u) << Testing::ReadTextFile(log);
    EXPECT_GE(CountOf(Testing::ReadTextFile(log), "Picked up"), kPickups.size() - 2) << Testing::ReadTextFile(log);
    EXPECT_EQ(FireHaptics(journal), 0u) << Testing::ReadTextFile(journal);
    // The run's clock steps a fixed time per frame, so on a slow machine a click can come while
    // the pistol still waits for its next shot (game time, not the wall's): each shot is clicked
    // again until its haptic shows.
    for (size_t shot = 1; shot <= 3; ++shot) {
        for (int attempt = 0; attempt < 10 && FireHaptics(journal) < shot; ++attempt) {
            ASSERT_EQ(Xdo({"mousemove", "--window", window, "1200", "330", "click", "1"}).exitCode, 0);
            (void)WaitForText(journal, "\"pattern\":\"LightImpact\"", shot, 3.0);
        }
        ASSERT_EQ(FireHaptics(journal), shot) << Testing::ReadTextFile(journal);
    }
    ASSERT_TRUE(WaitForText(log, "`Practice Dummy` is hit by `PistolBullet`: 0 left", 1, 60.0)) << Testing::ReadTextFile(log);
    const std::string aimed = Grab(window, shots + "/window_aiming.png");
    ASSERT_FALSE(aimed.empty());
    const std::optional<Image> frame = Platform::PngFile::Read(aimed);
    ASSERT_TRUE(frame.has_value());
    EXPECT_GT(RedPixels(*frame), 60) << "the laser's dot";
    EXPECT_EQ(FireHaptics(journal), 3u) << Testing::ReadTextFile(journal);
    EXPECT_EQ(CountOf(Testing::ReadTextFile(log), "`Practice Dummy` is hit by `PistolBullet`"), 3u) << Testing::ReadTextFile(log);
    std::cout << "screenshots: " << shots << "/window_{walking,walked,aiming}.png\n";
}
