#pragma once
#include <optional>
#include <string_view>

namespace Platform {

/// The languages a device may report as its system language.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Hindi,
    Unknown,
};

/// The English name: "English", "ChineseSimplified", "Unknown".
[[nodiscard]] std::string_view LanguageName(SystemLanguage aLanguage);
/// By English name (any letter case) or by locale code ("ru", "ru_RU.UTF-8", "zh-Hant", "pt-BR");
/// none when neither matches. Chinese codes give the simplified or traditional variant by region
/// or script; a bare "zh" gives Chinese.
[[nodiscard]] std::optional<SystemLanguage> ParseLanguage(std::string_view aText);

} // namespace Platform
