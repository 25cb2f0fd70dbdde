/*
 * Checks the binary form of KelJSON documents and the ways to store them: byte vectors, streams,
 * Base64 and files. Saving writes a tag for each value, followed by a count, a length or the raw
 * value, and loading rebuilds nodes whose text is compared with the original's ToString. Loaders
 * report failure through a result object that carries a message, which is also logged, so the
 * failure tests capture the log before they load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONNode.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;
using Platform::ScopedLogCapture;

namespace {

// Holds integer, float, double, boolean, text, object and array values, with an empty array inside
// another, so one round trip passes through all the value kinds these tests save.
KelJSONNode SampleDocument() {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["version"].SetAsInt(3);
    root["ratio"].SetAsFloat(0.25f);
    root["precise"].SetAsDouble(0.1234567891234);
    root["on"].SetAsBool(true);
    root["name"].SetValue("Zoë");
    root["list"].Add(KelJSONNode::NewData(-1)).Add(KelJSONNode::NewArray());
    return root;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> aBytes) {
    std::vector<uint8_t> bytes;
    for (const int b : aBytes)
        bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

} // namespace

// Comparing exact bytes fixes the stored layout, so a changed tag or field width fails here even
// if saving and loading still agree. Integers are little-endian: 258 is 1 * 256 + 2 and is stored
// as 2, 1, 0, 0.
TEST(KelJSONBinary, WritesTagsCountsAndLengthPrefixedKeys) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["a"].SetAsInt(258);
    root["b"].SetAsBool(false);
    root["c"].SetValue("hi");
    root["d"].SetAsFloat(0.5f);
    root["e"].SetAsDouble(0.1234567891234);                                         // more digits than a float keeps
    const std::vector<uint8_t> expected = Bytes({2, 5,   0, 0,    0,                // object of 5
                                                 1, 'a', 4, 2,    1,    0,    0,    // int 258
                                                 1, 'b', 6, 0,                      // bool false
                                                 1, 'c', 3, 2,    'h',  'i',        // text
                                                 1, 'd', 7, 0,    0,    0,    0x3F, // float 0.5
                                                 1, 'e', 5, 0x62, 0x11, 0xC1, 0x37, 0xDD, 0x9A, 0xBF, 0x3F}); // double
    EXPECT_EQ(root.SaveToBytes(), expected);
}

TEST(KelJSONBinary, RoundTripsADocumentThroughBytesStreamsAndBase64) {
    const KelJSONNode root = SampleDocument();
    EXPECT_EQ(KelJSON::LoadFromBytes(root.SaveToBytes()).Root().ToString(), root.ToString());

    std::stringstream stream;
    ASSERT_TRUE(root.SaveToStream(stream));
    EXPECT_EQ(KelJSON::LoadFromStream(stream).Root().ToString(), root.ToString());

    const std::string base64 = root.SaveToBase64();
    EXPECT_EQ(base64.size() % 4, 0u);
    EXPECT_EQ(KelJSON::LoadFromBase64(base64).Root().ToString(), root.ToString());
    EXPECT_EQ(KelJSONNode::NewArray().SaveToBase64(), "AQAAAAA=");
}

TEST(KelJSONBinary, ReadScalarsTakeTheDevicesTextForm) {
    // The bytes are made before the culture changes. They hold the float itself and no text, so
    // the comma can only come from formatting at load time.
    const std::vector<uint8_t> bytes = KelJSONNode::NewData(1.5f).SaveToBytes();
    Platform::ScopedCulture german("de-DE");
    EXPECT_EQ(KelJSON::LoadFromBytes(bytes).Root().Value(), "1,5");
}

// The single entry has a key of length 0. It gets a generated key instead, whose 36 characters are
// 32 hex digits and four hyphens.
TEST(KelJSONBinary, EmptyKeysBecomeGuids) {
    const auto root = KelJSON::LoadFromBytes(Bytes({2, 1, 0, 0, 0, 0, 4, 1, 0, 0, 0})).Root();
    ASSERT_EQ(root.NumChildren(), 1);
    EXPECT_EQ(root[0].Key().size(), 36u);
}

TEST(KelJSONBinary, BytesAfterTheRootAreIgnored) {
    std::vector<uint8_t> bytes = SampleDocument().SaveToBytes();
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x13});
    EXPECT_TRUE(KelJSON::LoadFromBytes(bytes).Succeeded());
}

// A count is a signed 32-bit number, so four FF bytes mean -1 and are refused as negative. The
// largest positive count passes that check and must then fail because no elements follow.
TEST(KelJSONBinary, BrokenDataFailsWithAMessage) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {Bytes({9}), "KelJSON Deserialize: Unknown tag 9"},
        {Bytes({0}), "KelJSON Deserialize: Unknown tag 0"},
        {Bytes({}), "KelJSON Deserialize: The data ends before the document does."},
        {Bytes({1, 0xFF, 0xFF, 0xFF, 0x7F}), "KelJSON Deserialize: The data ends before the document does."}, // huge count
        {Bytes({2, 0xFF, 0xFF, 0xFF, 0xFF}), "KelJSON Deserialize: Negative element count -1."},
        {Bytes({1, 0, 0, 0, 0x80}), "KelJSON Deserialize: Negative element count -2147483648."},
        {Bytes({3, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "KelJSON Deserialize: The data ends before the document does."}, // long string
        {Bytes({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "KelJSON Deserialize: The data ends before the document does."},
        {Bytes({4, 1, 2}), "KelJSON Deserialize: The data ends before the document does."},
        {Bytes({2, 1, 0, 0, 0, 1, 'a'}), "KelJSON Deserialize: The data ends before the document does."},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // the check below.
        ScopedLogCapture log;
        const auto result = KelJSON::LoadFromBytes(c.bytes);
        EXPECT_TRUE(result.Failed()) << c.message;
        EXPECT_EQ(result.Error(), c.message);
        EXPECT_TRUE(log.Contains(c.message));
    }
}

// Each round opens an array of one element that holds the next array, and none is ever completed.
// The depth limit has to stop the load before the bytes run out, or the error would be the one for
// data that ends early.
TEST(KelJSONBinary, NestingIsBounded) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 100000; ++i)
        bytes.insert(bytes.end(), {1, 1, 0, 0, 0});
    ScopedLogCapture log;
    EXPECT_EQ(KelJSON::LoadFromBytes(bytes).Error(), "KelJSON Deserialize: Containers nested too deep.");
}

TEST(KelJSONBinary, InvalidBase64Fails) {
    ScopedLogCapture log;
    // These break the length rule, put padding in the middle, pad too much, use a character
    // outside the alphabet, or continue after the padding.
    for (const char* text : {"AQAAAAA", "AQ=AAAA=", "A===", "AQAA*AA=", "AQAAAAA=AAAA"}) {
        EXPECT_TRUE(KelJSON::LoadFromBase64(text).Failed()) << text;
    }
    EXPECT_TRUE(log.Contains("KelJSON LoadFromBase64: The text is not valid Base64."));
}

TEST(KelJSONFiles, TextFilesAreWrittenInTheirFolderAndReadBack) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/saves/deep/doc.json";
    const KelJSONNode root = SampleDocument();
    ASSERT_TRUE(root.SaveToFileAsText(path));
    std::ifstream file(path);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, root.Export());
    const auto loaded = KelJSON::LoadFromFileAsText(path);
    ASSERT_TRUE(loaded.Succeeded());
    EXPECT_EQ(loaded.Root().ToString(), root.ToString());
}

TEST(KelJSONFiles, StreamFilesAreOverwrittenFromTheStart) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/doc.bin";
    ASSERT_TRUE(SampleDocument().SaveToFileAsStream(path));
    const KelJSONNode small = KelJSONNode::NewObject();
    small["a"].SetAsInt(1);
    // The second document is shorter than the first. Had it been appended, the load would return
    // the sample, since reading stops after the first root.
    ASSERT_TRUE(small.SaveToFileAsStream(path));
    const auto loaded = KelJSON::LoadFromFileAsStream(path);
    ASSERT_TRUE(loaded.Succeeded());
    EXPECT_EQ(loaded.Root().ToString(), R"({ "a": 1 })");
}

TEST(KelJSONFiles, MissingFilesFailWithTheirPath) {
    ScopedLogCapture log;
    const auto text = KelJSON::LoadFromFileAsText("/nonexistent/doc.json");
    EXPECT_TRUE(text.Failed());
    EXPECT_EQ(text.Error(), "KelJSONItem LoadFromTextFile: File `/nonexistent/doc.json` not found.");
    EXPECT_TRUE(KelJSON::LoadFromFileAsStream("/nonexistent/doc.bin").Failed());
    // Saving creates absent folders elsewhere, but /proc does not allow it, so the save must
    // report false.
    EXPECT_FALSE(KelJSONNode::NewObject().SaveToFileAsText("/proc/no/such/doc.json"));
}
