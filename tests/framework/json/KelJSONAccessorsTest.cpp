/*
 * Pins down the text forms KelJSON nodes use for numbers, booleans, vectors, quaternions and
 * colours. A node made by NewData holds its value as text, Value and ToString show that text, and
 * the As accessors parse it, giving a fixed fallback instead of an error when it does not fit.
 * Some tests also send whole documents through ToString and Parse. Number texts depend on the
 * current culture, so a test that needs another one installs a ScopedCulture before it writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONItem.h"
#include "framework/json/KelJSONNode.h"
#include "platform/core/Culture.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONItem;
using Kelmont::KelJSONNode;
using Platform::ScopedCulture;

namespace {

// The text one float setter writes, and what a whole document round trip reads back.
std::string FloatText(float aValue) { return KelJSONNode::NewData(aValue).Value(); }

// Setting a member the object does not hold yet adds it. The value is then read from a second
// document parsed out of the text, so it has passed through both writer and parser.
float FloatThroughDocument(float aValue) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["f"].SetAsFloat(aValue);
    return KelJSON::Parse(root.ToString()).Root()["f"].AsFloat();
}

} // namespace

// A text is read as a whole or not at all: white space around it and a leading sign are accepted,
// but a fraction, exponent or trailing letter gives 0. 2147483648 is one above the int32_t maximum
// and gives 0 instead of wrapping to a negative number.
TEST(KelJSONAccessors, IntegersReadWithSignAndWhiteSpaceAndFailToZero) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"1.5", 0},
        {"1e3", 0},
        {"", 0},
        {"-", 0},
        {"12abc", 0},
        {"\t3\n", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelJSONNode::NewData(c.text).AsInt(), c.value) << c.text;
    }
    EXPECT_EQ(KelJSONNode::NewData(-7).ToString(), "-7");
}

// Comma and point both count as the decimal separator, so 1,000.5 reads as 0 and not as a
// thousand. A minus sign may also trail the digits, as in 1.5-.
TEST(KelJSONAccessors, FloatsReadAPointOrACommaAndNoExponent) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.5", 0.5f},   {"0,5", 0.5f}, {" 2.25 ", 2.25f}, {"-1.5", -1.5f},
        {"1.5-", -1.5f}, {"+3", 3.0f},  {"5.", 5.0f},      {".5", 0.5f},
        {"1E-05", 0.0f}, {"1e5", 0.0f}, {"1.2.3", 0.0f},   {"1,000.5", 0.0f},
        {"abc", 0.0f},   {"", 0.0f},    {"NaN", 0.0f},     {"100000000000000000000000000000000000000000000000000", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelJSONNode::NewData(c.text).AsFloat(), c.value) << c.text;
        EXPECT_EQ(KelJSONItem::ParseFloat(c.text), c.value) << c.text;
    }
    EXPECT_DOUBLE_EQ(KelJSONNode::NewData("0,125").AsDouble(), 0.125);
    // 1e300 would fit a double, so the 0 comes from refusing the exponent, not from overflow.
    EXPECT_DOUBLE_EQ(KelJSONItem::ParseDouble("1e300"), 0.0);
}

// Digits after the seventh are rounded away and filled with zeros: 123456789 becomes 123456800.
// Small and large values are spelled out because the reader gives 0 for an exponent.
TEST(KelJSONAccessors, FloatsWriteAtMostSevenSignificantDigitsInPlainDecimalForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {2.0f, "2"},
        {-0.25f, "-0.25"},
        {1.0f / 3.0f, "0.3333333"},
        {0.00001f, "0.00001"},
        {-0.0000025f, "-0.0000025"},
        {1e7f, "10000000"},
        {123456789.0f, "123456800"},
        {1e20f, "100000000000000000000"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(KelJSONNode::NewData(0.1).Value(), "0.1");
    EXPECT_EQ(KelJSONNode::NewData(1e-10).Value(), "0.0000000001");
    EXPECT_EQ(KelJSONNode::NewData(2.0f).ToString(), "2") << "an integral float is written bare";
}

TEST(KelJSONAccessors, EveryWrittenFloatReadsBackThroughADocument) {
    const float values[] = {0.00001f, 1e-7f, 1e7f, 3.5e9f, 1e20f, -4.2e-6f, 0.1f, 123.456f, 1e38f};
    for (const float value : values) {
        const float back = FloatThroughDocument(value);
        // Seven digits do not always restore the exact float, so the allowed error scales with the
        // value: about 1e14 for 1e20.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6f) << value;
        EXPECT_NE(back, 0.0f) << value;
    }
    const KelJSONNode d = KelJSONNode::NewObject();
    d["d"].SetAsDouble(2.5e-12);
    EXPECT_DOUBLE_EQ(KelJSON::Parse(d.ToString()).Root()["d"].AsDouble(), 2.5e-12);
}

TEST(KelJSONAccessors, ACommaDecimalDeviceWritesCommasThatReadBack) {
    ScopedCulture german("de-DE");
    const KelJSONNode root = KelJSONNode::NewObject();
    root["half"].SetAsFloat(0.5f);
    root["tiny"].SetAsFloat(0.00001f);
    root["pos"].SetAsVector2({1.5f, -2.0f});
    // Fractions are quoted because 0,5 is no JSON number. Vector parts are separated by spaces, so
    // a comma inside a part stays unambiguous.
    EXPECT_EQ(root.ToString(), R"({ "half": "0,5", "tiny": "0,00001", "pos": "1,5 -2" })");
    const KelJSONNode back = KelJSON::Parse(root.ToString()).Root();
    EXPECT_EQ(back["half"].AsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(back["tiny"].AsFloat(), 0.00001f);
    EXPECT_EQ(back["pos"].AsVector2(), Platform::Vec2(1.5f, -2.0f));
    EXPECT_EQ(KelJSONNode::NewData("0.75").AsFloat(), 0.75f) << "a point reads on a comma device too";
}

TEST(KelJSONAccessors, AnUnusualDecimalSeparatorIsWrittenAsAPoint) {
    Platform::Culture odd = Platform::Culture::Invariant();
    odd.decimalSeparator = "\u066B";
    odd.negativeSign = "\u2212";
    ScopedCulture scoped(odd);
    EXPECT_EQ(FloatText(-1.5f), "-1.5");
    EXPECT_EQ(KelJSONNode::NewData(-4).ToString(), "-4");
}

TEST(KelJSONAccessors, Booleans) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"true", true}, {" TRUE\t", true}, {"False", false}, {"1", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(KelJSONNode::NewData(c.text).AsBool(), c.value) << c.text;
    }
    EXPECT_EQ(KelJSONNode::NewData(true).Value(), "True");
    EXPECT_EQ(KelJSONNode::NewData(false).Value(), "False");
}

// Parts are taken by position: with two spaces between 1 and 2 the second part is empty, so y
// becomes 0. Too few parts give the zero vector, or the identity for a quaternion.
TEST(KelJSONAccessors, VectorsSplitAtEverySpace) {
    EXPECT_EQ(KelJSONNode::NewData(Platform::Vec3(1, 2.5f, -3)).Value(), "1 2.5 -3");
    EXPECT_EQ(KelJSONNode::NewData("1 2 9").AsVector2(), Platform::Vec2(1, 2)) << "extra parts are ignored";
    EXPECT_EQ(KelJSONNode::NewData("1").AsVector2(), Platform::Vec2(0, 0));
    EXPECT_EQ(KelJSONNode::NewData("1  2").AsVector2(), Platform::Vec2(1, 0)) << "empty parts are kept";
    EXPECT_EQ(KelJSONNode::NewData("1 2").AsVector3(), Platform::Vec3(0, 0, 0));
    const Platform::Quat q(0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_TRUE(KelJSONNode::NewData(q).AsQuaternion().ExactlyEquals(q));
    EXPECT_TRUE(KelJSONNode::NewData("1 2 3").AsQuaternion().ExactlyEquals(Platform::Quat::Identity()));
}

TEST(KelJSONAccessors, ColoursWriteEightHexDigitsAndReadThemBack) {
    const KelJSONNode red = KelJSONNode::NewData(Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(red.ToString(), "\"FF0000FF\"");
    EXPECT_EQ(red.AsColor(), Platform::Color(1, 0, 0, 1));
    // 0.5 * 255 is 127.5, which rounds to 128, hex 80; the alpha of 2 is clamped to 1 and gives
    // FF.
    EXPECT_EQ(KelJSONNode::NewData(Platform::Color(1, 0.5f, 0, 2)).Value(), "FF8000FF") << "half rounds to even, channels clamp";
    EXPECT_EQ(KelJSONNode::NewData("00FF00").AsColor(), Platform::Color(0, 1, 0, 1)) << "six digits are opaque";
    EXPECT_EQ(KelJSONNode::NewData("#0000FF80").AsColor(), Platform::Color(0, 0, 1, 128 / 255.0f));
    EXPECT_EQ(KelJSONNode::NewData("1 1").AsColor(), Platform::Color(0, 0, 0, 0));
}
