#include <gtest/gtest.h>

#include "framework/utils/KelHash.h"

using Kelmont::KelHash;

// Expected values computed once from the definition (two djb2 accumulators over alternate
// UTF-16 code units, h1 + h2 * 1566083941), independently of this code.
TEST(KelHash, MatchesTheDefinitionForOddAndEvenLengths) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"", 371857150},         {"a", 372029373},          {"ab", 1093630535},       {"abc", 1099313834},   {"dropper", 1969272342},
        {"Contents", 163257608}, {"on_ground", 2076911415}, {"2EM-UBD", -1644862506}, {"\u00e9", 372029253}, {"\u2605x", 1187730129},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(KelHash::Get(text), expected) << text;
    }
}

TEST(KelHash, StopsAtACodeUnitZero) {
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(KelHash::Get(withZero), KelHash::Get("ab"));
    EXPECT_EQ(KelHash::Get(std::u16string_view(u"abc")), KelHash::Get("abc"));
}
