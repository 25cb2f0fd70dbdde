/*
 * Checks how KelJSON maps described C++ records to JSON objects and back. Each record type lists
 * its fields in a static Describe, and a field takes part when it carries a JSON key and has a
 * supported type. Serialize builds an object node from a record, while Deserialize fills an
 * existing record in place, so the tests set fields beforehand to tell a value that was read from
 * one that was kept. Layer masks travel as layer names, which the fixture installs before each
 * test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/json/JsonFieldAttribute.h"
#include "framework/json/KelJSON.h"
#include "platform/core/Culture.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;
using Platform::ScopedLogCapture;

namespace MapperTest {

// Unnamed is missing from the table in DescribeEnum on purpose: it stands for a value without a
// name, which has to be saved as the number 7.
enum class Quality : int32_t { Low = 0, Medium = 1, High = 2, Unnamed = 7 };
// The parameter only selects the overload for this enumeration, and its value is not used. The
// table is built on the first call and shared afterwards.
inline const Platform::EnumInfo& DescribeEnum(Quality) {
    static const auto info =
        Platform::EnumInfo::Make<Quality>("Quality", {{"Low", Quality::Low}, {"Medium", Quality::Medium}, {"High", Quality::High}});
    return info;
}

struct Small {
    int32_t version = 1;
    bool vsync = true;
    static void Describe(Platform::TypeBuilder<Small>& aType) {
        aType.Field("version", &Small::version).Json("version");
        aType.Field("vsync", &Small::vsync).Json("vsync");
    }
};

struct Nested {
    int32_t a = 0;
    static void Describe(Platform::TypeBuilder<Nested>& aType) { aType.Field("a", &Nested::a).Json("a"); }
};

// One field of every supported type, the unsupported ones between them, and an unmarked one.
struct Everything {
    std::string name = "hero";
    int32_t level = 4;
    float volume = 0.75f;
    bool music = true;
    Platform::Vec2 offset{1.5f, -2.0f};
    Platform::Vec3 spawn{1.0f, 2.0f, 3.0f};
    Platform::Quat turn{0.0f, 0.0f, 0.5f, 0.8660254f};
    Platform::Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    Quality quality = Quality::High;
    // Bits 0 and 2 are set, which the fixture names Default and Player.
    Platform::LayerMask mask = Platform::LayerMask(0b101u);
    std::vector<float> weights{0.5f, 2.0f, -1.25f};
    std::vector<int32_t> counts{3, -1};
    double precise = 1.0 / 3.0;              // not a saved type
    int64_t big = 1;                         // not a saved type
    std::vector<std::string> tags{"a", "b"}; // not a saved type
    Nested nested{9};                        // not a saved type
    int32_t unmarked = 5;

    // The order of these calls is the order of the members in the written text, which the tests
    // compare literally. The last field gets no Json key and therefore stays out of it.
    static void Describe(Platform::TypeBuilder<Everything>& aType) {
        aType.Field("name", &Everything::name).Json("name");
        aType.Field("level", &Everything::level).Json("level");
        aType.Field("volume", &Everything::volume).Json("volume");
        aType.Field("music", &Everything::music).Json("music");
        aType.Field("offset", &Everything::offset).Json("offset");
        aType.Field("spawn", &Everything::spawn).Json("spawn");
        aType.Field("turn", &Everything::turn).Json("turn");
        aType.Field("tint", &Everything::tint).Json("tint");
        aType.Field("quality", &Everything::quality).Json("quality");
        aType.Field("mask", &Everything::mask).Json("mask");
        aType.Field("weights", &Everything::weights).Json("weights");
        aType.Field("counts", &Everything::counts).Json("counts");
        aType.Field("precise", &Everything::precise).Json("precise");
        aType.Field("big", &Everything::big).Json("big");
        aType.Field("tags", &Everything::tags).Json("tags");
        aType.Field("nested", &Everything::nested).Json("nested");
        aType.Field("unmarked", &Everything::unmarked);
    }
};

struct Twice {
    int32_t first = 1;
    int32_t other = 2;
    int32_t second = 3;
    static void Describe(Platform::TypeBuilder<Twice>& aType) {
        aType.Field("first", &Twice::first).Json("k");
        aType.Field("other", &Twice::other).Json("o");
        // Applies the attribute directly instead of through Json, and reuses the key k, so two
        // fields compete for one member.
        Kelmont::JsonFieldAttribute("k").ApplyTo(aType.Field("second", &Twice::second));
    }
};

// A fixed-size array field and a value reached through a getter and a setter.
struct Fixed {
    std::array<int32_t, 2> pair{1, 2};
    int32_t Volume() const { return _volume; }
    // Negative input becomes 0. A test can thus see whether the mapper called the setter or wrote
    // the stored value by another way.
    void SetVolume(int32_t aVolume) { _volume = aVolume < 0 ? 0 : aVolume; }
    static void Describe(Platform::TypeBuilder<Fixed>& aType) {
        aType.Field("pair", &Fixed::pair).Json("pair");
        aType.Property("volume", &Fixed::Volume, &Fixed::SetVolume).Json("volume");
    }

private:
    int32_t _volume = 5;
};

} // namespace MapperTest

using MapperTest::Everything;
using MapperTest::Quality;

namespace {

// Layer names are global state that mask fields need in both directions. SetUp names layers 0, 2
// and 8 and leaves the others empty; TearDown leaves just Default, so the names do not leak into
// other tests.
class KelJSONMapper : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        std::array<std::string, Platform::LayerMask::LayerCount> names{};
        names[0] = "Default";
        names[2] = "Player";
        names[8] = "Enemy";
        Platform::LayerMask::SetLayerNames(names);
    }
    void TearDown() override { Platform::LayerMask::SetLayerNames({"Default"}); }
};

} // namespace

TEST_F(KelJSONMapper, WritesTheVersionBareAndTheFlagAsQuotedText) {
    EXPECT_EQ(KelJSON::Serialize(MapperTest::Small{}).ToString(), R"({ "version": 1, "vsync": "True" })");
}

// Floats with a fraction are written as quoted text and whole ones bare, which is why weights
// mixes both forms. Fields of an unsupported type leave no member behind, not even an empty one.
TEST_F(KelJSONMapper, WritesEverySupportedFieldInOrderAndSkipsTheRest) {
    EXPECT_EQ(KelJSON::Serialize(Everything{}).ToString(),
              R"({ "name": "hero", "level": 4, "volume": "0.75", "music": "True", "offset": "1.5 -2", "spawn": "1 2 3", )"
              R"("turn": "0 0 0.5 0.8660254", "tint": "FF0000FF", "quality": "High", "mask": [ "Default", "Player" ], )"
              R"("weights": [ "0.5", 2, "-1.25" ], "counts": [ 3, -1 ] })");
}

TEST_F(KelJSONMapper, EveryFieldRoundTripsThroughTheText) {
    Everything original;
    original.name = "Zoë \"Z\"";
    original.level = -12;
    original.volume = 0.00001f;
    original.quality = Quality::Unnamed;
    original.mask = Platform::LayerMask((1u << 8) | (1u << 2));
    original.weights = {1e7f, 0.1f};
    original.counts = {};
    const auto parsed = KelJSON::Parse(KelJSON::Serialize(original).ToString());
    ASSERT_TRUE(parsed.Succeeded());
    Everything read;
    // Four old elements against two saved ones show that the vector is replaced, not appended to
    // or partly overwritten.
    read.weights = {9, 9, 9, 9};
    KelJSON::Deserialize(parsed.Root(), read);
    EXPECT_EQ(read.name, original.name);
    EXPECT_EQ(read.level, -12);
    EXPECT_FLOAT_EQ(read.volume, 0.00001f);
    EXPECT_EQ(read.quality, Quality::Unnamed) << "a value without a name travels as its number";
    EXPECT_EQ(read.mask, original.mask);
    EXPECT_EQ(read.weights, (std::vector<float>{1e7f, 0.1f}));
    EXPECT_TRUE(read.counts.empty());
    EXPECT_EQ(read.offset, original.offset);
    EXPECT_EQ(read.spawn, original.spawn);
    EXPECT_TRUE(read.turn == original.turn);
    EXPECT_EQ(read.tint, original.tint);
}

TEST_F(KelJSONMapper, ACommaDeviceReadsItsOwnRecords) {
    Platform::ScopedCulture german("de-DE");
    Everything original;
    original.volume = 0.5f;
    const std::string text = KelJSON::Serialize(original).ToString();
    EXPECT_NE(text.find(R"("volume": "0,5")"), std::string::npos) << text;
    Everything read;
    // Differs from the saved 0.5, so a member that was not read would show up below.
    read.volume = 0;
    KelJSON::Deserialize(KelJSON::Parse(text).Root(), read);
    EXPECT_EQ(read.volume, 0.5f);
    EXPECT_EQ(read.weights, original.weights);
}

// Deserialize changes its input too: a member the object lacks is added while the record is
// filled. Most supported fields are reset to their empty value, but quality stays High because an
// empty text names no enumerator. The added quality member is that empty text and not the name of
// the kept value.
TEST_F(KelJSONMapper, MissingMembersTakeTheirDefaultsAndAreAdded) {
    const KelJSONNode data = KelJSONNode::NewObject();
    Everything read;
    read.precise = 7.0;
    KelJSON::Deserialize(data, read);
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.level, 0);
    EXPECT_EQ(read.volume, 0.0f);
    EXPECT_FALSE(read.music);
    EXPECT_EQ(read.offset, Platform::Vec2(0, 0));
    EXPECT_EQ(read.spawn, Platform::Vec3(0, 0, 0));
    EXPECT_TRUE(read.turn.ExactlyEquals(Platform::Quat::Identity()));
    EXPECT_EQ(read.tint, Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(read.quality, Quality::High) << "an enumeration keeps its value";
    EXPECT_TRUE(read.mask.IsEmpty());
    EXPECT_TRUE(read.weights.empty());
    EXPECT_TRUE(read.counts.empty());
    EXPECT_EQ(read.precise, 7.0) << "unsupported fields are left alone";
    EXPECT_EQ(read.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.nested.a, 9);
    EXPECT_EQ(data.ToString(), R"({ "name": "", "level": 0, "volume": 0, "music": "False", "offset": "", "spawn": "", "turn": "", )"
                               R"("tint": "", "quality": "", "mask": [  ], "weights": [  ], "counts": [  ] })");
}

TEST_F(KelJSONMapper, AnEmptyTextMemberReadsAsEmptyText) {
    const auto parsed = KelJSON::Parse(R"({ "name": "", "level": 2 })");
    Everything read;
    KelJSON::Deserialize(parsed.Root(), read);
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.level, 2);
}

// The record starts at Medium, which no case stores, so a kept value can be told from a read one.
// Mask comes after quality in Describe, so reading Enemy as bit 8 proves that an unknown name does
// not end the mapping.
TEST_F(KelJSONMapper, AnUnknownEnumNameKeepsTheValueAndLaterFieldsStillRead) {
    const struct {
        const char* text;
        Quality expected;
    } cases[] = {
        {R"({ "quality": "Ultra", "mask": [ "Enemy" ] })", Quality::Medium},
        {R"({ "quality": "high", "mask": [ "Enemy" ] })", Quality::Medium}, // names are case-sensitive
        {R"({ "quality": "Low", "mask": [ "Enemy" ] })", Quality::Low},
        {R"({ "quality": 2, "mask": [ "Enemy" ] })", Quality::High}, // a number is accepted
    };
    for (const auto& c : cases) {
        Everything read;
        read.quality = Quality::Medium;
        KelJSON::Deserialize(KelJSON::Parse(c.text).Root(), read);
        EXPECT_EQ(read.quality, c.expected) << c.text;
        EXPECT_EQ(read.mask, Platform::LayerMask(1u << 8)) << c.text;
    }
}

// A text, an object and a number each stand where an array is expected. The field is not cleared
// and the object's child is not used, so the three defaults survive with one warning each, while
// level is still read.
TEST_F(KelJSONMapper, AnArrayFieldMeetingANonArrayKeepsItsValueWithAWarning) {
    ScopedLogCapture log;
    Everything read;
    KelJSON::Deserialize(KelJSON::Parse(R"({ "weights": "5", "mask": { "a": "Enemy" }, "counts": 7, "level": 3 })").Root(), read);
    EXPECT_EQ(read.weights, (std::vector<float>{0.5f, 2.0f, -1.25f}));
    EXPECT_EQ(read.mask, Platform::LayerMask(0b101u));
    EXPECT_EQ(read.counts, (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(read.level, 3);
    EXPECT_TRUE(log.Contains("Member `weights` of a saved `Everything` is no array"));
    EXPECT_EQ(log.Count("is no array"), 3);
}

// An unknown name is neither skipped nor an error. Player gives bit 2 and Nowhere gives bit 31, so
// the mask ends up with both.
TEST_F(KelJSONMapper, AnUnknownLayerNameSetsTheTopBit) {
    Everything read;
    KelJSON::Deserialize(KelJSON::Parse(R"({ "mask": [ "Player", "Nowhere" ] })").Root(), read);
    EXPECT_EQ(read.mask, Platform::LayerMask((1u << 2) | (1u << 31)));
}

// The field first writes 1 under k, then second overwrites it with 3. The member keeps the
// position it got at first, so k still comes before o.
TEST_F(KelJSONMapper, TwoFieldsWithOneKeyShareTheFirstPlace) {
    EXPECT_EQ(KelJSON::Serialize(MapperTest::Twice{}).ToString(), R"({ "k": 3, "o": 2 })");
    // Has to stop the test when the attribute is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(Kelmont::JsonFieldAttribute::Of(*Platform::TypeInfo::Get<MapperTest::Twice>().FindField("second")).has_value());
    EXPECT_EQ(Kelmont::JsonFieldAttribute::Of(*Platform::TypeInfo::Get<MapperTest::Twice>().FindField("second"))->Key(), "k");
}

// A default node, an array and the lookup of an absent key are refused with a warning each, and
// level keeps 42. An empty object is different: it is accepted and resets fields.
TEST_F(KelJSONMapper, DataThatIsNoObjectLeavesTheRecordAlone) {
    ScopedLogCapture log;
    Everything read;
    read.level = 42;
    KelJSON::Deserialize(KelJSONNode(), read);
    KelJSON::Deserialize(KelJSONNode::NewArray(), read);
    KelJSON::Deserialize(KelJSONNode::NewObject()["missing"], read);
    EXPECT_EQ(read.level, 42);
    EXPECT_EQ(log.Count("needs an object"), 3);
}

// -3 goes through SetVolume and comes out as 0. An array with three elements is refused as a
// whole, so pair keeps 7 and 8 instead of taking the first two, and volume after it is still read.
TEST_F(KelJSONMapper, FixedArraysAndPropertiesMapToo) {
    MapperTest::Fixed record;
    EXPECT_EQ(KelJSON::Serialize(record).ToString(), R"({ "pair": [ 1, 2 ], "volume": 5 })");
    KelJSON::Deserialize(KelJSON::Parse(R"({ "pair": [ 7, 8 ], "volume": -3 })").Root(), record);
    EXPECT_EQ(record.pair, (std::array<int32_t, 2>{7, 8}));
    EXPECT_EQ(record.Volume(), 0) << "the setter ran";
    ScopedLogCapture log;
    KelJSON::Deserialize(KelJSON::Parse(R"({ "pair": [ 1, 2, 3 ], "volume": 4 })").Root(), record);
    EXPECT_EQ(record.pair, (std::array<int32_t, 2>{7, 8})) << "three elements do not fit two";
    EXPECT_EQ(record.Volume(), 4);
    EXPECT_TRUE(log.Contains("cannot hold 3 elements"));
}
