#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

constexpr int kClickFrame = 310;                           // "Play" pressed
constexpr int kLastFrame = 470 + Testing::kTapShiftFrames; // Level_01 in and shown

struct Case {
    const char* name;
    const char* storedSave; // the hero save under "Level_01_slot_0"; nullptr for none
    bool warns;
};

// The headless game with consent stored and, when given, a hero save for Level_01; "Play" is
// clicked in the lobby and the level starts.
Testing::ProcessResult PlayFirstLevel(const Case& aCase) {
    Testing::TempDir dir;
    const std::string prefs = dir.Path() + "/prefs";
    std::filesystem::create_directories(prefs);
    std::string values = R"("GDPR_Ads": {"type": "int", "value": 2})";
    if (aCase.storedSave != nullptr) {
        std::string escaped;
        for (const char c : std::string(aCase.storedSave)) {
            if (c == '"' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        values += R"(, "Level_01_slot_0": {"type": "string", "value": ")" + escaped + "\"}";
    }
    std::ofstream(prefs + "/prefs.json") << R"({"format": "vexmire-preferences", "version": 1, "values": {)" << values << "}}";
    const std::string script = dir.Path() + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame);
    return Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--window", "1280x720", "--frames",
                                std::to_string(kLastFrame), "--input-script", script, "--prefs-dir", prefs, "--data-root",
                                Testing::SourceDir() + "/data"},
                               240.0);
}

} // namespace

// The level start loads the hero's save for the scene: a record of another version is reported,
// and the level still starts; without a record the starting kit applies, silently.
TEST(HeroSaveStart, PlayLoadsTheHeroSaveOfTheFirstLevel) {
    const Case cases[] = {
        {"a save of version 2", R"({"version": 2, "scene_name": "Level_01", "health": {"value": 1, "total": 3}})", true},
        {"no save", nullptr, false},
    };
    for (const Case& c : cases) {
        const Testing::ProcessResult result = PlayFirstLevel(c);
        ASSERT_EQ(result.exitCode, 0) << c.name << "\n" << result.out << result.err;
        const std::string log = result.out + result.err; // warnings go to the error stream
        const size_t lobby = result.out.find("Lobby shown");
        const size_t warning = log.find("Can't load save `Level_01_slot_0`.");
        const size_t gameplay = result.out.find("Game state changed to `Gameplay`");
        ASSERT_NE(lobby, std::string::npos) << c.name << "\n" << log;
        ASSERT_NE(gameplay, std::string::npos) << c.name << "\n" << log;
        EXPECT_LT(lobby, gameplay) << c.name;
        if (c.warns) {
            EXPECT_NE(warning, std::string::npos) << c.name << "\n" << log;
            EXPECT_EQ(log.find("Can't load save", warning + 1), std::string::npos) << c.name << ": reported once";
        } else {
            EXPECT_EQ(warning, std::string::npos) << c.name << "\n" << log;
            EXPECT_EQ(log.find("[SaveBox"), std::string::npos) << c.name << "\n" << log;
        }
    }
}

// The money in a saved kit is held when the run starts, so it does not count as collected there.
TEST(HeroSaveStart, TheRunStartsHoldingTheMoneyOfTheSavedKit) {
    const Case c{"a kit with 7 gold",
                 R"({"version": 1, "scene_name": "Level_01", "inventory": {"count": 1, "item_0": {"preset": "coin_gold", "quantity": 7}}})",
                 false};
    const Testing::ProcessResult result = PlayFirstLevel(c);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Run started on level 0 with 7 money held"), std::string::npos) << result.out << result.err;
}
