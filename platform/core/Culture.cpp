/*
 * Resolves locale names to number conventions from a fixed table and keeps one process-wide
 * current culture behind a mutex. The first access to that culture reads the environment; later
 * environment changes do not affect it, and SetCurrent replaces it. FromName does the matching for
 * both the environment and explicit names, with the table's row order deciding the fallback
 * region. ScopedCulture saves the current culture, installs another and puts the saved one back
 * when destroyed.
 */
#include "platform/core/Culture.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/AsciiText.h"

namespace Platform {
namespace {

using AsciiText::EqualsIgnoreCase;

// The matching code relies on the form of name: two language letters, a hyphen, then a region that
// is not empty.
struct CultureRow {
    const char* name;
    const char* decimalSeparator;
    const char* groupSeparator;
    const char* currencySymbol;
};

constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";

// The first row of each language is its main region.
const CultureRow kCultures[] = {
    {"en-US", ".", ",", "$"},
    {"en-GB", ".", ",", "\u00A3"},
    {"en-AU", ".", ",", "$"},
    {"en-CA", ".", ",", "$"},
    {"en-IN", ".", ",", "\u20B9"},
    {"de-DE", ",", ".", "\u20AC"},
    {"de-AT", ",", kNoBreakSpace, "\u20AC"},
    {"de-CH", ".", "\u2019", "CHF"},
    {"fr-FR", ",", kNarrowNoBreakSpace, "\u20AC"},
    {"fr-CA", ",", kNoBreakSpace, "$"},
    {"fr-BE", ",", kNarrowNoBreakSpace, "\u20AC"},
    {"fr-CH", ",", kNarrowNoBreakSpace, "CHF"},
    {"es-ES", ",", ".", "\u20AC"},
    {"es-MX", ".", ",", "$"},
    {"it-IT", ",", ".", "\u20AC"},
    {"pt-BR", ",", ".", "R$"},
    {"pt-PT", ",", kNoBreakSpace, "\u20AC"},
    {"nl-NL", ",", ".", "\u20AC"},
    {"ru-RU", ",", kNoBreakSpace, "\u20BD"},
    {"uk-UA", ",", kNoBreakSpace, "\u20B4"},
    {"pl-PL", ",", kNoBreakSpace, "z\u0142"},
    {"cs-CZ", ",", kNoBreakSpace, "K\u010D"},
    {"tr-TR", ",", ".", "\u20BA"},
    {"sv-SE", ",", kNoBreakSpace, "kr"},
    {"da-DK", ",", ".", "kr."},
    {"nb-NO", ",", kNoBreakSpace, "kr"},
    {"fi-FI", ",", kNoBreakSpace, "\u20AC"},
    {"ja-JP", ".", ",", "\uFFE5"},
    {"zh-CN", ".", ",", "\u00A5"},
    {"zh-TW", ".", ",", "$"},
    {"ko-KR", ".", ",", "\u20A9"},
    {"th-TH", ".", ",", "\u0E3F"},
    {"vi-VN", ",", ".", "\u20AB"},
    {"id-ID", ",", ".", "Rp"},
    {"hi-IN", ".", ",", "\u20B9"},
    {"ar-SA", ".", ",", "\u0631.\u0633.\u200F"},
};

// The mutex guards culture after construction.
struct CurrentState {
    std::mutex mutex;
    Culture culture = Culture::FromSystem();
};

// A function-local static is built once, on first use, even when threads race for it. It is
// therefore also ready for callers that run during static initialisation.
CurrentState& State() {
    static CurrentState state;
    return state;
}

// The signs are not in the table, so each culture built here keeps the default "-" and "+".
Culture FromRow(const CultureRow& aRow) {
    Culture culture;
    culture.name = aRow.name;
    culture.decimalSeparator = aRow.decimalSeparator;
    culture.groupSeparator = aRow.groupSeparator;
    culture.currencySymbol = aRow.currencySymbol;
    return culture;
}

} // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

// Returns a copy because the lock ends with the call; a reference could be read while SetCurrent
// is overwriting the strings.
Culture Culture::Current() {
    CurrentState& state = State();
    std::lock_guard lock(state.mutex);
    return state.culture;
}

void Culture::SetCurrent(Culture aCulture) {
    CurrentState& state = State();
    std::lock_guard lock(state.mutex);
    state.culture = std::move(aCulture);
}

std::optional<Culture> Culture::FromName(std::string_view aName) {
    // "de_DE.UTF-8@euro" -> "de_DE"
    std::string_view name = aName.substr(0, aName.find_first_of(".@"));
    // The name is also empty for input that starts with "." or "@", so such input is invariant
    // too.
    if (name == "C" || name == "POSIX" || name.empty() || EqualsIgnoreCase(name, "invariant")) {
        return Invariant();
    }
    const std::string_view language = name.substr(0, name.find_first_of("-_"));
    // The size test shows that a separator was found; without it, a bare "de" would make substr
    // start past the end and throw.
    const std::string_view region = language.size() < name.size() ? name.substr(language.size() + 1) : std::string_view();
    const CultureRow* fallback = nullptr;
    for (const CultureRow& row : kCultures) {
        const std::string_view rowName = row.name;
        // The input's language must be exactly two letters, so "deu" matches nothing.
        if (!EqualsIgnoreCase(rowName.substr(0, 2), language) || language.size() != 2) {
            continue;
        }
        if (fallback == nullptr) {
            // Remembers the language's first row: "de_LU" ends up as de-DE, and a bare "pt" as
            // pt-BR. Moving rows within a language changes these results.
            fallback = &row;
        }
        if (EqualsIgnoreCase(rowName.substr(3), region)) {
            return FromRow(row);
        }
    }
    if (fallback == nullptr) {
        return std::nullopt;
    }
    return FromRow(*fallback);
}

// The first variable that is set and not empty decides alone. With LC_ALL naming an unknown
// language and LANG=de_DE.UTF-8, the result is invariant, not German.
Culture Culture::FromSystem() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        if (auto culture = FromName(value)) {
            return *culture;
        }
        return Invariant();
    }
    return Invariant();
}

// The name counts too, so cultures with equal separators and symbols, such as en-US and en-AU,
// still differ.
bool operator==(const Culture& aA, const Culture& aB) {
    return aA.name == aB.name && aA.decimalSeparator == aB.decimalSeparator && aA.groupSeparator == aB.groupSeparator &&
           aA.negativeSign == aB.negativeSign && aA.positiveSign == aB.positiveSign && aA.currencySymbol == aB.currencySymbol;
}

// The initialiser saves the old culture before the body replaces it. The change is visible to all
// threads, and nested scopes must end in reverse order or an outer culture is restored too early.
ScopedCulture::ScopedCulture(Culture aCulture) : _previous(Culture::Current()) { Culture::SetCurrent(std::move(aCulture)); }

// Even with an unknown name the destructor writes the saved culture back, undoing a SetCurrent
// made in the meantime.
ScopedCulture::ScopedCulture(std::string_view aName) : _previous(Culture::Current()) {
    if (auto culture = Culture::FromName(aName)) {
        Culture::SetCurrent(std::move(*culture));
    }
}

ScopedCulture::~ScopedCulture() { Culture::SetCurrent(std::move(_previous)); }

} // namespace Platform
