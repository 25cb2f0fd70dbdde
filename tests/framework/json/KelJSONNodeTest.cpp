/*
 * These tests build JSON trees in memory, change them through handles and compare the exact text
 * they write, so spacing and member order count as behaviour. A handle refers to a shared node,
 * which is why a const handle can still change the tree. Indexing something that is not there
 * gives a placeholder that remembers its place and attaches a node on the first typed read or
 * write, while comparisons, ContainsKey and queries attach nothing. The later tests cover removal,
 * escaping, indented export, empty handles and the refusal to build a cycle.
 */
#include <gtest/gtest.h>

#include <regex>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONNode.h"
#include "platform/core/LogSink.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

namespace {

bool IsGuid(const std::string& aText) {
    // The function-local static compiles the expression once. regex_match must match the whole
    // text, so extra characters or uppercase digits make it fail.
    static const std::regex kGuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(aText, kGuid);
}

} // namespace

TEST(KelJSONNode, WritesTheSettingsExampleWithABareIntegerAndAQuotedBoolean) {
    const KelJSONNode root = KelJSONNode::NewObject();
    // Neither member exists yet; each setter attaches the node that its indexer only stood for.
    root["version"].SetAsInt(3);
    root["vsync"].SetAsBool(true);
    EXPECT_EQ(root.ToString(), R"({ "version": 3, "vsync": "True" })");
}

// One space follows the opening bracket and one precedes the closing one, so with nothing between
// them the two spaces meet.
TEST(KelJSONNode, EmptyContainersWriteTwoSpacesBetweenTheirBrackets) {
    EXPECT_EQ(KelJSONNode::NewObject().ToString(), "{  }");
    EXPECT_EQ(KelJSONNode::NewArray().ToString(), "[  ]");
}

TEST(KelJSONNode, AddingWithoutKeyGivesEachMemberItsOwnGuid) {
    const KelJSONNode root = KelJSONNode::NewObject();
    // An empty key counts as no key, so this call and the keyless overload below both take the
    // GUID path.
    root.Add("", KelJSONNode::NewData(1));
    root.Add(KelJSONNode::NewData(2));
    const auto members = root.Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(IsGuid(members[0].first)) << members[0].first;
    EXPECT_TRUE(IsGuid(members[1].first)) << members[1].first;
    EXPECT_NE(members[0].first, members[1].first);
    // Storing a node also tells it its key, so the handle and the member list must agree.
    EXPECT_EQ(members[0].second.Key(), members[0].first);
}

TEST(KelJSONNode, ReplacingAMemberKeepsItsPlace) {
    const KelJSONNode root = KelJSONNode::NewObject();
    // Add returns a handle to the container, not to the new member; otherwise "b" would not end up
    // beside "a".
    root.Add("a", "1").Add("b", "2");
    // Add on an existing key replaces like Set does: the value changes, "a" stays before "b" and
    // the count remains 2.
    root.Add("a", KelJSONNode::NewData(9));
    root.Set("b", KelJSONNode::NewData("x"));
    EXPECT_EQ(root.ToString(), R"({ "a": 9, "b": "x" })");
    EXPECT_EQ(root.NumChildren(), 2);
}

TEST(KelJSONNode, ReadingAMissingIntAddsTheMemberWithZero) {
    const KelJSONNode root = KelJSONNode::NewObject();
    EXPECT_FALSE(root.ContainsKey("level"));
    // This read changes the tree. AsInt on a placeholder attaches a member holding 0, so use
    // ContainsKey when a lookup must leave no trace.
    EXPECT_EQ(root["level"].AsInt(), 0);
    EXPECT_TRUE(root.ContainsKey("level"));
    EXPECT_EQ(root.ToString(), R"({ "level": 0 })");
}

