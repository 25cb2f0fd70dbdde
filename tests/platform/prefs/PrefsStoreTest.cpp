/*
 * Checks the key-value store on its own, within one process: typed access, exact round trips
 * through the file, and loading of damaged or older files. The usual pattern is to write through
 * one PrefsStore, or to plant a file by hand, and then open another on the same path, since
 * loading happens on construction. Writing needs an explicit Save. Log captures are opened just
 * before the step under test, so that the warnings counted belong to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Culture.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

std::string StorePath(const Testing::TempDir& aDir) { return Files::Join(aDir.Path(), "prefs.json"); }

// Files in the directory whose name starts with aPrefix.
std::vector<std::string> FilesStartingWith(const std::string& aDirectory, const std::string& aPrefix) {
    std::vector<std::string> found;
    for (const std::string& name : Files::List(aDirectory)) {
        // Searching backwards from position 0 can match at the very start only, which makes this a
        // prefix test without scanning the whole name.
        if (name.rfind(aPrefix, 0) == 0)
            found.push_back(name);
    }
    return found;
}

} // namespace

TEST(PrefsStore, KeepsOneTypedValuePerKey) {
    Testing::TempDir dir;
    PrefsStore store(StorePath(dir));
    EXPECT_FALSE(store.HasKey("GDPR_Ads"));
    EXPECT_EQ(store.GetInt("GDPR_Ads", 7), 7);
    store.SetInt("GDPR_Ads", 2);
    store.SetFloat("volume", 0.75f);
    store.SetString("settings_slot_0", "{\"version\": 3}");
    EXPECT_EQ(store.GetInt("GDPR_Ads"), 2);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("settings_slot_0"), "{\"version\": 3}");
    // A read of another type gives the default; a set of another type replaces the value.
    EXPECT_EQ(store.GetString("GDPR_Ads", "none"), "none");
    EXPECT_EQ(store.GetFloat("GDPR_Ads", -1.0f), -1.0f);
    store.SetString("GDPR_Ads", "x");
    // The string took the integer's place, so the key no longer answers as an integer: a key holds
    // one value of one type, never one for each type.
    EXPECT_EQ(store.GetInt("GDPR_Ads", -1), -1);
    store.DeleteKey("GDPR_Ads");
    EXPECT_FALSE(store.HasKey("GDPR_Ads"));
    // The volume and the settings string remain; deleting one key leaves the others alone.
    EXPECT_EQ(store.Count(), 2u);
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
}

TEST(PrefsStore, SavedValuesReadBackExactlyUnderACommaCulture) {
    // German formatting writes a decimal comma. Numbers written that way would not be valid JSON,
    // so saving and loading have to ignore the current culture.
    ScopedCulture comma("de-DE");
    Testing::TempDir dir;
    // The length is given because the text contains a zero byte, where the plain constructor would
    // stop. The first two bytes are not valid UTF-8, so the value cannot be stored as an ordinary
    // JSON string.
    const std::string oddBytes("\xff\xfe raw \x00 bytes", 14);
    {
        PrefsStore store(StorePath(dir));
        store.SetInt("first_launch", 1);
        store.SetInt("min", INT32_MIN);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("tiny", 1e-30f);
        store.SetString("unicode", "\u041f\u0440\u0438\u0432\u0435\u0442 \"quoted\"\n");
        store.SetString("bytes", oddBytes);
        store.SetString("", "empty key");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    ScopedLogCapture capture;
    PrefsStore reopened(StorePath(dir));
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(reopened.GetInt("first_launch"), 1);
    EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
    // Compared exactly, not within a tolerance: the written text must carry enough digits to give
    // back the same float.
    EXPECT_EQ(reopened.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(reopened.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(reopened.GetString("unicode"), "\u041f\u0440\u0438\u0432\u0435\u0442 \"quoted\"\n");
    EXPECT_EQ(reopened.GetString("bytes"), oddBytes);
    EXPECT_EQ(reopened.GetString(""), "empty key");
    EXPECT_EQ(reopened.Count(), 7u);
}

TEST(PrefsStore, UnsavedChangesNeverReachTheFile) {
    Testing::TempDir dir;
    {
        PrefsStore store(StorePath(dir));
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        // Set after the save and followed by the end of the scope, which shows that the destructor
        // does not write pending changes.
        store.SetInt("lost", 2);
    }
    PrefsStore reopened(StorePath(dir));
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_FALSE(reopened.HasKey("lost"));
}

TEST(PrefsStore, ACorruptFileIsSetAsideWithAWarningAndTheStoreStartsEmpty) {
    // Each case is the full content of a preferences file that must be refused as a whole. The
    // name appears in failure messages only.
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"torn JSON", "{\"format\": \"vexmire-preferences\", \"version\": 1, \"values\": {\"a\": {\"type\": \"int\", \"va"},
        {"empty file", ""},
        {"binary garbage", "\x01\x02\x03\xff"},
        {"another document", "{\"hello\": 1}"},
        {"an array", "[1, 2, 3]"},
        {"a future version", "{\"format\": \"vexmire-preferences\", \"version\": 2, \"values\": {}}"},
    };
    for (const Case& c : cases) {
        Testing::TempDir dir;
        ASSERT_TRUE(Files::WriteText(StorePath(dir), c.text));
        ScopedLogCapture capture;
        PrefsStore store(StorePath(dir));
        EXPECT_EQ(store.Count(), 0u) << c.name;
        EXPECT_TRUE(capture.Contains("[Prefs] The preferences file `" + StorePath(dir) + "` is corrupt")) << c.name;
        EXPECT_EQ(capture.Entries().front().severity, LogSeverity::Warning) << c.name;
        // The refused file is renamed, not deleted: its bytes stay readable under the new name and
        // the original path is free again.
        const auto aside = FilesStartingWith(dir.Path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(Files::ReadText(Files::Join(dir.Path(), aside[0])).value_or("?"), c.text) << c.name; // nothing lost
        EXPECT_FALSE(Files::Exists(StorePath(dir))) << c.name;
        // The store stays usable after the refusal, and its next save creates a new file at the
        // original path.
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(PrefsStore(StorePath(dir)).GetInt("fresh"), 1) << c.name;
    }
}

TEST(PrefsStore, AMalformedEntryIsSkippedAndTheRestKept) {
    Testing::TempDir dir;
    // Four entries are bad: a string where an integer belongs, a number above the 32-bit maximum
    // of 2147483647, an unknown type, and a value without its type wrapper. The document itself is
    // sound, so the two good entries load and the file is not set aside.
    ASSERT_TRUE(Files::WriteText(StorePath(dir), R"({"format": "vexmire-preferences", "version": 1, "values": {
        "good": {"type": "int", "value": 5},
        "wrong type": {"type": "int", "value": "five"},
        "too big": {"type": "int", "value": 9999999999},
        "unknown": {"type": "colour", "value": 1},
        "bare": 3,
        "text": {"type": "string", "value": "ok"}}})"));
    ScopedLogCapture capture;
    PrefsStore store(StorePath(dir));
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_EQ(store.GetString("text"), "ok");
    EXPECT_EQ(store.Count(), 2u);
    EXPECT_EQ(capture.Count("is malformed; it is skipped"), 4);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").empty());
}

TEST(PrefsStore, LeftoverTemporariesOfAKilledWriterAreRemoved) {
    Testing::TempDir dir;
    // Imitates a writer that died halfway through a save. The name starts with the prefix the
    // store uses for its temporaries, which is how opening the store recognises it.
    ASSERT_TRUE(Files::WriteText(Files::TemporaryPrefix(StorePath(dir)) + "999-3", "{\"half"));
    PrefsStore store(StorePath(dir));
    // The empty listing shows two things: the leftover is gone, and opening a store does not
    // create its file.
    EXPECT_TRUE(Files::List(dir.Path()).empty());
}

TEST(PrefsStore, AFailedSaveWarnsAndKeepsTheValuesDirty) {
    Testing::TempDir dir;
    const std::string blocked = Files::Join(dir.Path(), "blocked");
    // Puts a directory that is not empty where the file should go, so no file can be moved into
    // its place and the save has to fail.
    ASSERT_TRUE(Files::CreateDirectories(Files::Join(blocked, "prefs.json/inner")));
    PrefsStore store(Files::Join(blocked, "prefs.json"));
    store.SetInt("a", 1);
    ScopedLogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains("[Prefs] The preferences could not be saved"));
    // Staying dirty matters because it is the sign that the values are not on disk yet and that a
    // later save still has work to do.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PrefsStore, NonFiniteAndExtremeFloatsAndByteKeysReadBackEqual) {
    Testing::TempDir dir;
    const std::string byteKey = "slot\xff\xfe";
    // JSON has no number for NaN or the infinities, so these need another written form. The rest
    // are the edges of the float range, and the last entry pairs a plain value with a key that is
    // not valid UTF-8.
    const std::vector<std::pair<std::string, float>> floats = {
        {"nan", std::numeric_limits<float>::quiet_NaN()},     {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},    {"max", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},     {"min", std::numeric_limits<float>::min()},
        {"denorm", std::numeric_limits<float>::denorm_min()}, {byteKey, 0.5f}};
    {
        PrefsStore store(StorePath(dir));
        for (const auto& [key, value] : floats)
            store.SetFloat(key, value);
        // Spells out the bytes of the key above in hexadecimal: slot is 73 6c 6f 74, followed by
        // ff fe. The two keys must stay separate in the file, or one would overwrite the other.
        store.SetString("bytes:736c6f74fffe", "a UTF-8 key that looks like a written byte key");
        ASSERT_TRUE(store.Save());
    }
    ScopedLogCapture capture;
    PrefsStore reread(StorePath(dir));
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().text;
    // Eight floats and one string; a clash between the two similar keys would leave one entry
    // fewer.
    EXPECT_EQ(reread.Count(), floats.size() + 1);
    for (const auto& [key, value] : floats) {
        ASSERT_TRUE(reread.HasKey(key)) << key;
        // The fallback of 1 is not among the stored values, so a float that was lost or came back
        // with another type cannot pass unnoticed.
        const float back = reread.GetFloat(key, 1.0f);
        // NaN is not equal to itself, so it needs its own check.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(back, value) << key;
    }
    EXPECT_EQ(reread.GetString("bytes:736c6f74fffe"), "a UTF-8 key that looks like a written byte key");
}

TEST(PrefsStore, AFileWrittenBeforeByteKeysAndNonFiniteFloatsStillLoads) {
    Testing::TempDir dir;
    // The file is written out by hand, not saved by a store, so the test pins down the format on
    // disk. A change to the writer cannot hide a reader that no longer accepts it.
    ASSERT_TRUE(Files::WriteAtomic(StorePath(dir), R"({
	"format": "vexmire-preferences",
	"version": 1,
	"values": {
		"GDPR_Ads": {"type": "int", "value": 2},
		"name": {"type": "bytes", "value": "41ff"},
		"settings_slot_0": {"type": "string", "value": "{\"version\": 3}"},
		"volume": {"type": "float", "value": 0.75}
	}
}
)"));
    ScopedLogCapture capture;
    PrefsStore store(StorePath(dir));
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(store.Count(), 4u);
    EXPECT_EQ(store.GetInt("GDPR_Ads"), 2);
    // Two hexadecimal digits make one byte: 41 is the letter A and ff is the byte after it.
    EXPECT_EQ(store.GetString("name"), "A\xff");
    EXPECT_EQ(store.GetString("settings_slot_0"), "{\"version\": 3}");
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
}
