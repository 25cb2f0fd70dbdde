#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// The headless boot the issue names, with its own preferences: consent is already given, so no
// popup holds the boot.
Testing::ProcessResult Boot(const std::string& aPrefsDir, const std::string& aDataRoot, const std::vector<std::string>& aExtra = {}) {
    std::filesystem::create_directories(aPrefsDir);
    std::ofstream(aPrefsDir + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--frames",
                                        "400",
                                        "--prefs-dir",
                                        aPrefsDir,
                                        "--data-root",
                                        aDataRoot};
    command.insert(command.end(), aExtra.begin(), aExtra.end());
    return Testing::RunProcess(command, 180.0);
}

TEST(BootProcess, TheHeadlessBootRunsItsStepsInOrderToTheLobby) {
    Testing::TempDir dir;
    const Testing::ProcessResult result = Boot(dir.Path() + "/prefs", Testing::SourceDir() + "/data");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string& log = result.out;
    const std::vector<std::string> steps = {
        "Registered 17 singletons: ResizeScreenHandler, Game, LevelManager, UIRoot, UICamera, TextLoader, MusicPlayer, GlyphInfo, "
        "CameraFollow2D, CameraManager, KelCameraShake, LutManager, VignetteManager, RagdollPool, ThingsDB, AchievementsList, "
        "StageSettingsSlot",
        "Created 15 services: GameStateService, GameModeService, TimeScaleService, LutEffectService, VignetteService, PhraseService, "
        "AwesomeService, SnapshotService, ShakeService, AchievementsService, TrackService, ChallengesService, InputService, "
        "InputMapperService, InputChangeService",
        "Created 33 controllers: WideScreenController, IngameWideScreenController, BlurController, TransitionController",
        "Pools ready: 91 items",
        "Menu scene loaded",
        "Allow.",
        "Game state changed to `Lobby`",
        "Lobby shown"};
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = log.find(step, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << step << "\n" << log << result.err;
        if (found != std::string::npos)
            at = found;
    }
    // Loading is the state the game starts in: the first state event is Lobby.
    EXPECT_EQ(log.find("Game state changed to `Loading`"), std::string::npos);
}

TEST(BootProcess, TheRemoteAdDelayIsAppliedOrReportedMissing) {
    struct Case {
        const char* values;
        const char* line;
    };
    // A remote configuration without the key leaves the boot scene's default of 25 s; a value that
    // is no integer counts as missing.
    const Case cases[] = {{R"({"ad_delay": "30"})", "Interstitial delay set to `30` sec"},
                          {R"({"chapter_2": "1"})", "Interstitial delay set to `25` sec"},
                          {R"({"ad_delay": "soon"})", "RemoteConfig key `ad_delay` is missed!"}};
    for (const Case& c : cases) {
        Testing::TempDir dir;
        const std::string data = dir.Path() + "/data";
        std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
        std::ofstream(data + "/Services/game_analytics.json")
            << R"({"trackingAuthorization": "Authorized", "authorizationDelay": 0.5, "remoteConfig": {"readyDelay": 1.0, "values": )"
            << c.values << R"(, "updates": []}})";
        const Testing::ProcessResult result = Boot(dir.Path() + "/prefs", data);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_NE((result.out + result.err).find(c.line), std::string::npos) << c.values << "\n" << result.out << result.err;
    }
}

// The lobby shows the letterbox bars the boot brings in over the menu scene: black bands across
// the top and bottom fifth of the game picture, the menu drawn over them.
TEST(BootProcess, TheHeadlessLobbyShowsTheLetterboxBars) {
    Testing::TempDir dir;
    const std::string shot = ::testing::TempDir() + "boot_lobby_bars.png";
    const Testing::ProcessResult result = Boot(dir.Path() + "/prefs", Testing::SourceDir() + "/data", {"--screenshot-at", "399:" + shot});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const auto frame = Platform::PngFile::Read(shot);
    ASSERT_TRUE(frame.has_value());
    // The bars' edges: 20 % of the height from the top and from the bottom; the lobby's panels
    // leave the left edge free.
    auto brightness = [&](int aY) {
        const uint8_t* p = frame->At(2, aY);
        return p[0] + p[1] + p[2];
    };
    const int h = frame->Height;
    for (int y : {2, h / 10, h - 1 - h / 10, h - 3})
        EXPECT_LT(brightness(y) * 2, brightness(h / 2)) << "bar row " << y;
    const std::string stem = ::testing::TempDir() + "golden_lobby_bars";
    const auto golden = Platform::CompareWithGolden(*frame, Testing::SourceDir() + "/tests/app/golden/lobby_bars.png", 3, stem);
    EXPECT_TRUE(golden.Matches) << golden.Describe() << "; see " << stem << ".actual.png and .diff.png";
}

} // namespace

namespace {

// The menu scene's ground gives off embers and drifting dust: two lobby frames half a second
// apart differ in the band below the lowest buttons (their bottom edge 475 px from the top of
// the 720 px frame) and above the lower bar, where nothing else moves.
TEST(BootProcess, TheLobbysBackdropMovesBelowTheButtons) {
    Testing::TempDir dir;
    const std::string first = dir.Path() + "/lobby_a.png";
    const std::string second = dir.Path() + "/lobby_b.png";
    const Testing::ProcessResult result =
        Boot(dir.Path() + "/prefs", Testing::SourceDir() + "/data",
             {"--window", "1280x720", "--screenshot-at", "369:" + first, "--screenshot-at", "399:" + second});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const auto a = Platform::PngFile::Read(first);
    const auto b = Platform::PngFile::Read(second);
    ASSERT_TRUE(a.has_value() && b.has_value());
    ASSERT_EQ(a->Height, 720);
    int changed = 0;
    for (int y = 480; y < 570; ++y) {
        for (int x = 0; x < a->Width; ++x) {
            const uint8_t* p = a->At(x, y);
            const uint8_t* q = b->At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12)
                ++changed;
        }
    }
    EXPECT_GT(changed, 500) << "pixels that changed below the buttons";
}

} // namespace
