/*
 * Checks the lookups between language names, enumeration values, text keys and popup buttons. The
 * shared rule is that input matching no language gives English instead of failing, whether it is a
 * name, an index or an enumeration value.
 */
#include <gtest/gtest.h>

#include "game/core/text/LanguageIdHelper.h"

using namespace Vexmire;

TEST(LanguageIdHelper, MapsNamesToValuesKeysAndButtons) {
    struct Case {
        const char* name;
        LanguageId id;
        const char* key;
        const char* button;
    };
    // The last three rows exercise the fallback: "Auto" is no language, "english" shows that
    // matching is case-sensitive, and the empty name matches nothing.
    for (const Case c :
         {Case{"English", LanguageId::English, "2NE-9A2", "btn_en"}, Case{"Russian", LanguageId::Russian, "N9H-OOD", "btn_ru"},
          Case{"Serbian", LanguageId::Serbian, "O9Q-LYG", "btn_rs"}, Case{"Chinese", LanguageId::Chinese, "505-N3X", "btn_cn"},
          Case{"Portuguese", LanguageId::Portuguese, "FWQ-IUC", "btn_pt"},
          Case{"French", LanguageId::French, "9LP-3JQ", "btn_en"}, // the popup has no French button
          Case{"Auto", LanguageId::English, "2NE-9A2", "btn_en"}, Case{"english", LanguageId::English, "2NE-9A2", "btn_en"},
          Case{"", LanguageId::English, "2NE-9A2", "btn_en"}}) {
        // Adds the row's name to a failure message, since all rows share the same three checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageIdHelper::GetLanguageId(std::string_view(c.name)), c.id);
        EXPECT_EQ(LanguageIdHelper::GetLanguageKey(c.name), c.key);
        EXPECT_EQ(LanguageIdHelper::GetLanguageBtn(c.name), c.button);
    }
}

TEST(LanguageIdHelper, IndexesOutsideTheTableGiveEnglish) {
    EXPECT_EQ(LanguageIdHelper::GetLanguageId(10), LanguageId::French);
    EXPECT_EQ(LanguageIdHelper::GetLanguageId(7), LanguageId::Chinese);
    // French at 10 is the last index that has its own language; 11 and -1 lie just outside on
    // either side.
    EXPECT_EQ(LanguageIdHelper::GetLanguageId(11), LanguageId::English);
    EXPECT_EQ(LanguageIdHelper::GetLanguageId(-1), LanguageId::English);
    EXPECT_EQ(LanguageIdHelper::GetLanguageName(static_cast<LanguageId>(42)), "English");
}

TEST(LanguageIdHelper, NamesFollowTheEnumeration) {
    // Names() is indexed by the enumeration's numeric value, so its order has to change together
    // with the enumeration.
    for (int i = 0; i < LanguageIdHelper::Count; ++i) {
        const LanguageId id = LanguageIdHelper::GetLanguageId(i);
        EXPECT_EQ(static_cast<int>(id), i);
        EXPECT_EQ(LanguageIdHelper::GetLanguageName(id), LanguageIdHelper::Names()[static_cast<size_t>(i)]);
        EXPECT_EQ(*DescribeEnum(id).NameOf(i), LanguageIdHelper::Names()[static_cast<size_t>(i)]);
    }
}
