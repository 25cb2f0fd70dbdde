/*
 * Follows localization data from files to looked-up texts, both as a CSV table and as a ready-made
 * asset description in JSON. Each test writes its files into a temporary directory that serves as
 * the asset root until TearDown restores the old one. Resource paths carry no extension, so
 * "Data/Texts/texts" finds a .csv file in one test and a .txt file in another.
 */
#include <gtest/gtest.h>

#include "framework/localization/KelCSV.h"
#include "platform/assets/TextAsset.h"
#include "framework/localization/LocalizationAsset.h"
#include "platform/assets/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelCSV;

namespace {

class KelCSVAssetTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // Read before SetRoot overwrites it; TearDown needs this value to undo the change for
        // later tests.
        _previousRoot = Platform::Assets::Root();
        Platform::Assets::SetRoot(_dir.Path());
    }
    void TearDown() override { Platform::Assets::SetRoot(_previousRoot); }
    void Write(const std::string& aRelative, const std::string& aText) {
        ASSERT_TRUE(Platform::Files::WriteText(_dir.Path() + "/" + aRelative, aText));
    }
    Testing::TempDir _dir;
    std::string _previousRoot;
};

} // namespace

TEST_F(KelCSVAssetTest, ReadsATextTableByResourcePath) {
    Write("Data/Texts/texts.csv", "\xEF\xBB\xBFKey,Specialization,English\r\n2NE-9A2,,\"English, of course\"\r\n");
    const auto table = KelCSV::LoadFromResourcesAsText("Data/Texts/texts");
    // Three rows, not two: the final line break opens one more, empty row after the header and the
    // text.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0][0], "Key"); // the byte-order mark is not part of the first field
    // The quotes protect the comma, so it does not split the field, and they are not part of the
    // value.
    EXPECT_EQ(table[1][2], "English, of course");
    const auto asset = Kelmont::LocalizationAsset::FromTable(table);
    EXPECT_EQ(asset.Get("2NE-9A2"), "English, of course");
}

TEST_F(KelCSVAssetTest, AMissingResourceGivesAnEmptyTableWithAnError) {
    Platform::ScopedLogCapture log;
    EXPECT_TRUE(KelCSV::LoadFromResourcesAsText("Data/Texts/nothing").empty());
    EXPECT_TRUE(log.Contains("[KelCSV] No text resource `Data/Texts/nothing`"));
    // A null asset pointer is accepted and gives an empty table.
    EXPECT_TRUE(KelCSV::LoadFromAsText(nullptr).empty());
}

#include "framework/utils/KelHash.h"

TEST_F(KelCSVAssetTest, ALocalizationAssetLoadsFromItsDataFile) {
    // The stored hash must equal what KelHash gives for the key, because the lookup matches on
    // hashes. Computing it here keeps the test data in step with the hash function.
    const std::string hash = std::to_string(Kelmont::KelHash::Get("2NE-9A2"));
    // selectedLanguage is 1, so lookups take the second entry of each values list: "Russkiy" from
    // the common item and "Tap" from the one specialised for "Touch".
    Write("Data/texts.asset.json", R"({"type": "LocalizationAsset", "fields": {
        "source": {"asset": "Data/Texts/texts"},
        "languages": [{"index": 0, "name": "English"}, {"index": 1, "name": "Russian"}],
        "items": [{"key": "2NE-9A2", "keyHash": )" +
                                       hash + R"(, "values": ["English", "Russkiy"]}],
        "specializedItems": [{"key": "2NE-9A2", "keyHash": )" +
                                       hash + R"(, "specialization": "Touch", "values": ["Tap English", "Tap"]}],
        "selectedLanguage": 1}})");
    // The file behind the "source" reference above; it has to exist before the load for that
    // reference to resolve.
    Write("Data/Texts/texts.txt", "Key,Specialization,English\n");
    // Done before Load because the asset refers to a text file that has to be loaded along with
    // it.
    Platform::TextAsset::RegisterFileKinds();
    const auto asset = Platform::Assets::Load<Kelmont::LocalizationAsset>("Data/texts");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->CurrentLanguage(), "Russian");
    EXPECT_EQ(asset->Get("2NE-9A2"), "Russkiy");
    EXPECT_EQ(asset->Get("2NE-9A2", "Touch"), "Tap");
    ASSERT_NE(asset->source, nullptr);
    // Reads the referenced file through the loaded asset, which shows that source holds the text
    // and not just a path.
    EXPECT_EQ(KelCSV::LoadFromAsText(asset->source.get()).front().front(), "Key");
}
