/*
 * Builds a localization asset from a small CSV table and checks its lookups by key and by hash. A
 * lookup takes the text for the requested specialization if that row has one in the selected
 * language, then the common text, and otherwise reports a miss. The selected language is an index
 * into each row's values, so rows that are too short and indexes out of range must also end as
 * misses. The last test checks that the type's fields can be found by name for data files.
 */
#include <gtest/gtest.h>

#include "framework/localization/LocalizationAsset.h"
#include "framework/utils/KelHash.h"
#include "platform/core/LogSink.h"

using Kelmont::KelCSV;
using Kelmont::KelHash;
using Kelmont::LocalizationAsset;

namespace {

LocalizationAsset MakeAsset() {
    // Four rows have no specialization and two have "Touch". "SHR-001" and the "Touch" row of
    // "SHR-002" stop after English, which the tests on short rows depend on. The final line break
    // adds an empty row that must not become an item.
    return LocalizationAsset::FromTable(KelCSV::Parse("Key,Specialization,English,Russian\n"
                                                      "2NE-9A2,,English,Russian-ru\n"
                                                      "TAP-001,,Click,Klik\n"
                                                      "TAP-001,Touch,Tap,Tap-ru\n"
                                                      "SHR-001,,Only english\n"
                                                      "SHR-002,Touch,Short touch\n"
                                                      "SHR-002,,Common,Common-ru\n"));
}

} // namespace

TEST(LocalizationAsset, BuildsItemsAndLanguagesFromATable) {
    const auto asset = MakeAsset();
    ASSERT_EQ(asset.languages.size(), 2u);
    EXPECT_EQ(asset.languages[1].name, "Russian");
    EXPECT_EQ(asset.languages[1].index, 1);
    // Rows with a specialization go to a list of their own, so the six texts split into four and
    // two. Table order is kept, which puts "TAP-001" first among the specialised ones.
    EXPECT_EQ(asset.items.size(), 4u);
    ASSERT_EQ(asset.specializedItems.size(), 2u);
    EXPECT_EQ(asset.specializedItems[0].keyHash, KelHash::Get("TAP-001"));
}

TEST(LocalizationAsset, ASpecialisedTextWinsOnlyForItsSpecialisation) {
    auto asset = MakeAsset();
    EXPECT_EQ(asset.Get("TAP-001", "Touch"), "Tap");
    // No row is specialised for "Android", so the common text answers.
    EXPECT_EQ(asset.Get("TAP-001", "Android"), "Click");
    EXPECT_EQ(asset.Get("TAP-001"), "Click");
    // The lookup by hash follows the same order as the one by key.
    EXPECT_EQ(asset.Get(KelHash::Get("TAP-001"), "Touch"), "Tap");
    asset.SetCurrentLanguage("Russian");
    EXPECT_EQ(asset.Get("TAP-001", "Touch"), "Tap-ru");
    EXPECT_EQ(asset.Get("TAP-001", ""), "Klik");
}

TEST(LocalizationAsset, MissesGivePercentKeysOrEmptyTexts) {
    const auto asset = MakeAsset();
    // A lookup by key can show the missing key between percent signs. A lookup by hash has only
    // the number, so its miss gives an empty text.
    EXPECT_EQ(asset.Get("XXX-XXX", "Touch"), "%XXX-XXX%");
    EXPECT_EQ(asset.Get("XXX-XXX"), "%XXX-XXX%");
    EXPECT_EQ(asset.Get(KelHash::Get("XXX-XXX"), "Touch"), "");
    EXPECT_EQ(asset.Get(KelHash::Get("XXX-XXX")), "");
    // Filled beforehand to show that a failed TryGet clears the result instead of leaving it
    // alone.
    std::string result = "stale";
    EXPECT_FALSE(asset.TryGet(KelHash::Get("XXX-XXX"), "Touch", result));
    EXPECT_EQ(result, "");
    EXPECT_TRUE(asset.HasKey("TAP-001"));
    EXPECT_TRUE(asset.HasKey("TAP-001", "Touch"));
    EXPECT_FALSE(asset.HasKey("XXX-XXX", "Touch"));
    EXPECT_FALSE(asset.HasKey("SHR-002x"));
}