// The value returned and the text stored can differ. A missing quaternion reads as identity and a
// missing colour as all zeros, yet both are stored as empty text; only numbers, booleans and
// containers store a visible default.
TEST(KelJSONNode, PlaceholderReadsAttachTheDefaultTextOfTheirType) {
    const KelJSONNode root = KelJSONNode::NewObject();
    EXPECT_EQ(root["i"].AsInt(), 0);
    EXPECT_EQ(root["f"].AsFloat(), 0.0f);
    EXPECT_FALSE(root["b"].AsBool());
    EXPECT_EQ(root["s"].Value(), "");
    EXPECT_EQ(root["v"].AsVector2(), Platform::Vec2(0, 0));
    EXPECT_TRUE(root["q"].AsQuaternion().ExactlyEquals(Platform::Quat::Identity()));
    EXPECT_EQ(root["c"].AsColor(), Platform::Color(0, 0, 0, 0));
    EXPECT_TRUE(root["o"].AsObject().IsObject());
    EXPECT_TRUE(root["a"].AsArray().IsArray());
    EXPECT_EQ(root.ToString(), R"({ "i": 0, "f": 0, "b": "False", "s": "", "v": "", "q": "", "c": "", "o": {  }, "a": [  ] })");
}

TEST(KelJSONNode, MissingMembersEqualNullAndPresentOnesDoNot) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["empty"].SetValue("");
    // Holding or comparing a placeholder is not a typed read, so this handle stays detached
    // through all the checks below.
    const KelJSONNode missing = root["missing"];
    EXPECT_TRUE(missing == nullptr);
    EXPECT_TRUE(nullptr == missing);
    EXPECT_FALSE(missing != nullptr);
    EXPECT_FALSE(static_cast<bool>(missing));
    // Null means that no node exists. A member with empty text does exist, so it is not null.
    EXPECT_FALSE(root["empty"] == nullptr);
    EXPECT_TRUE(root["empty"] != nullptr);
    EXPECT_TRUE(root["empty"] == root["empty"]); // the same node
    // Equality compares node identity, not content: both sides hold empty text but are separate
    // nodes.
    EXPECT_FALSE(root["empty"] == KelJSONNode::NewData(""));
    EXPECT_FALSE(root.ContainsKey("missing")) << "comparing adds nothing";
    EXPECT_TRUE(KelJSONNode() == nullptr);
}

TEST(KelJSONNode, TwoMissingKeysBuildTwoNestedObjectsOnTheFirstWrite) {
    const KelJSONNode root = KelJSONNode::NewObject();
    // Two placeholders are chained here and nothing is stored. The write below attaches "b" to a
    // new object and that object to root under "a".
    const KelJSONNode deep = root["a"]["b"];
    EXPECT_FALSE(root.ContainsKey("a"));
    deep.SetAsInt(5);
    EXPECT_EQ(root.ToString(), R"({ "a": { "b": 5 } })");
}

TEST(KelJSONNode, APlaceholderStandsForTheNodeItAttached) {
    const KelJSONNode root = KelJSONNode::NewObject();
    const KelJSONNode settings = root["settings"];
    settings["volume"].SetAsInt(7);
    // After the first write the old handle must resolve to the attached object. If it still acted
    // as a placeholder, this write could put a fresh object in its place and lose "volume".
    settings["muted"].SetAsBool(false); // a second write through the same placeholder
    EXPECT_FALSE(settings == nullptr);
    EXPECT_TRUE(settings == root["settings"]);
    EXPECT_EQ(root.ToString(), R"({ "settings": { "volume": 7, "muted": "False" } })");
}

TEST(KelJSONNode, PlaceholdersMadeByIndexAppendOrTakeAGuid) {
    const KelJSONNode array = KelJSONNode::NewArray();
    // Index 5 lies past the end of an empty array. The write appends instead of padding, so the
    // element lands at position 0.
    array[5].SetAsInt(1);
    array["ignored"].SetAsInt(2);
    EXPECT_EQ(array.ToString(), "[ 1, 2 ]");

    const KelJSONNode object = KelJSONNode::NewObject();
    // A position gives an object no name to store the member under, so the write generates a GUID
    // key.
    object[3].SetValue("x");
    ASSERT_EQ(object.NumChildren(), 1);
    EXPECT_TRUE(IsGuid(object.Members()[0].first));
    EXPECT_EQ(KelJSONNode::NewObject()[0][1].Value(), "") << "a placeholder under a placeholder";
}

