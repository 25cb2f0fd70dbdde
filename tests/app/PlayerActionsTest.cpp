#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kClickFrame = 310; // "Play" pressed; Level_01 plays from about frame 420

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "player_actions";
    std::filesystem::create_directories(dir);
    return dir;
}

// Prefs with the consent stored, so the lobby comes up without the consent popup.
std::string ConsentPrefs(const std::string& aDir) {
    const std::string prefs = aDir + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    return prefs;
}

size_t Count(const std::string& aText, const std::string& aWhat) {
    size_t count = 0;
    for (size_t at = aText.find(aWhat); at != std::string::npos; at = aText.find(aWhat, at + 1))
        ++count;
    return count;
}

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

// Pixels of the money labels' gold, brighter than any coin.
int LabelPixels(const Image& aImage) {
    int count = 0;
    for (int y = 0; y < aImage.Height; ++y)
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > 235 && p[1] > 195 && p[1] < 235 && p[2] < 120 ? 1 : 0;
        }
    return count;
}

// The route's seven pick-ups in the order the hero meets them, with the money held after each.
const std::vector<std::string> kPickups = {
    "Picked up `coin_copper` x1, money held 1",   "Picked up `coin_copper` x1, money held 2", "Picked up `coin_copper` x1, money held 3",
    "Picked up `coin_silver` x5, money held 8",   "Picked up `coin_gold` x10, money held 18", "Picked up `coin_silver` x5, money held 23",
    "Picked up `ammo_pistol` x12, money held 23",
};

void ExpectPickupsInOrder(const std::string& aOut) {
    const size_t gameplay = aOut.find("Game state changed to `Gameplay`");
    ASSERT_NE(gameplay, std::string::npos) << aOut;
    size_t at = gameplay;
    for (const std::string& pickup : kPickups) {
        const size_t next = aOut.find(pickup, at);
        ASSERT_NE(next, std::string::npos) << "missing after the previous pick-up: " << pickup << "\n" << aOut;
        at = next;
    }
}

} // namespace

// After Play the hero walks right (D), jumps onto the step and off it (Space): the magnet pulls in
// the route's coins and the ammunition pack one by one, each counted into the money held, with
// money labels over them; the laser sight ends on the wall; three presses of the fire key (J)
// fire three pistol shots, each with the pistol's `Fire` haptic in the journal.
TEST(PlayerActions, TheHeroWalksJumpsCollectsTheRouteAndShootsOnTheKeys) {
    Testing::TempDir dir;
    const std::string prefs = ConsentPrefs(dir.Path());
    const std::string script = dir.Path() + "/play.txt";
    std::ofstream(script) << kClickFrame - 2 << " mouse move 640 400\n"
                          << kClickFrame << " mouse down left\n"
                          << kClickFrame + 2 << " mouse up left\n"
                          << "490 mouse move 1200 330\n"
                          << "500 key down D\n560 key down Space\n566 key up Space\n760 key up D\n"
                          << "780 key down J\n782 key up J\n810 key down J\n812 key up J\n840 key down J\n842 key up J\n"
                          << "870 key down Space\n874 key up Space\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string shots = ShotsDir();
    const std::vector<int> frames = {660, 700, 880};
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--window",
                                        "1280x720",
                                        "--frames",
                                        "900",
                                        "--input-script",
                                        script,
                                        "--journal",
                                        journal,
                                        "--prefs-dir",
                                        prefs,
                                        "--data-root",
                                        Testing::SourceDir() + "/data"};
    for (int frame : frames) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + shots + "/headless_" + std::to_string(frame) + ".png");
    }
    const Testing::ProcessResult result = Testing::RunProcess(command, 300.0);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    ExpectPickupsInOrder(result.out);
    EXPECT_EQ(Count(result.out, "Picked up"), kPickups.size()) << result.out;

    // One haptic per shot and nothing else vibrates: the pistol's `Fire` pattern (the device has no
    // rich motor, so its simple form).
    const std::vector<std::string> haptics = JournalLines(journal, "Haptics");
    ASSERT_EQ(haptics.size(), 3u) << Testing::ReadTextFile(journal);
    for (const std::string& line : haptics)
        EXPECT_NE(line.find("\"pattern\":\"LightImpact\""), std::string::npos) << line;

    const std::optional<Image> flying = Platform::PngFile::Read(shots + "/headless_660.png");
    const std::optional<Image> atWall = Platform::PngFile::Read(shots + "/headless_700.png");
    const std::optional<Image> jumping = Platform::PngFile::Read(shots + "/headless_880.png");
    ASSERT_TRUE(flying && atWall && jumping);
    EXPECT_GT(LabelPixels(*flying), 20) << "a money label over the coins flying in";
    EXPECT_GT(RedPixels(*atWall), 60) << "the laser's dot on the wall";
    std::cout << "screenshots: " << shots << "/headless_{660,700,880}.png\n";
}

