/*
 * Checks the game's real text tables, both as data and through TextLoader. One test rebuilds the
 * tables from the CSV and compares them with the stored asset, which catches an asset left behind
 * after an edit. The others check that keys are well formed and unique, that texts are filled in
 * for each language of the asset, and that the keys used for language names and gamepad notices
 * resolve.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "framework/localization/KelCSV.h"
#include "framework/localization/LocalizationAsset.h"
#include "framework/utils/KelHash.h"
#include "game/core/text/LanguageIdHelper.h"
#include "game/core/text/TextLoader.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;

namespace {

// The game's own text tables: data/Data/Texts/texts.csv, built into the asset the text loader uses.
class TextTablesTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The asset root is global, so it is kept for TearDown to restore. It must be switched
        // before Load, because the resource paths are relative to it.
        _previousRoot = Platform::Assets::Root();
        Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
        _asset = Platform::Assets::Load<Kelmont::LocalizationAsset>("Data/Texts/localization");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can
        // dereference the asset.
        ASSERT_NE(_asset, nullptr);
    }
    void TearDown() override { Platform::Assets::SetRoot(_previousRoot); }
    std::shared_ptr<Kelmont::LocalizationAsset> _asset;
    std::string _previousRoot;
};

// Compares the lists position by position, so a different order fails as well. The fatal size
// check keeps the second index in range, but it leaves only this function, and the calling test
// continues.
void ExpectSameItems(const std::vector<Kelmont::LocalizationItem>& aBuilt, const std::vector<Kelmont::LocalizationItem>& aTable) {
    ASSERT_EQ(aBuilt.size(), aTable.size());
    for (size_t i = 0; i < aBuilt.size(); ++i) {
        EXPECT_EQ(aBuilt[i].key, aTable[i].key);
        // The hash is recomputed from the key instead of being taken from the rebuilt table, so a
        // stale stored hash is found even if both lists agree.
        EXPECT_EQ(aBuilt[i].keyHash, Kelmont::KelHash::Get(aBuilt[i].key)) << aBuilt[i].key;
        EXPECT_EQ(aBuilt[i].specialization, aTable[i].specialization) << aBuilt[i].key;
        EXPECT_EQ(aBuilt[i].values, aTable[i].values) << aBuilt[i].key;
    }
}

} // namespace

TEST_F(TextTablesTest, TheAssetIsBuiltFromTheCurrentTable) {
    const auto table = Kelmont::LocalizationAsset::FromTable(Kelmont::KelCSV::LoadFromResourcesAsText("Data/Texts/texts"));
    ASSERT_EQ(_asset->languages.size(), table.languages.size()) << "run tools/make_texts.py after editing texts.csv";
    for (size_t i = 0; i < table.languages.size(); ++i)
        EXPECT_EQ(_asset->languages[i].name, table.languages[i].name);
    ExpectSameItems(_asset->items, table.items);
    ExpectSameItems(_asset->specializedItems, table.specializedItems);
}

TEST_F(TextTablesTest, EnglishAndAnotherLanguageHoldEveryText) {
    ASSERT_GE(_asset->languages.size(), 2u);
    EXPECT_EQ(_asset->languages[0].name, "English");
    // Accepts three characters, a hyphen and three more, as in "2NE-9A2"; lower-case letters fail.
    const std::regex keyForm("^[1-9A-Z0]{3}-[1-9A-Z0]{3}$");
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto* list : {&_asset->items, &_asset->specializedItems}) {
        for (const auto& item : *list) {
            EXPECT_TRUE(std::regex_match(item.key, keyForm)) << item.key;
            // Uniqueness covers the pair of key and specialisation, so a key may appear once as
            // general text and again for Touch.
            EXPECT_TRUE(seen.insert({item.key, item.specialization}).second) << item.key << " is listed twice";
            ASSERT_EQ(item.values.size(), _asset->languages.size()) << item.key;
            for (const auto& value : item.values)
                EXPECT_FALSE(value.empty()) << item.key;
        }
    }
    for (const auto& language : _asset->languages) {
        // An unknown name would map to English and come back as "English", so the round trip fails
        // for a column that is no language of the game.
        EXPECT_EQ(LanguageIdHelper::GetLanguageName(LanguageIdHelper::GetLanguageId(language.name)), language.name)
            << language.name << " is no LanguageId name";
    }
}

TEST_F(TextTablesTest, EveryLanguageNameAndGamepadNoticeResolves) {
    const auto object = Platform::SceneObject::CreateDetached("Text Loader");
    auto& loader = object->AddComponent<TextLoader>();
    loader.localizationData = _asset;
    loader.OnWake();
    loader.SetSpecialization("Touch");
    // This walks the languages of the enumeration, not just those in the tables. A language
    // without a column shows English, so its keys must still resolve.
    for (const std::string_view name : LanguageIdHelper::Names()) {
        loader.SetLanguage(LanguageIdHelper::GetLanguageId(name));
        for (const std::string_view each : LanguageIdHelper::Names()) {
            const std::string key = LanguageIdHelper::GetLanguageKey(each);
            EXPECT_TRUE(loader.HasKey(key)) << key;
            // A key between percent signs is the loader's answer for a missing text, so getting it
            // back would mean the lookup failed.
            EXPECT_NE(loader.Get(key), "%" + key + "%") << key << " in " << name;
        }
        for (const char* key : {"2EM-UBD", "PTO-V30", "EAH-2DV"})
            EXPECT_TRUE(loader.HasKey(key)) << key;
    }
    loader.SetLanguage(LanguageId::Russian);
    EXPECT_EQ(loader.Get("N9H-OOD"), "Русский");
    EXPECT_EQ(loader.Get("2EM-UBD"), "Геймпад подключён");
    loader.SetLanguage(LanguageId::English);
    EXPECT_EQ(loader.Get("2EM-UBD"), "Gamepad connected");
    _asset->SetCurrentLanguage("English"); // the asset is shared with the cache
}