TEST(KelJSONNode, ArrayIndexers) {
    const KelJSONNode array = KelJSONNode::NewArray();
    array.Add(KelJSONNode::NewData(1)).Add(KelJSONNode::NewData(2));
    // Position 1 exists and is replaced, giving 1, 20. The two later Set calls name no existing
    // position, so each appends: 3, then 4.
    array.Set(1, KelJSONNode::NewData(20));
    EXPECT_EQ(array.NumChildren(), 2) << "a replaced element leaves the count unchanged";
    array.Set(7, KelJSONNode::NewData(3));
    array.Set("key", KelJSONNode::NewData(4));
    EXPECT_EQ(array.ToString(), "[ 1, 20, 3, 4 ]");
    EXPECT_TRUE(array[9] == nullptr);
    // A negative index reads as missing, just like one past the end.
    EXPECT_TRUE(array[-1] == nullptr);
    EXPECT_EQ(array[0].AsInt(), 1);
}

TEST(KelJSONNode, ObjectIndexByPositionFollowsEnumerationOrder) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root.Add("a", "1").Add("b", "2");
    EXPECT_EQ(root[1].Value(), "2");
    // Setting by position replaces the value but keeps the key, so "a" now reads 10 and is still
    // first.
    root.Set(0, KelJSONNode::NewData(10));
    EXPECT_EQ(root["a"].AsInt(), 10);
    EXPECT_EQ(root[0].Key(), "a");
    root.Set(5, KelJSONNode::NewData(11)); // an invalid index changes nothing
    EXPECT_EQ(root.ToString(), R"({ "a": 10, "b": 2 })");
}

TEST(KelJSONNode, Removes) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root.Add("a", "1").Add("b", "2").Add("c", "3");
    // Remove hands back the detached node, or a null handle when nothing matched, as the second
    // call shows.
    EXPECT_EQ(root.Remove("b").Value(), "2");
    EXPECT_TRUE(root.Remove("b") == nullptr);
    EXPECT_TRUE(root.Remove(0) == nullptr) << "objects remove by key only";
    EXPECT_EQ(root["c"].AsInt(), 3);
    // Positions close up after a removal: "c" moves from 2 to 1, and lookup by key has to follow
    // the move.
    EXPECT_EQ(root[1].Key(), "c");
    EXPECT_EQ(root.ToString(), R"({ "a": 1, "c": 3 })");

    const KelJSONNode array = KelJSONNode::NewArray();
    const KelJSONNode one = KelJSONNode::NewData(1);
    const KelJSONNode keyed = KelJSONNode::NewData(2);
    keyed.SetKey("k");
    array.Add(one).Add(keyed).Add(KelJSONNode::NewData(3));
    // Array elements may carry a key, and removal can use it. The array goes from 1, 2, 3 to 1, 3,
    // then to 3 once the handle is removed, and Remove(0) empties it.
    EXPECT_EQ(array.Remove("k").AsInt(), 2);
    EXPECT_TRUE(array.Remove(one) == one);
    EXPECT_TRUE(array.Remove(one) == nullptr);
    EXPECT_EQ(array.Remove(0).AsInt(), 3);
    EXPECT_TRUE(array.Remove(0) == nullptr);
}

// A scalar is bare only if parsing it as a 32-bit integer and printing it gives the same text.
// "007" would print as 7 and "-0" as 0, and 2147483648 is one above the largest value, so all
// three are quoted.
TEST(KelJSONNode, ScalarsAreBareExactlyWhenTheyAreTheirOwnIntegerText) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"12", "12"},     {"-3", "-3"},       {"0", "0"},           {"007", "\"007\""},
        {"+5", "\"+5\""}, {"1.5", "\"1.5\""}, {"0,5", "\"0,5\""},   {"True", "\"True\""},
        {" 1", "\" 1\""}, {"", "\"\""},       {"name", "\"name\""}, {"2147483648", "\"2147483648\""},
        {"-0", "\"-0\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelJSONNode::NewData(c.text).ToString(), c.written) << c.text;
    }
}

TEST(KelJSONNode, EscapesTheSevenCharactersAndNothingElse) {
    // The slash, the control character 1 and the accented letter are there to show that they pass
    // through unescaped.
    const std::string text = std::string("\b\t\n\f\r\"\\") + "/\x01\u00E9";
    EXPECT_EQ(KelJSONNode::NewData(text).ToString(), std::string("\"\\b\\t\\n\\f\\r\\\"\\\\") + "/\x01\u00E9\"");
    const KelJSONNode root = KelJSONNode::NewObject();
    // Keys go through the same escaping as values.
    root.Add("a\"b", "1");
    EXPECT_EQ(root.ToString(), R"({ "a\"b": 1 })");
}

