/*
 * Checks that marked fields of a described type are written to the preference store and read back.
 * Serialize and Deserialize find the fields through Options::Describe, where Preference gives the
 * key. The tests look into the store directly to check the stored form, or fill it by hand to
 * check reading. The fixture gives each test its own directory.
 */
#include <gtest/gtest.h>

#include "framework/scene/KelPlayerPrefs.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelPlayerPrefs;

namespace PrefsTest {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

// The parameter only selects the overload. The table is built on the first call and shared
// afterwards, and its names are the text that ends up in the store.
inline const Platform::EnumInfo& DescribeEnum(Difficulty) {
    static const auto info = Platform::EnumInfo::Make<Difficulty>(
        "Difficulty", {{"Easy", Difficulty::Easy}, {"Normal", Difficulty::Normal}, {"Hard", Difficulty::Hard}});
    return info;
}

// Covers one field for each supported kind, plus one unsupported and one unmarked. The tests
// compare against these defaults when a key is absent or unreadable, so changing one changes what
// they expect.
struct Options {
    std::string name = "player";
    int level = 1;
    float volume = 0.5f;
    bool vibration = true;
    Platform::Vec2 offset{0.5f, -1.25f};
    Platform::Vec3 spawn{1, 2, 3};
    Platform::Quat facing = Platform::Quat::Identity();
    Platform::Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    Difficulty difficulty = Difficulty::Normal;
    std::vector<float> weights{0.25f, 0.75f};
    std::vector<int> slots{3, 1, 2};
    std::vector<std::string> tags{"a"}; // no preference form: skipped
    int unmarked = 7;

    // The keys differ from the field names, so a lookup by key shows that the Preference name was
    // used.
    static void Describe(Platform::TypeBuilder<Options>& aType) {
        aType.Field("name", &Options::name).Preference("opt_name");
        aType.Field("level", &Options::level).Preference("opt_level");
        aType.Field("volume", &Options::volume).Preference("opt_volume");
        aType.Field("vibration", &Options::vibration).Preference("opt_vibration");
        aType.Field("offset", &Options::offset).Preference("opt_offset");
        aType.Field("spawn", &Options::spawn).Preference("opt_spawn");
        aType.Field("facing", &Options::facing).Preference("opt_facing");
        aType.Field("tint", &Options::tint).Preference("opt_tint");
        aType.Field("difficulty", &Options::difficulty).Preference("opt_difficulty");
        aType.Field("weights", &Options::weights).Preference("opt_weights");
        aType.Field("slots", &Options::slots).Preference("opt_slots");
        aType.Field("tags", &Options::tags).Preference("opt_tags");
        aType.Field("unmarked", &Options::unmarked);
    }
};

} // namespace PrefsTest

using PrefsTest::Difficulty;
using PrefsTest::Options;

namespace {

class KelPlayerPrefsTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override { Platform::Prefs::SetDirectory(_dir.Path()); }
    void TearDown() override {
        // The store is closed before the directory is reset, so entries of one test do not carry
        // over to the next.
        Platform::Prefs::Close();
        Platform::Prefs::SetDirectory({});
    }
    Testing::TempDir _dir;
};

} // namespace

TEST_F(KelPlayerPrefsTest, StoresEachMarkedFieldInItsForm) {
    // German writes a comma as decimal mark, so the stored text must show the culture's form: 0.5
    // becomes "0,5". Spaces separate the numbers, which keeps the comma unambiguous.
    Platform::ScopedCulture culture("de-DE");
    Platform::ScopedLogCapture log;
    Options options;
    // The half channel is 0.5 * 255 = 127.5, stored as 80 in hex. The alpha of 0.25 differs from
    // the default so that its loss is visible in the text.
    options.tint = Platform::Color(1.0f, 0.5f, 0.0f, 0.25f);
    KelPlayerPrefs::Serialize(options);
    auto& store = Platform::Prefs::Store();
    EXPECT_EQ(store.GetString("opt_name"), "player");
    EXPECT_EQ(store.GetInt("opt_level"), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("opt_volume"), 0.5f);
    // A bool is kept as an integer, 1 for true.
    EXPECT_EQ(store.GetInt("opt_vibration"), 1);
    EXPECT_EQ(store.GetString("opt_offset"), "0,5 -1,25");
    EXPECT_EQ(store.GetString("opt_tint"), "FF8000"); // six digits, no alpha
    EXPECT_EQ(store.GetString("opt_difficulty"), "Normal");
    EXPECT_EQ(store.GetString("opt_weights"), "0,25 0,75");
    EXPECT_EQ(store.GetString("opt_slots"), "3 1 2");
    EXPECT_FALSE(store.HasKey("opt_tags"));
    // A marked field of an unsupported type is reported by type and field name and leaves no key.
    EXPECT_TRUE(log.Contains("[KelPlayerPrefs] Options.tags"));
    EXPECT_FALSE(store.HasKey("unmarked"));
}