// A row with fewer texts than languages must not be read past its values.
TEST(LocalizationAsset, AShortRowHasNoTextForTheLaterLanguages) {
    auto asset = MakeAsset();
    asset.SetCurrentLanguage("Russian");
    // Russian is index 1 but this row has a single value, so the row counts as missing for this
    // language, and HasKey agrees below.
    EXPECT_EQ(asset.Get("SHR-001"), "%SHR-001%");
    EXPECT_EQ(asset.Get(KelHash::Get("SHR-001")), "");
    EXPECT_FALSE(asset.HasKey("SHR-001", "Touch"));
    // the short specialised row falls through to the common text
    EXPECT_EQ(asset.Get("SHR-002", "Touch"), "Common-ru");
    asset.SetCurrentLanguage("English");
    EXPECT_EQ(asset.Get("SHR-001"), "Only english");
    EXPECT_EQ(asset.Get("SHR-002", "Touch"), "Short touch");
    // The field is public and can hold any index. 7 is beyond the two languages and -1 is below
    // the first; both must act as a miss for keys that exist.
    asset.selectedLanguage = 7;
    EXPECT_EQ(asset.Get("TAP-001"), "%TAP-001%");
    asset.selectedLanguage = -1;
    EXPECT_EQ(asset.Get("TAP-001"), "%TAP-001%");
    EXPECT_EQ(asset.CurrentLanguage(), "<Undefined>");
}

TEST(LocalizationAsset, AnUnknownLanguageKeepsTheSelection) {
    auto asset = MakeAsset();
    asset.SetCurrentLanguage("Russian");
    EXPECT_EQ(asset.selectedLanguage, 1);
    // An unknown name leaves the index at 1 instead of resetting it.
    asset.SetCurrentLanguage("Klingon");
    EXPECT_EQ(asset.CurrentLanguage(), "Russian");
    EXPECT_TRUE(asset.HasLanguage("English"));
    EXPECT_FALSE(asset.HasLanguage("Klingon"));
    EXPECT_EQ(LocalizationAsset::GetCurrentSpecialization(), "Android");
    const LocalizationAsset empty;
    EXPECT_EQ(empty.CurrentLanguage(), "<Undefined>");
}

TEST(LocalizationAsset, TheFirstOfTwoEqualHashesWins) {
    auto asset = MakeAsset();
    // Item 1 is "TAP-001". The copy keeps its key hash and gets other texts, so only the order of
    // the list decides which one answers.
    auto twin = asset.items[1];
    twin.values = {"Second", "Second"};
    asset.items.push_back(twin);
    EXPECT_EQ(asset.Get("TAP-001"), "Click");
}

TEST(LocalizationAsset, ATableWithoutTheHeaderGivesAnEmptyAssetWithAWarning) {
    Platform::ScopedLogCapture log;
    // The first row has no key and specialization columns, so none of the columns can be taken as
    // languages and nothing is built.
    const auto asset = LocalizationAsset::FromTable(KelCSV::Parse("English,Russian\nx,y"));
    EXPECT_TRUE(asset.items.empty());
    EXPECT_TRUE(asset.languages.empty());
    EXPECT_TRUE(log.Contains("[LocalizationAsset]"));
}

TEST(LocalizationAsset, IsDescribedForDataFiles) {
    const Platform::TypeInfo* type = Platform::TypeInfo::Find("LocalizationAsset");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("specializedItems"), nullptr);
    EXPECT_EQ(type->FindField("selectedLanguage")->Kind(), Platform::ValueKind::Int);
    // Goes down through the description: the list field, its element, the element's record and a
    // field of that record. The null checks use ASSERT because each later line dereferences the
    // pointer before it.
    const auto* items = type->FindField("items");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(items->Value().element, nullptr);
    EXPECT_EQ(items->Value().element->kind, Platform::ValueKind::Record);
    EXPECT_NE(items->Value().element->record()->FindField("keyHash"), nullptr);
}