TEST(KelJSONNode, ExportIndentsByThreeSpaces) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["a"].SetAsInt(1);
    // Add on a missing member turns the placeholder into an array; the next line then appends to
    // that same array.
    root["list"].Add(KelJSONNode::NewData("x"));
    root["list"].Add(KelJSONNode::NewObject());
    // The space after each comma stays before the line break, and an empty container still puts
    // its closing bracket on a line of its own.
    EXPECT_EQ(root.Export(), "{\n   \"a\": 1, \n   \"list\": [\n      \"x\", \n      {\n      }\n   ]\n}");
    EXPECT_EQ(KelJSONNode::NewObject().Export(), "{\n}");
    // The parser skips line breaks and indentation, so the indented form must read back to the
    // same tree as the compact one.
    const KelJSONNode reread = KelJSON::Parse(root.Export()).Root();
    EXPECT_EQ(reread.ToString(), root.ToString());
}

TEST(KelJSONNode, QueriesWalkKeysAndIndexes) {
    const KelJSONNode root = KelJSON::Parse(R"({ "levels": [ { "stars": 3 }, { "stars": 1, "7": "seven" } ] })").Root();
    EXPECT_EQ(root.Query("levels.1.stars").AsInt(), 1);
    // "00" reads as the integer 0, so it selects the first element.
    EXPECT_EQ(root.Query("levels.00.stars").AsInt(), 3) << "a part that reads as an integer is a position";
    EXPECT_TRUE(root.QueryCheck("levels.0"));
    EXPECT_FALSE(root.QueryCheck("levels.2.stars"));
    // The second object has a key "7", but the part is taken as position 7 and the object has only
    // two members.
    EXPECT_TRUE(root.Query("levels.1.7") == nullptr) << "numbers index by position, even in objects";
    EXPECT_TRUE(root.Query("nothing.here").IsEmpty());
    // "stars" is a scalar, so the extra step finds nothing and the query ends in a null handle
    // instead of failing.
    EXPECT_TRUE(root.Query("levels.0.stars.deeper") == nullptr);
    EXPECT_FALSE(root.ContainsKey("nothing")) << "queries add nothing";
}

TEST(KelJSONNode, EmptyHandlesAreSafeToUse) {
    const KelJSONNode none;
    EXPECT_EQ(none.AsInt(), 0);
    EXPECT_EQ(none.Value(), "");
    EXPECT_TRUE(none["a"]["b"] == nullptr);
    // With no node behind the handle the setter is ignored, but it still returns a handle, so
    // chained calls keep working.
    none.SetAsInt(3).Add(KelJSONNode::NewData(1));
    EXPECT_EQ(none.ToString(), "");
    EXPECT_TRUE(KelJSONNode::NewData(5)["a"].IsEmpty()) << "a scalar has no members";
    const KelJSONNode root = KelJSONNode::NewObject();
    // Adding or setting an empty handle stores nothing, not even a member with a null value.
    root.Add("a", KelJSONNode());
    root.Set("b", KelJSONNode());
    EXPECT_EQ(root.NumChildren(), 0);
}

TEST(KelJSONNode, AContainerRefusesToHoldItself) {
    Platform::ScopedLogCapture log;
    const KelJSONNode object = KelJSONNode::NewObject();
    object.Add("self", object);
    object.Set("self", object);
    // This Add is legal and gives the object a member at position 0, so the Set by position below
    // addresses something that exists.
    object["missing"].Add(KelJSONNode::NewData(1));
    object.Set(0, object);
    const KelJSONNode array = KelJSONNode::NewArray();
    array.Add(array);
    array.Set(0, array);
    EXPECT_EQ(object.ToString(), R"({ "missing": [ 1 ] })");
    EXPECT_EQ(array.ToString(), "[  ]");
    // Five refusals are expected: Add, Set by key and Set by position on the object, then Add and
    // Set on the array. Each one logs once and leaves the container unchanged.
    EXPECT_EQ(log.Count("cannot hold itself"), 5);
}
