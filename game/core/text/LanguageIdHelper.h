#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/core/text/LanguageId.h"

namespace Vexmire {

/// Maps language names, as the settings store them, to LanguageId values, the text key of each
/// language's own name and its flag-button sprite. A name that is not listed maps to English.
struct LanguageIdHelper {
    static constexpr int Count = 11;

    /// The names of LanguageId in value order, the candidates of the language detection.
    [[nodiscard]] static constexpr const std::array<std::string_view, Count>& Names() { return _names; }

    /// The value of the first equal name; English when none.
    [[nodiscard]] static LanguageId GetLanguageId(std::string_view aLanguage);
    /// The value at that index; English outside 0 to 10.
    [[nodiscard]] static LanguageId GetLanguageId(int aIndex);
    /// The text key of the language's own name; "2NE-9A2" (English) for an unknown name.
    [[nodiscard]] static std::string GetLanguageKey(std::string_view aLanguage);
    /// The flag sprite; "btn_en" for an unknown name and for a language without a button (French).
    [[nodiscard]] static std::string GetLanguageBtn(std::string_view aLanguage);
    /// The name of a value ("English" for a value outside the enumeration).
    [[nodiscard]] static std::string GetLanguageName(LanguageId aLanguage);

private:
    /// The names of LanguageId, in value order.
    static constexpr std::array<std::string_view, Count> _names = {"English",   "Russian", "Turkish",   "Spanish",    "Polish", "Serbian",
                                                                   "Hungarian", "Chinese", "Brazilian", "Portuguese", "French"};
    /// The text key of each language's own name.
    static constexpr std::array<std::string_view, Count> _keys = {"2NE-9A2", "N9H-OOD", "QT6-Y9C", "JDV-IZO", "T40-R3Q", "O9Q-LYG",
                                                                  "WSE-5WR", "505-N3X", "89H-LL0", "FWQ-IUC", "9LP-3JQ"};
    /// The flag sprites of the language popup, which offers no French: French has none.
    static constexpr std::array<std::string_view, 10> _buttons = {"btn_en", "btn_ru", "btn_tr", "btn_es", "btn_pl",
                                                                  "btn_rs", "btn_hu", "btn_cn", "btn_br", "btn_pt"};

    /// The index of the first equal name; -1 when none.
    [[nodiscard]] static int IndexOf(std::string_view aLanguage);
};

} // namespace Vexmire
