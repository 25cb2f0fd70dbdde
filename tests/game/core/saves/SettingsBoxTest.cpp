/*
 * Tests how the settings record is read, repaired, upgraded and written back. Read parses the
 * stored text once, lays it over the default document, validates the values and then returns the
 * same instance for every later call, so tests that read twice call ForgetRecords in between.
 * Versions 1 and 2 are upgraded to 3, and other foreign versions or unreadable text give the
 * defaults. The last tests feed it damaged text and check that later code can still index and
 * divide by the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/json/KelJSON.h"
#include "game/core/saves/ResolutionItem.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/Time.h"
#include "tests/game/core/saves/SavesFixture.h"

using namespace Vexmire;

namespace {

class SettingsBoxTest : public SavesFixture {
protected:
    // Has to be called before the settings are read, as the language is detected during the read.
    // The rate is a fraction, so {60, 1} means 60 Hz.
    static void SetDeviceLanguage(Platform::SystemLanguage aLanguage, Platform::RefreshRate aRate = {60, 1}) {
        Platform::DeviceOverrides overrides;
        overrides.language = aLanguage;
        overrides.refreshRate = aRate;
        Platform::Device::Configure(overrides);
    }
    /// The default document with some members replaced.
    static std::string DefaultWith(std::initializer_list<std::pair<const char*, Kelmont::KelJSONNode>> aMembers) {
        // Parsing gives a new document on each call, so the shared default text stays as it is.
        // The node is const, yet Set changes the document it refers to.
        const auto document = Kelmont::KelJSON::Parse(SettingsBoxLoader::defaultSave).Root();
        for (const auto& [key, value] : aMembers)
            document.Set(key, value);
        return document.ToString();
    }
    // Text becomes a quoted JSON string and an int a bare number. Both are needed because
    // fractions are stored as strings.
    static Kelmont::KelJSONNode Data(const char* aText) { return Kelmont::KelJSONNode::NewData(aText); }
    static Kelmont::KelJSONNode Data(int aValue) { return Kelmont::KelJSONNode::NewData(aValue); }
};

} // namespace

// Both sides have 50 members and each written key is found in the default document, so the two
// sets of keys are the same. A new setting needs an entry in the default text and a new count
// here.
TEST_F(SettingsBoxTest, TheDefaultDocumentHasEveryMemberOfTheRecord) {
    const auto document = Kelmont::KelJSON::Parse(SettingsBoxLoader::defaultSave).Root();
    EXPECT_EQ(document.NumChildren(), 50);
    SettingsBox box;
    const auto written = Kelmont::KelJSON::Serialize(box);
    ASSERT_EQ(written.NumChildren(), 50);
    for (const auto& [key, value] : written.Members())
        EXPECT_TRUE(document.ContainsKey(key)) << key;
}

TEST_F(SettingsBoxTest, NoStoredSettingsGiveTheDefaultsWithTheDetectedLanguage) {
    SetDeviceLanguage(Platform::SystemLanguage::Russian);
    Platform::ScopedLogCapture log;
    // The reference is to the one instance the loader keeps, which the last two checks of this
    // test confirm.
    SettingsBox& box = SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    EXPECT_TRUE(log.Contains("Auto Select language."));
    EXPECT_TRUE(log.Contains("Select language `Russian`"));
    EXPECT_FALSE(log.Contains("Looks like that save data"));
    EXPECT_FALSE(log.Contains("members; those keep their default values")); // the default document is whole
    EXPECT_EQ(box.language, "Russian");
    EXPECT_EQ(box.version, 3);
    EXPECT_EQ(box.scheme01ButtonsX, (std::vector<int32_t>{-154, 48, -48, 48, -211, 0, 0, 200}));
    EXPECT_EQ(box.scheme01ButtonsY, (std::vector<int32_t>{154, 211, 211, 211, -48, 0, 0, 0}));
    EXPECT_EQ(box.scheme01ButtonsScale, (std::vector<float>{1, 1, 1, 1, 1, 1, 1.25f, 1.25f}));
    EXPECT_EQ(box.scheme03ButtonsScale, std::vector<float>(8, 1.0f));
    EXPECT_EQ(box.scheme04ButtonsX, box.scheme01ButtonsX);
    EXPECT_FALSE(box.aimPointer);
    EXPECT_TRUE(box.vsync);
    EXPECT_EQ(box.targetFrameRate, 60);
    EXPECT_EQ(box.screenWidth, -1);
    // The second key is not even looked up, since a record is already in memory.
    EXPECT_EQ(&SettingsBoxLoader::Read("another_key"), &box); // read once per process
    EXPECT_EQ(SettingsBoxLoader::Instance(), &box);
}

// Version 3 is current and 1 and 2 have an upgrade, but 7 is neither, so nothing of the document
// is used: both the volume 0.25 and Polish give way to defaults. The rejected text is kept word
// for word under the key with `.unread` added.
TEST_F(SettingsBoxTest, AnotherVersionGivesTheDefaults) {
    Store("settings_slot_0", R"({ "version": 7, "music_volume": "0.25", "language": "Polish" })");
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    ASSERT_TRUE(log.Contains("Looks like that save data has older save version (7), so load default settings."));
    EXPECT_TRUE(log.Contains("Default settings is loaded."));
    EXPECT_FALSE(log.Contains("Auto Select language."));
    EXPECT_EQ(box.musicVolume, 1.0f);
    EXPECT_EQ(box.language, "English");
    EXPECT_EQ(Stored("settings_slot_0.unread"), R"({ "version": 7, "music_volume": "0.25", "language": "Polish" })");
    // In that order.
    int versionLine = -1, defaultLine = -1;
    // Finds the position of both messages in the log. A missing version line would leave -1 and
    // let the comparison pass, which is why its presence is asserted earlier.
    for (size_t i = 0; i < log.Entries().size(); ++i) {
        if (log.Entries()[i].text.find("older save version (7)") != std::string::npos)
            versionLine = static_cast<int>(i);
        if (log.Entries()[i].text.find("Default settings is loaded.") != std::string::npos)
            defaultLine = static_cast<int>(i);
    }
    EXPECT_LT(versionLine, defaultLine);
}

// The string for the language is never closed, so not even the version before it is used. It
// counts as 0 and the read goes on as for a foreign version.
TEST_F(SettingsBoxTest, AnUnreadableDocumentGivesTheDefaultsAndIsReported) {
    Store("settings_slot_0", R"({ "version": 3, "language": "Polish)");
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    EXPECT_TRUE(log.Contains("[SettingsBoxLoader] The document under `settings_slot_0` cannot be read"));
    EXPECT_TRUE(log.Contains("older save version (0)"));
    EXPECT_EQ(box.language, "English");
    EXPECT_EQ(box.scheme02ButtonsX.size(), 8u);
}

TEST_F(SettingsBoxTest, AVersionTwoDocumentIsUpgradedOverTheDefaults) {
    // An older document: no layouts 3 and 4, no frame rate, no zoom, no volumes.
    Store("settings_slot_0", R"({ "version": 2, "vibrations": "False", "language": "Russian", "input_kind": 3, "input_theme": 1, )"
                             R"("scheme_01_buttons_x": [ 1, 2, 3, 4, 5, 6, 7, 8 ], "scheme_02_buttons_x": [ 9, 9, 9, 9, 9, 9, 9, 9 ] })");
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    // The upgrade detects the language anew and drops the stored Russian, while other stored
    // values are kept.
    EXPECT_TRUE(log.Contains("Update settings (2) to (3). Detect language `English`."));
    EXPECT_EQ(box.language, "English"); // detected again on an English device
    EXPECT_EQ(box.version, 2);          // until it is written
    EXPECT_FALSE(box.vibrations);
    EXPECT_EQ(box.inputKind, 3);
    EXPECT_EQ(box.inputTheme, 1);
    EXPECT_EQ(box.scheme01ButtonsX, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(box.scheme02ButtonsX, std::vector<int32_t>(8, 9));
    // What the older document lacked comes from the defaults, not from empty values.
    EXPECT_EQ(box.scheme03ButtonsX, (std::vector<int32_t>{-154, 48, -48, 48, -211, 0, 0, 200}));
    EXPECT_EQ(box.scheme04SticksScale, std::vector<float>(3, 1.0f));
    EXPECT_EQ(box.targetFrameRate, 60);
    EXPECT_EQ(box.musicVolume, 1.0f);
    EXPECT_EQ(box.soundsVolume, 1.0f);
    EXPECT_EQ(box.controlsAlpha, 1.0f);
    // The document has no opacity. Had it been read as 0, validation would have reset it to 1 and
    // logged that, so the missing line shows that the 1 came from the defaults.
    EXPECT_FALSE(log.Contains("Reset Controls Alpha to 1"));

    // Writing turns the record into a full current document: version 3 and all 50 members,
    // including those the old text lacked.
    SettingsBoxLoader::Write("settings_slot_0", box);
    const auto stored = Kelmont::KelJSON::Parse(Stored("settings_slot_0")).Root();
    EXPECT_EQ(stored["version"].AsInt(), 3);
    EXPECT_EQ(stored.NumChildren(), 50);
    EXPECT_EQ(stored["scheme_03_buttons_x"].NumChildren(), 8);
    EXPECT_EQ(stored["target_frame_rate"].AsInt(), 60);
}

// Version 1 goes to 3 in one step, as the log line shows. Traditional Chinese is mapped to the one
// "Chinese" the game offers.
TEST_F(SettingsBoxTest, AVersionOneDocumentIsUpgradedToo) {
    SetDeviceLanguage(Platform::SystemLanguage::ChineseTraditional);
    Store("settings_slot_0", R"({ "version": 1, "sounds_volume": "0.5" })");
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    EXPECT_TRUE(log.Contains("Update settings (1) to (3). Detect language `Chinese`."));
    EXPECT_EQ(box.soundsVolume, 0.5f);
    EXPECT_EQ(box.musicVolume, 1.0f);
}

TEST_F(SettingsBoxTest, AStoredAutoLanguageIsDetectedWhileValidating) {
    SetDeviceLanguage(Platform::SystemLanguage::French);
    // The document is current, so no upgrade takes part. The input kind of 2 shows that only the
    // language is replaced.
    Store("settings_slot_0", DefaultWith({{"language", Data("Auto")}, {"input_kind", Data(2)}}));
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    EXPECT_TRUE(log.Contains("Auto Select language."));
    EXPECT_EQ(box.language, "French");
    EXPECT_EQ(box.inputKind, 2);
}

TEST_F(SettingsBoxTest, AHiddenControlsOpacityIsReset) {
    struct Case {
        const char* stored;
        float read;
        bool reset;
    };
    // 0.000005 is above zero but still counts as hidden, so the limit is not zero itself. "1E-06"
    // covers exponent notation, and 0.5 is an ordinary value that must pass untouched.
    for (const Case c : {Case{"0.000005", 1.0f, true}, Case{"0", 1.0f, true}, Case{"-0.5", 1.0f, true}, Case{"0.5", 0.5f, false},
                         Case{"1E-06", 1.0f, true}}) {
        SCOPED_TRACE(c.stored);
        // Without this, each case after the first would get the record of the first one back.
        ForgetRecords();
        Store("settings_slot_0", DefaultWith({{"controls_alpha", Data(c.stored)}}));
        Platform::ScopedLogCapture log;
        EXPECT_FLOAT_EQ(SettingsBoxLoader::Read("settings_slot_0").controlsAlpha, c.read);
        EXPECT_EQ(log.Contains("Reset Controls Alpha to 1"), c.reset);
    }
}

TEST_F(SettingsBoxTest, ValuesLaterCodeIndexesOrDividesByAreRepaired) {
    Store("settings_slot_0", DefaultWith({{"scheme_02_buttons_y", Kelmont::KelJSON::Parse("[ 1, 2 ]").Root()},
                                          {"scheme_04_sticks_scale", Kelmont::KelJSONNode::NewData("no array")},
                                          {"input_theme", Data(9)},
                                          {"target_frame_rate", Data(0)},
                                          {"camera_zoom", Data(-3)},
                                          {"music_volume", Data("4.5")}}));
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    // An array of the wrong length is replaced as a whole, not filled up: the stored 1 and 2 are
    // gone and all eight values are defaults.
    EXPECT_EQ(box.scheme02ButtonsY, (std::vector<int32_t>{154, 211, 211, 211, -48, 0, 0, 0}));
    EXPECT_EQ(box.scheme04SticksScale, std::vector<float>(3, 1.0f));
    EXPECT_EQ(box.inputTheme, 0);
    EXPECT_EQ(box.targetFrameRate, 60);
    EXPECT_EQ(box.cameraZoom, 0);
    EXPECT_EQ(box.musicVolume, 1.0f);
    EXPECT_TRUE(log.Contains("`scheme_02_buttons_y` holds 2 values instead of 8"));
    EXPECT_TRUE(log.Contains("`input_theme` 9 is outside 0 to 3"));
    // The repaired theme 0 selects an existing layout, where the stored 9 would have selected
    // none.
    EXPECT_NE(box.Scheme(box.inputTheme).buttonsX, nullptr);
}

TEST_F(SettingsBoxTest, WriteStampsTheVersionAndStoresEveryMember) {
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    // An outdated number put in on purpose, to show that Write sets the version in the record
    // itself as well as in the text.
    box.version = 1;
    box.musicVolume = 0.25f;
    box.language = "Spanish";
    box.scheme02ButtonsScale[3] = 1.5f;
    SettingsBoxLoader::Write("settings_slot_0", box);
    EXPECT_EQ(box.version, 3);
    const std::string text = Stored("settings_slot_0");
    // rfind with position 0 can match only at the start, so this tests the beginning of the text.
    // It shows all three spellings: 0.25 quoted, the whole number 1 bare and a flag as "True".
    EXPECT_EQ(text.rfind(R"({ "version": 3, "music_volume": "0.25", "sounds_volume": 1, "vibrations": "True", )", 0), 0u);
    // Makes the next Read parse what was just written. The old reference is not used after this.
    ForgetRecords();
    SettingsBox& read = SettingsBoxLoader::Read("settings_slot_0");
    EXPECT_EQ(read.language, "Spanish");
    EXPECT_EQ(read.scheme02ButtonsScale[3], 1.5f);
}

TEST_F(SettingsBoxTest, TheScreensRefreshRateStandsForTargetFrameRate120) {
    struct Case {
        int target;
        Platform::RefreshRate screen;
        int applied;
    };
    // A target of 120 takes the screen's rate, while 30 and 60 ignore it. 60000/1001 is about
    // 59.94 and gives 60, so the rate is not cut off; 241/2 is 120.5 and gives 120, so a half is
    // not rounded up. A rate of 0/0 falls back to 60.
    for (const Case c : {Case{120, {60000, 1001}, 60}, Case{120, {90, 1}, 90}, Case{120, {0, 0}, 60}, Case{30, {144, 1}, 30},
                         Case{60, {90, 1}, 60}, Case{120, {241, 2}, 120}}) {
        SetDeviceLanguage(Platform::SystemLanguage::English, c.screen);
        SettingsBox box;
        box.targetFrameRate = c.target;
        box.ApplyScreenSettings();
        EXPECT_EQ(Platform::Time::TargetFrameRate(), c.applied) << c.target << " at " << c.screen.Value();
    }
    // The target frame rate is global and the fixture does not reset it.
    Platform::Time::Reset();
}

TEST_F(SettingsBoxTest, SystemLanguagesMatchByExactName) {
    struct Case {
        Platform::SystemLanguage system;
        const char* chosen;
    };
    // Simplified Chinese and plain Chinese both become "Chinese". German, Serbo-Croatian and an
    // unknown language are not offered and fall back to English.
    for (const Case c : {Case{Platform::SystemLanguage::English, "English"}, Case{Platform::SystemLanguage::Hungarian, "Hungarian"},
                         Case{Platform::SystemLanguage::ChineseSimplified, "Chinese"}, Case{Platform::SystemLanguage::Chinese, "Chinese"},
                         Case{Platform::SystemLanguage::Portuguese, "Portuguese"}, Case{Platform::SystemLanguage::SerboCroatian, "English"},
                         Case{Platform::SystemLanguage::German, "English"}, Case{Platform::SystemLanguage::Unknown, "English"}}) {
        SetDeviceLanguage(c.system);
        EXPECT_EQ(SettingsBoxLoader::SelectLanguage(), c.chosen);
    }
}

// SetUp has dropped the instance, so validation finds no record and has to return without touching
// one.
TEST_F(SettingsBoxTest, ValidatingWithoutSettingsOnlyWarns) {
    Platform::ScopedLogCapture log;
    SettingsBoxLoader::ValidateSettings();
    EXPECT_TRUE(log.Contains("[SettingsBoxLoader] No settings have been read yet"));
}

TEST(ResolutionItem, ListsEachRateOnce) {
    ResolutionItem item;
    item.width = 1920;
    item.height = 1080;
    // The second 60 is dropped and the order of the first additions is kept, which leaves 60 and
    // 144.
    item.AddRefresRate(60).AddRefresRate(60).AddRefresRate(144);
    EXPECT_EQ(item.Count(), 2);
    EXPECT_EQ(item.RefreshRateValues(), (std::vector<int>{60, 144}));
    EXPECT_EQ(item.ToString(), "1920x1080");
    SettingsBox box;
    EXPECT_EQ(box.GetRatio(1920, 1080, 60).Value(), 0.0);
}

// Truncated, edited or foreign settings: every read gives a record later code can index and
// divide by, and what it gives is written back as a current document.
TEST_F(SettingsBoxTest, BrokenDocumentsGiveUsableSettings) {
    // Mixes cut-off text, valid JSON with wrong types or ranges, and raw bytes. In the last one
    // the letter g ends the escape \x02, since an escape of this kind runs on as long as
    // hexadecimal digits follow.
    const std::vector<std::string> documents = {
        "",
        "{",
        "}}",
        "{ \"version\": 3, \"scheme_01_buttons_x\": [ 1, 2",
        "{ \"version\": 3 }",
        "{ \"version\": 2, \"input_theme\": 40, \"camera_zoom\": 7 }",
        "{ \"version\": 1, \"scheme_03_sticks_x\": { \"a\": 1 }, \"controls_alpha\": \"-1\" }",
        "{ \"version\": \"3\\u00",
        "[ 3, 3, 3 ]",
        "{ \"version\": 3, \"target_frame_rate\": -120, \"music_volume\": \"NaN\", \"sounds_volume\": \"-2\" }",
        "\x01\x02garbage\xff",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        Platform::ScopedLogCapture log;
        ForgetRecords();
        Store("settings_slot_0", text);
        SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
        // Checks every layout and not just the selected one, because the player can switch to
        // another later.
        for (int theme = 0; theme < SettingsBox::SchemeCount; ++theme) {
            const TouchScheme scheme = box.Scheme(theme);
            EXPECT_EQ(scheme.buttonsX->size(), 8u);
            EXPECT_EQ(scheme.buttonsY->size(), 8u);
            EXPECT_EQ(scheme.buttonsScale->size(), 8u);
            EXPECT_EQ(scheme.sticksX->size(), 3u);
            EXPECT_EQ(scheme.sticksY->size(), 3u);
            EXPECT_EQ(scheme.sticksScale->size(), 3u);
        }
        EXPECT_NE(box.Scheme(box.inputTheme).buttonsX, nullptr);
        EXPECT_GT(box.targetFrameRate, 0);
        EXPECT_GE(box.cameraZoom, 0);
        EXPECT_LE(box.cameraZoom, 2);
        // Comparisons with NaN are false, so these two checks also fail if the "NaN" text gets
        // through as a number.
        EXPECT_TRUE(box.musicVolume >= 0.0f && box.musicVolume <= 1.0f);
        EXPECT_TRUE(box.soundsVolume >= 0.0f && box.soundsVolume <= 1.0f);
        EXPECT_GT(box.controlsAlpha, 0.0f);
        EXPECT_NE(box.language, "Auto");
        // Even settings made from garbage are written as a complete document with 50 members.
        SettingsBoxLoader::Write("settings_slot_0", box);
        EXPECT_EQ(Kelmont::KelJSON::Parse(Stored("settings_slot_0")).Root().NumChildren(), 50);
    }
}

TEST_F(SettingsBoxTest, ACurrentDocumentCutShortKeepsTheDefaultsOfWhatItLacks) {
    // The text ends inside an array, but the members before the cut are still used. Four keys are
    // present, counting the cut array, so 50 - 4 = 46 are reported as missing. The array then
    // fails the length check and is replaced separately.
    Store("settings_slot_0", R"({ "version": 3, "music_volume": "0.5", "vibrations": "False", "scheme_01_buttons_x": [ 1, 2)");
    Platform::ScopedLogCapture log;
    SettingsBox& box = SettingsBoxLoader::Read("settings_slot_0");
    EXPECT_TRUE(log.Contains("[SettingsBoxLoader] The settings under `settings_slot_0` lack 46 members; those keep their default values."));
    EXPECT_EQ(box.musicVolume, 0.5f);
    EXPECT_FALSE(box.vibrations);
    EXPECT_EQ(box.soundsVolume, 1.0f); // not the empty value 0
    EXPECT_TRUE(box.vsync);
    EXPECT_TRUE(box.fullscreen);
    EXPECT_EQ(box.targetFrameRate, 60);
    EXPECT_TRUE(log.Contains("Auto Select language.")); // the default "Auto" stands for the missing language
    EXPECT_EQ(box.scheme01ButtonsX, (std::vector<int32_t>{-154, 48, -48, 48, -211, 0, 0, 200})); // the cut array is repaired
}