namespace {

// Waits until the file holds aText aTimes times; whether it did.
bool WaitForText(const std::string& aFile, const std::string& aText, size_t aTimes, double aSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Count(Testing::ReadTextFile(aFile), aText) >= aTimes)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

Testing::ProcessResult Xdo(const std::vector<std::string>& aArguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), aArguments.begin(), aArguments.end());
    return Testing::RunProcess(command, 10.0);
}

std::string Grab(const std::string& aWindow, const std::string& aPath) {
    const auto grabbed = Testing::RunProcess({"import", "-window", aWindow, aPath}, 20.0);
    return grabbed.exitCode == 0 ? aPath : std::string();
}

} // namespace

// The same in a (virtual) X window, played with xdotool: a click on Play, D held with Space
// pressed until the ammunition pack at the route's end is in, the mouse to the right of the hero to aim there, and
// three clicks of the left button that fire the pistol with its haptic each.
TEST(PlayerActions, InAWindowTheHeroWalksJumpsCollectsAndShootsAtTheMouse) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string prefs = ConsentPrefs(dir.Path());
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string log = dir.Path() + "/out.txt";
    Testing::WindowRun game({"--window", "1280x720", "--frames", "100000", "--journal", journal, "--prefs-dir", prefs, "--data-root",
                             Testing::SourceDir() + "/data"},
                            log);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    ASSERT_TRUE(WaitForText(log, "Lobby shown", 1, 180.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the lobby fades in
    // "Play" sits 40 px above the middle of the 720-pixel UI root.
    ASSERT_EQ(Xdo({"mousemove", "--window", window, "640", "320", "click", "1"}).exitCode, 0);
    ASSERT_TRUE(WaitForText(log, "Game state changed to `Gameplay`", 1, 180.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(Xdo({"mousemove", "--window", window, "1200", "330"}).exitCode, 0);
    ASSERT_EQ(Xdo({"keydown", "--window", window, "d"}).exitCode, 0);
    const std::string shots = ShotsDir();
    bool allIn = false;
    for (int i = 0; i < 360 && !allIn; ++i) {
        Xdo({"key", "--window", window, "space"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (i == 4)
            Grab(window, shots + "/window_walking.png");
        allIn = Count(Testing::ReadTextFile(log), "Picked up `ammo_pistol`") > 0;
    }
    Xdo({"keyup", "--window", window, "d"});
    // In real time, on a busy machine with long frames, a coin may arrive in another order or be
    // left behind (the stepped run above takes every one in order); the pack at the route's end
    // and most coins arrive.
    ASSERT_TRUE(allIn) << Testing::ReadTextFile(log);
    EXPECT_GE(Count(Testing::ReadTextFile(log), "Picked up"), kPickups.size() - 2) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_EQ(Xdo({"mousemove", "--window", window, "1200", "330", "click", "1"}).exitCode, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    ASSERT_TRUE(WaitForText(journal, "\"service\":\"Haptics\"", 3, 120.0)) << Testing::ReadTextFile(journal);
    const std::string aimed = Grab(window, shots + "/window_aiming.png");
    ASSERT_FALSE(aimed.empty());
    const std::optional<Image> frame = Platform::PngFile::Read(aimed);
    ASSERT_TRUE(frame.has_value());
    EXPECT_GT(RedPixels(*frame), 60) << "the laser's dot on the wall";
    EXPECT_EQ(JournalLines(journal, "Haptics").size(), 3u) << Testing::ReadTextFile(journal);
    std::cout << "screenshots: " << shots << "/window_{walking,aiming}.png\n";
}
