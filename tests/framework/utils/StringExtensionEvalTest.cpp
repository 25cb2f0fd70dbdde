/*
 * Checks how StringExtension turns text into values: ToEnum by exact name, EvalAsProperty by a
 * dotted path through described members. Hero and Stats publish chosen members in their Describe
 * functions, and the paths in the tests can name only those. With an object, the path starts at
 * its members; with a null object, its first part is a type name and the rest a registered static.
 * Tests that provoke failures open a log capture first, because the messages are checked along
 * with the returned values.
 */
#include <gtest/gtest.h>

#include "framework/utils/StringExtension.h"
#include "platform/core/LogSink.h"

using Kelmont::StringExtension;

namespace EvalTest {

// Call is 0, so it is what ToEnum<Mode> gives when the name is unknown and no default is passed.
enum class Mode { Call = 0, Enable = 1, Disable = 2 };

inline const Platform::EnumInfo& DescribeEnum(Mode) {
    static const auto info =
        Platform::EnumInfo::Make<Mode>("Mode", {{"Call", Mode::Call}, {"Enable", Mode::Enable}, {"Disable", Mode::Disable}});
    return info;
}

struct Stats {
    int kills = 0;
    float time = 0.0f;
    static void Describe(Platform::TypeBuilder<Stats>& aType) {
        aType.Field("kills", &Stats::kills);
        aType.Field("time", &Stats::time);
    }
};

class Hero : public Platform::Object {
public:
    Stats stats;
    Hero* buddy = nullptr;
    std::string title = "hero";
    // Any attempt to read this by path must give 0, so the 7 would show at once if the member
    // leaked through.
    int secret = 7; // not described: never readable by path

    [[nodiscard]] float Speed() const { return _speed; }
    Hero& SetSpeed(float aSpeed) {
        _speed = aSpeed;
        return *this;
    }
    // Returns a temporary, so "summary.kills" has to read a member of a value that lives nowhere
    // in the hero. Doubling tells it apart from the plain field: 12 kills give 24.
    [[nodiscard]] Stats Summary() const { return {stats.kills * 2, 1.5f}; }
    Hero& SetSummary(Stats) { return *this; }

    static void Describe(Platform::TypeBuilder<Hero>& aType) {
        aType.Field("stats", &Hero::stats);
        aType.Field("buddy", &Hero::buddy);
        aType.Field("title", &Hero::title);
        aType.Property("speed", &Hero::Speed, &Hero::SetSpeed);
        aType.Property("summary", &Hero::Summary, &Hero::SetSummary);
    }

private:
    float _speed = 3.5f;
};

} // namespace EvalTest

using EvalTest::Hero;
using EvalTest::Mode;

TEST(StringExtension, ToEnumMatchesExactNames) {
    Platform::ScopedLogCapture log;
    EXPECT_EQ(StringExtension::ToEnum<Mode>("Enable"), Mode::Enable);
    // Case matters: "enable" matches nothing, and the given default is returned without a log
    // entry.
    EXPECT_EQ(StringExtension::ToEnum<Mode>("enable", Mode::Disable), Mode::Disable);
    EXPECT_EQ(log.Count("Value not found"), 0);
    // Must follow the zero count above, since this call is the one that logs.
    EXPECT_EQ(StringExtension::ToEnum<Mode>("enable"), Mode::Call);
    EXPECT_TRUE(log.Contains("Value not found and defaultValue not set."));
}

TEST(StringExtension, EvalAsPropertyWalksDescribedMembers) {
    Hero hero;
    Hero buddy;
    hero.stats.kills = 12;
    hero.buddy = &buddy;
    buddy.title = "sidekick";
    buddy.SetSpeed(9.0f);
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("stats.kills", &hero), 12);
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("title", &hero), "hero");
    EXPECT_FLOAT_EQ(StringExtension::EvalAsProperty<float>("speed", &hero), 3.5f);
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("buddy.title", &hero), "sidekick");
    EXPECT_FLOAT_EQ(StringExtension::EvalAsProperty<float>("buddy.speed", &hero), 9.0f);
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("summary.kills", &hero), 24);
    // Here the record is passed by reference, not by pointer, and the path starts inside Stats.
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("kills", hero.stats), 12);
}

TEST(StringExtension, EvalAsPropertyFailuresGiveTheDefault) {
    Platform::ScopedLogCapture log;
    Hero hero;
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("secret", &hero, true), 0);
    EXPECT_TRUE(log.Contains("EvalAsProperty error (Type Hero has no described member secret)"));
    // The member exists but holds a string, so asking for an int is a failure too.
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("title", &hero, true), 0);                // wrong type
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("buddy.title", &hero, true), ""); // none
    // The path goes on past an int, which has no members to walk into.
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("stats.kills.more", &hero, true), 0);
    // One entry for each failed path above: secret, title, buddy.title and stats.kills.more.
    EXPECT_EQ(log.Count("EvalAsProperty error"), 4);
    EXPECT_EQ(log.Entries().back().severity, Platform::LogSeverity::Error);
    log.Clear();
    // The same failure as the first one, but with false as the last argument it leaves no log
    // entry.
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("secret", &hero, false), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(StringExtension, EvalAsPropertyWithoutObjectReadsRegisteredStatics) {
    Platform::ScopedLogCapture log;
    (void)Platform::TypeInfo::Get<Hero>();
    // Hero declares no "count"; the name exists only through this registration, and its value
    // comes from the lambda.
    StringExtension::RegisterStaticMember<int>(Platform::TypeInfo::Get<Hero>(), "count", [] { return 3; });
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Hero.count", nullptr), 3);
    // The type is found by its short name and by its namespace-qualified name, written with dots.
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("EvalTest.Hero.count", nullptr), 3);
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Hero.other", nullptr, true), 0);
    EXPECT_TRUE(log.Contains("has no registered static member other"));
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("NoSuchType.count", nullptr, true), 0);
    EXPECT_TRUE(log.Contains("Type NoSuchType could not be found in any of the domain assemblies"));
}
