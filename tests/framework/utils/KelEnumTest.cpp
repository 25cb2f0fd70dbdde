/*
 * Checks listing, parsing and random choice of enum values through a small enum described for the
 * purpose. KelEnum gets names and values from DescribeEnum, which sits in the enum's own namespace
 * so that argument-dependent lookup can find it.
 */
#include <gtest/gtest.h>

#include "framework/utils/KelEnum.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"

using Kelmont::KelEnum;

namespace EnumTest {

// Declared out of numeric order and with a negative value, so that sorting can be told apart from
// declaration order.
enum class Slot { Weapon1 = 0, Weapon2 = 1, Suit = 4, Helmet = 2, Unset = -1 };

// The argument only selects the overload. The description is built once, and the reference to it
// stays valid.
inline const Platform::EnumInfo& DescribeEnum(Slot) {
    static const auto info = Platform::EnumInfo::Make<Slot>(
        "Slot",
        {{"Weapon1", Slot::Weapon1}, {"Weapon2", Slot::Weapon2}, {"Suit", Slot::Suit}, {"Helmet", Slot::Helmet}, {"Unset", Slot::Unset}});
    return info;
}

} // namespace EnumTest

using EnumTest::Slot;

TEST(KelEnum, ListsValuesInUnsignedOrder) {
    // As an unsigned number -1 is the largest value, so Unset comes last and not first.
    EXPECT_EQ(KelEnum::GetValues<Slot>(), (std::vector<Slot>{Slot::Weapon1, Slot::Weapon2, Slot::Helmet, Slot::Suit, Slot::Unset}));
    EXPECT_EQ(KelEnum::GetStringValues<Slot>(), (std::vector<std::string>{"Weapon1", "Weapon2", "Helmet", "Suit", "Unset"}));
}

TEST(KelEnum, ParsesNamesCaseSensitively) {
    Platform::ScopedLogCapture log;
    EXPECT_EQ(KelEnum::Parse<Slot>("Suit"), Slot::Suit);
    EXPECT_EQ(KelEnum::Parse<Slot>("suit", Slot::Helmet), Slot::Helmet);
    EXPECT_FALSE(KelEnum::TryParse<Slot>("suit").has_value());
    // Without a fallback argument a failed parse gives Weapon1, whose value is 0, and logs the
    // rejected text.
    EXPECT_EQ(KelEnum::Parse<Slot>("Boots"), Slot::Weapon1);
    EXPECT_TRUE(log.Contains("[KelEnum] `Boots` is no value of Slot"));
}

TEST(KelEnum, RandomValuesComeFromTheEnumeration) {
    Platform::Random::Shared().InitState(3);
    std::vector<int> seen(5, 0);
    const auto values = KelEnum::GetValues<Slot>();
    for (int i = 0; i < 400; ++i) {
        const Slot slot = KelEnum::GetRandomValue<Slot>();
        const auto at = std::find(values.begin(), values.end(), slot);
        // Must stop the test on failure, because the end position would index past the five
        // counters.
        ASSERT_NE(at, values.end());
        ++seen[static_cast<size_t>(at - values.begin())];
    }
    for (const int count : seen)
        EXPECT_GT(count, 0);
}
