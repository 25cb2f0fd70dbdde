/*
 * Turns a language name into an index by linear search, then uses that index to read parallel
 * tables. Each lookup checks its index first and falls back to entry 0, the English one.
 */
#include "game/core/text/LanguageIdHelper.h"

namespace Vexmire {

int LanguageIdHelper::IndexOf(std::string_view aLanguage) {
    for (int i = 0; i < Count; ++i) {
        // The comparison is exact, so "english" in lower case is not found and gives -1.
        if (_names[static_cast<size_t>(i)] == aLanguage)
            return i;
    }
    return -1;
}

// An unknown name passes -1 on to the index overload, whose range check turns it into English.
LanguageId LanguageIdHelper::GetLanguageId(std::string_view aLanguage) { return GetLanguageId(IndexOf(aLanguage)); }

LanguageId LanguageIdHelper::GetLanguageId(int aIndex) {
    return aIndex >= 0 && aIndex < Count ? static_cast<LanguageId>(aIndex) : LanguageId::English;
}

std::string LanguageIdHelper::GetLanguageKey(std::string_view aLanguage) {
    const int index = IndexOf(aLanguage);
    return std::string(_keys[index >= 0 ? static_cast<size_t>(index) : 0]);
}

std::string LanguageIdHelper::GetLanguageBtn(std::string_view aLanguage) {
    const int index = IndexOf(aLanguage);
    // The button table is shorter than Count and needs its own bound: French has index 10, the
    // size is 10, so entry 0 is used.
    const bool hasButton = index >= 0 && static_cast<size_t>(index) < _buttons.size();
    return std::string(_buttons[hasButton ? static_cast<size_t>(index) : 0]);
}

std::string LanguageIdHelper::GetLanguageName(LanguageId aLanguage) {
    const int index = static_cast<int>(aLanguage);
    return std::string(_names[index >= 0 && index < Count ? static_cast<size_t>(index) : 0]);
}

} // namespace Vexmire
