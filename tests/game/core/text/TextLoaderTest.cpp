/*
 * Checks how TextLoader turns a key into text for the current language and specialisation, and
 * what it answers when something is lacking. The fixture parses a small table into an asset, hands
 * it to a loader on a detached object and wakes the loader by hand. The asset must be assigned
 * before OnWake, which reports missing data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/localization/KelCSV.h"
#include "framework/log/K.h"
#include "game/core/text/TextLoader.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;

namespace {

class TextLoaderTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        _object = Platform::SceneObject::CreateDetached("Text Loader");
        _loader = &_object->AddComponent<TextLoader>();
        // An empty Specialization cell marks the general text of a key. QWE-RTY has a general row
        // and a Touch row, so the same key can give "Play" or "Tap to play".
        auto asset = std::make_shared<Kelmont::LocalizationAsset>(
            Kelmont::LocalizationAsset::FromTable(Kelmont::KelCSV::Parse("Key,Specialization,English,Russian\n"
                                                                         "2NE-9A2,,English,Английский\n"
                                                                         "N9H-OOD,,Russian,Русский\n"
                                                                         "QWE-RTY,,Play,Играть\n"
                                                                         "QWE-RTY,Touch,Tap to play,Нажмите\n")));
        _loader->localizationData = asset;
        _loader->OnWake(); // detached objects get no callbacks
    }
    std::unique_ptr<Platform::SceneObject> _object;
    TextLoader* _loader = nullptr;
};

} // namespace

TEST_F(TextLoaderTest, ResolvesKeysInTheCurrentLanguageAndSpecialisation) {
    EXPECT_EQ(_loader->Specialization(), "Android");
    // No row is marked Android, so the lookup falls back to the general one.
    EXPECT_EQ(_loader->Get("QWE-RTY"), "Play");
    _loader->SetSpecialization("Touch");
    EXPECT_EQ(_loader->Get("QWE-RTY"), "Tap to play");
    _loader->SetLanguage(LanguageId::Russian);
    EXPECT_EQ(_loader->Get("QWE-RTY"), "Нажмите");
    // Touch is still selected, but this key has no Touch row and its general text is used.
    EXPECT_EQ(_loader->Get("N9H-OOD"), "Русский");
    EXPECT_TRUE(_loader->HasKey("2NE-9A2"));
    EXPECT_FALSE(_loader->HasKey("ZZZ-ZZZ"));
}

TEST_F(TextLoaderTest, AMissingKeyShowsBetweenPercentSigns) {
    EXPECT_EQ(_loader->Get("KEY-MIS"), "%KEY-MIS%");
    EXPECT_EQ(_loader->Get(""), "%%");
}

TEST_F(TextLoaderTest, ALanguageTheTablesLackShowsEnglishButIsReported) {
    // Starting from Russian makes the later "Play" a real switch to English, not a language left
    // over from before. The handler is added afterwards, so this call is not counted.
    _loader->SetLanguage(LanguageId::Russian);
    int raised = 0;
    _loader->EventLanguageChanged.Add([&] { ++raised; });
    _loader->SetLanguage(LanguageId::Chinese);
    // The loader keeps the language that was asked for, while the asset holds the one actually
    // shown.
    EXPECT_EQ(_loader->Language(), LanguageId::Chinese);
    EXPECT_EQ(_loader->Get("QWE-RTY"), "Play");
    EXPECT_EQ(_loader->localizationData->CurrentLanguage(), "English");
    _loader->SetLanguage(LanguageId::Chinese); // raised also for the same language
    EXPECT_EQ(raised, 2);
}

TEST_F(TextLoaderTest, SelectingALanguageIsNotedVerbosely) {
    // Verbosity is global, so the old value is put back before the check.
    const auto verbosity = Kelmont::K::verbosity;
    Kelmont::K::verbosity = ::Verbosity::Verbose;
    Platform::ScopedLogCapture log;
    // The table has no Hungarian column; the log names the requested language, not the one shown.
    _loader->SetLanguage(LanguageId::Hungarian);
    Kelmont::K::verbosity = verbosity;
    EXPECT_TRUE(log.Contains("Selected language Hungarian"));
}

TEST(TextLoaderWithoutData, AssertsAndAnswersWithTheKey) {
    const auto object = Platform::SceneObject::CreateDetached("Text Loader");
    auto& loader = object->AddComponent<TextLoader>();
    Platform::ScopedLogCapture log;
    // The break counter runs on across tests, so only its increase by one is meaningful.
    const int breaks = Platform::LogSink::DebugBreakCount();
    loader.OnWake();
    EXPECT_TRUE(log.Contains("Localization data is missed!"));
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), breaks + 1);
    EXPECT_EQ(loader.Get("2NE-9A2"), "%2NE-9A2%");
    EXPECT_FALSE(loader.HasKey("2NE-9A2"));
    loader.SetLanguage(LanguageId::Russian);
    // The choice of language is kept even with no tables to apply it to.
    EXPECT_EQ(loader.Language(), LanguageId::Russian);
}
