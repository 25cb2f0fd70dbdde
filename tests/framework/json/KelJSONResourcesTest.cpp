/*
 * Loads JSON documents through the asset system, as text and in the binary form, and checks that a
 * missing asset gives a failed result naming its path. The fixture points the global asset root at
 * a temporary directory, each test writes its files there, and TearDown restores the root.
 * Resource paths leave out the file extension.
 */
#include <gtest/gtest.h>

#include "framework/json/KelJSON.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

namespace {

// A data root of its own for each test; the game's root comes back afterwards.
class KelJSONResources : public ::Testing::FreshStateTest {
protected:
    // The old root must be saved before SetRoot replaces it, or TearDown would have nothing to go
    // back to.
    void SetUp() override {
        _previousRoot = Platform::Assets::Root();
        Platform::Assets::SetRoot(_dir.Path());
    }
    void TearDown() override { Platform::Assets::SetRoot(_previousRoot); }

    void WriteFile(const std::string& aRelative, const std::string& aContents) const {
        // ASSERT in a helper leaves only the helper; the calling test goes on and fails at its
        // load.
        ASSERT_TRUE(Platform::Files::WriteText(_dir.Path() + "/" + aRelative, aContents));
    }

private:
    Testing::TempDir _dir;
    std::string _previousRoot;
};

} // namespace

TEST_F(KelJSONResources, ReadsTextAssetsByResourcePath) {
    // The byte-order mark and the line break inside the object must both be skipped for the text
    // to parse.
    WriteFile("Data/defaults.txt", "\xEF\xBB\xBF{ \"version\": 3,\n \"vsync\": \"True\" }");
    const auto result = KelJSON::LoadFromResourcesAsText("Data/defaults");
    ASSERT_TRUE(result.Succeeded()) << result.Error();
    EXPECT_EQ(result.Root().ToString(), R"({ "version": 3, "vsync": "True" })");
}

TEST_F(KelJSONResources, ReadsTheBinaryFormFromByteAssets) {
    const KelJSONNode document = KelJSONNode::NewObject();
    document["level"].SetAsInt(7);
    const std::vector<uint8_t> bytes = document.SaveToBytes();
    // Building the string from iterators keeps zero bytes, which a construction from a C string
    // would cut off at.
    WriteFile("Data/level.bytes", std::string(bytes.begin(), bytes.end()));
    const auto result = KelJSON::LoadFromResourcesAsStream("Data/level");
    ASSERT_TRUE(result.Succeeded()) << result.Error();
    EXPECT_EQ(result.Root()["level"].AsInt(), 7);
    EXPECT_EQ(KelJSON::LoadFromAsText(Platform::TextAsset("[ 1 ]")).Root().ToString(), "[ 1 ]");
}

TEST_F(KelJSONResources, AMissingAssetFailsWithItsPath) {
    // Captures the error that the failed loads may log.
    Platform::ScopedLogCapture log;
    const auto result = KelJSON::LoadFromResourcesAsText("Data/nothing");
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(result.Error(), "KelJSON LoadFromResources: Text asset `Data/nothing` not found.");
    EXPECT_TRUE(KelJSON::LoadFromResourcesAsStream("Data/nothing").Failed());
}