TEST_F(KelPlayerPrefsTest, ReadsBackWhatItStored) {
    // The values set here differ from the defaults, so a field that is not restored shows up as
    // its default in the second object.
    Options written;
    written.name = "zed";
    written.level = 42;
    written.volume = 0.125f;
    written.vibration = false;
    written.offset = {3.5f, 0.00001f};
    written.spawn = {-1, 0, 9.75f};
    written.facing = Platform::Quat(0, 0, 0.7071068f, 0.7071068f);
    written.tint = Platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
    written.difficulty = Difficulty::Hard;
    // The default has two weights, so an empty result proves that the empty list was stored and
    // read, not skipped.
    written.weights = {};
    written.slots = {-5};
    KelPlayerPrefs::Serialize(written);

    Options read;
    KelPlayerPrefs::Deserialize(read);
    EXPECT_EQ(read.name, "zed");
    EXPECT_EQ(read.level, 42);
    EXPECT_EQ(read.volume, 0.125f);
    EXPECT_FALSE(read.vibration);
    // Compared exactly: 0.00001 has to survive the text form without being rounded to zero.
    EXPECT_TRUE(read.offset.ExactlyEquals(written.offset));
    EXPECT_TRUE(read.spawn.x == -1 && read.spawn.z == 9.75f);
    EXPECT_FLOAT_EQ(read.facing.z, 0.7071068f);
    EXPECT_EQ(read.difficulty, Difficulty::Hard);
    EXPECT_TRUE(read.weights.empty());
    EXPECT_EQ(read.slots, std::vector<int>{-5});
    // The colour comes back as the same opaque colour, not as (0, 0, 0, 0).
    EXPECT_EQ(Platform::Color32::FromColor(read.tint), Platform::Color32::FromColor(written.tint));
    // Six digits carry no alpha, so reading fills in full opacity.
    EXPECT_EQ(read.tint.a, 1.0f);
}

TEST_F(KelPlayerPrefsTest, AbsentOrBrokenEntriesKeepTheFieldsAndTheRestIsRead) {
    Platform::ScopedLogCapture log;
    auto& store = Platform::Prefs::Store();
    // Neither this text nor the difficulty below can be converted. Each is logged with its key and
    // the field keeps its value.
    store.SetString("opt_tint", "#zz");
    store.SetString("opt_difficulty", "Impossible");
    store.SetString("opt_level", "not an int"); // another type reads as the current value
    store.SetString("opt_name", "after the broken ones");
    Options options;
    // Differs from the default in every channel, so both a reset to the default and a half-read
    // colour would be noticed.
    options.tint = Platform::Color(0.1f, 0.2f, 0.3f, 0.4f);
    KelPlayerPrefs::Deserialize(options);
    EXPECT_EQ(options.tint, Platform::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(options.difficulty, Difficulty::Normal);
    EXPECT_EQ(options.level, 1);
    EXPECT_EQ(options.name, "after the broken ones");
    EXPECT_TRUE(options.offset.ExactlyEquals(Platform::Vec2(0.5f, -1.25f))); // absent key
    EXPECT_TRUE(log.Contains("Preference `opt_tint`"));
    EXPECT_TRUE(log.Contains("Preference `opt_difficulty`"));
}
