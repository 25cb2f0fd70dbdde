/*
 * Turns language enumerators into English names and turns text back into enumerators, both from
 * one table of rows. Parsing tries the English names first; when none matches, the text is cut up
 * as a locale code, and the Chinese variants and the alternative codes are settled before the
 * table's own codes are searched. Nothing is kept between calls.
 */
#include "platform/device/SystemLanguage.h"

#include <string>

#include "platform/core/AsciiText.h"

namespace Platform {
namespace {

struct LanguageRow {
    SystemLanguage language;
    const char* name;
    const char* code; // ISO 639-1
};

// LanguageName hands out views of these literals, which live as long as the program. Both searches
// take the first row that fits, so names and non-empty codes have to stay distinct.
const LanguageRow kLanguages[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "nb"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Unknown, "Unknown", ""},
};

std::string Lower(std::string_view aText) { return AsciiText::ToLower(aText); }

} // namespace

std::string_view LanguageName(SystemLanguage aLanguage) {
    for (const LanguageRow& row : kLanguages) {
        if (row.language == aLanguage)
            return row.name;
    }
    return "Unknown";
}

std::optional<SystemLanguage> ParseLanguage(std::string_view aText) {
    const std::string lower = Lower(aText);
    for (const LanguageRow& row : kLanguages) {
        // The text "unknown" matches a row like any other name, so it gives Unknown and not an
        // empty result.
        if (lower == Lower(row.name))
            return row.language;
    }
    // A locale code: language, then region or script after '-' or '_', then ".charset" or "@modifier".
    const std::string code = lower.substr(0, lower.find_first_of(".@"));
    const std::string language = code.substr(0, code.find_first_of("-_"));
    // When a separator was found, language is shorter than code and the remainder starts one past
    // it. "ru_RU.UTF-8" gives code "ru_ru", language "ru" and rest "ru"; a plain "ru" gives an
    // empty rest.
    const std::string rest = language.size() < code.size() ? code.substr(language.size() + 1) : std::string();
    if (language == "zh") {
        if (rest.empty())
            return SystemLanguage::Chinese;
        // "zh-Hant-HK" leaves "hant-hk", so the script is tested as a prefix, while a region must
        // be the whole rest. Any other rest, such as "cn" or "hans-tw", counts as simplified.
        const bool traditional = rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // The table holds one code per row, so further codes that share an enumerator are mapped by
    // hand: "no" and "nn" join the table's "nb".
    if (language == "no" || language == "nn")
        return SystemLanguage::Norwegian;
    if (language == "sr" || language == "hr" || language == "bs")
        return SystemLanguage::SerboCroatian;
    if (language == "iw")
        return SystemLanguage::Hebrew;
    if (language == "in")
        return SystemLanguage::Indonesian;
    // An empty language part, as from an empty text or "_RU", would otherwise equal the empty code
    // of the ChineseSimplified row.
    if (language.size() != 2)
        return std::nullopt;
    for (const LanguageRow& row : kLanguages) {
        if (language == row.code)
            return row.language;
    }
    return std::nullopt;
}

} // namespace Platform
