/*
 * Checks how a settings record travels between the preferences store and the single instance that
 * the loader keeps in memory. A first read parses the text stored under the key, or falls back to
 * the record's defaults when there is none or it is broken. Once a record has been read or
 * written, that same instance answers later reads, so a test that changes the stored text must
 * call ResetCache before it can see the change. The last test leaves the loader aside and loads
 * the two shipped assets.
 */
#include <gtest/gtest.h>

#include "framework/json/KelJSON.h"
#include "framework/tools/ToolsSave.h"
#include "framework/tools/ToolsSettings.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::ToolsSave;
using Kelmont::Tools::ToolsSaveLoader;

namespace {

class ToolsSaveTest : public ToolsTest::ToolsFixture {};

TEST_F(ToolsSaveTest, WithoutTheKeyTryReadReportsFalseAndWritesNothing) {
    std::shared_ptr<ToolsSave> save;
    EXPECT_FALSE(ToolsSaveLoader::TryRead("tools_save", save));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->fpsVisible);
    EXPECT_FLOAT_EQ(save->consoleTransparency, 0.75f);
    EXPECT_FALSE(Platform::Prefs::HasKey("tools_save"));
    // The record handed out is the cached one.
    EXPECT_EQ(ToolsSaveLoader::Read("tools_save"), save);
}

TEST_F(ToolsSaveTest, WriteStoresTheKeysInOrderAndReadKeepsTheWrittenInstance) {
    auto save = std::make_shared<ToolsSave>();
    save->version = 7;
    save->fpsVisible = false;
    save->fpsPosition = Platform::Vec2(303, -250);
    ToolsSaveLoader::Write("tools_save", save);
    // Write changes the caller's own object: the 7 set above is replaced by 0 before the text is
    // stored.
    EXPECT_EQ(save->version, 0);
    const std::string text = Platform::Prefs::GetString("tools_save");
    // Offset 2 leaves room for the opening brace and one more character, so version has to be the
    // first member.
    EXPECT_EQ(text.find("\"version\""), 2u) << text;
    size_t last = 0;
    for (const char* key : {"version", "console_visible", "console_transparency", "fps_visible", "fps_position", "memory_visible",
                            "memory_position", "cheats_visible", "cheats_position", "monitor_visible", "monitor_position"}) {
        // The search starts from the beginning for each key, so a key stored out of order gives an
        // offset below last and fails the comparison.
        const size_t at = text.find(std::string("\"") + key + "\"");
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    // Booleans are stored as quoted words, not as JSON true or false.
    EXPECT_NE(text.find("\"fps_visible\": \"False\""), std::string::npos) << text;

    // The text is changed behind the loader's back: the cached false must win over the stored
    // "True".
    Platform::Prefs::SetString("tools_save", R"({"fps_visible": "True"})");
    EXPECT_EQ(ToolsSaveLoader::Read("tools_save"), save);
    EXPECT_FALSE(ToolsSaveLoader::Read("tools_save")->fpsVisible);
}

TEST_F(ToolsSaveTest, AStoredDocumentIsReadWhateverItsVersionAndMissingMembersReadEmpty) {
    ToolsSave stored;
    stored.version = 3;
    stored.fpsVisible = false;
    stored.fpsPosition = Platform::Vec2(5.0f, -6.0f);
    // Storing the text directly bypasses Write, so version stays 3 in the document and nothing is
    // cached before TryRead.
    Platform::Prefs::SetString("tools_save", Kelmont::KelJSON::Serialize(stored).ToString());
    std::shared_ptr<ToolsSave> save;
    EXPECT_TRUE(ToolsSaveLoader::TryRead("tools_save", save));
    EXPECT_FALSE(save->fpsVisible);
    EXPECT_FLOAT_EQ(save->fpsPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(save->fpsPosition.y, -6.0f);
    EXPECT_TRUE(save->memoryVisible);

    // Without this reset the next Read would return the first record, whose fpsVisible is false.
    ToolsSaveLoader::ResetCache();
    Platform::Prefs::SetString("tools_save", R"({"version": 3, "fps_visible": "True"})");
    save = ToolsSaveLoader::Read("tools_save");
    EXPECT_TRUE(save->fpsVisible);
    EXPECT_FALSE(save->memoryVisible) << "a missing member reads as the mapper's empty value";
    EXPECT_FLOAT_EQ(save->monitorPosition.x, 0.0f);
}

TEST_F(ToolsSaveTest, ABrokenDocumentWarnsAndLeavesTheDefaults) {
    // The array is never closed, so parsing fails as a whole. Unlike a document with missing
    // members, this keeps the defaults, and monitorVisible stays true.
    Platform::Prefs::SetString("tools_save", "[1, 2");
    Platform::ScopedLogCapture log;
    const std::shared_ptr<ToolsSave> save = ToolsSaveLoader::Read("tools_save");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->monitorVisible);
    EXPECT_FALSE(log.Entries().empty());
}

TEST_F(ToolsSaveTest, TheShippedSettingsAndBuildVersionLoadWithoutWarnings) {
    Platform::ScopedLogCapture log;
    const auto settings = Platform::Assets::Load<Kelmont::Tools::ToolsSettings>("tools_settings");
    const auto version = Platform::Assets::Load<Kelmont::Tools::BuildVersion>("build_version");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(version, nullptr);
    // The message calls front() only when the check fails, and then the list has at least one
    // entry.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(settings->countOfTouchesForSwipe, 3);
    EXPECT_FALSE(version->value.empty());
    // A new asset's defaults.
    const Kelmont::Tools::ToolsSettings fresh;
    EXPECT_FLOAT_EQ(fresh.fpsPosition.x, 303.0f);
    EXPECT_FLOAT_EQ(fresh.fpsPosition.y, -250.0f);
    EXPECT_FLOAT_EQ(fresh.memoryUpdateInterval, 1.0f);
    EXPECT_EQ(Kelmont::Tools::BuildVersion().value, "0");
}

} // namespace
