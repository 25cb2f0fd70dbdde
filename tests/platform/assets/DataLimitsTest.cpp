/*
 * Checks how the asset loader treats JSON that nests too deeply, and how values and text are
 * shortened and escaped for the log. Nested builds the deep input for both the parser and the
 * preview, and ScopedLogCapture holds the messages the parser produces.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/DataLimits.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/LogSink.h"

using namespace Platform;

namespace {

std::string Nested(size_t aDepth) { return std::string(aDepth, '[') + std::string(aDepth, ']'); }

} // namespace

TEST(DataLimits, ADocumentNestedPastTheLimitIsRefusedOnceNamingFileAndDepth) {
    // The two enclosing objects count as levels too, so 65 brackets are reported as 67.
    for (const size_t depth : {65u, 20000u, 100000u}) {
        ScopedLogCapture capture;
        EXPECT_FALSE(ParseJsonFile("Data/deep.asset.json", R"({"fields": {"a": )" + Nested(depth) + "}}"));
        // One entry however deep the text goes; the ASSERT also keeps Entries()[0] below from
        // reading an empty list.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains("`Data/deep.asset.json` nests " + std::to_string(depth + 2) + " levels deep"))
            << capture.Entries()[0].text;
    }
    ScopedLogCapture capture;
    EXPECT_TRUE(ParseJsonFile("Data/ok.asset.json", Nested(DataLimits::kMaxDepth)));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(DataLimits, APreviewIsShortAndCutWithoutWritingOutTheValue) {
    const struct {
        nlohmann::json value;
        // Each cut preview is 40 characters with its dots, such as 37 brackets and 3 dots, or a
        // quote, 36 letters and 3 dots.
        std::string preview;
    } cases[] = {
        {nlohmann::json::parse(R"([1, "a", {"b": null}])"), R"([1,"a",{"b":null}])"},
        {nlohmann::json::parse(Nested(DataLimits::kMaxDepth)), std::string(37, '[') + "..."},
        {nlohmann::json(std::string(100000, 'x')), "\"" + std::string(36, 'x') + "..."},
        {nlohmann::json::parse(R"({"k": [1, ")" + std::string(50000, 'x') + "\"]}"), R"({"k":[1,")" + std::string(28, 'x') + "..."},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DataLimits::Preview(test.value), test.preview);
        EXPECT_LE(DataLimits::Preview(test.value).size(), DataLimits::kPreviewLength);
    }
}

TEST(DataLimits, LogTextHasItsControlCharactersEscaped) {
    EXPECT_EQ(EscapeForLog("a\x1b[31mb\n\t\r\x7f\x01 ok é"), "a\\x1b[31mb\\n\\t\\r\\x7f\\x01 ok é");
}
