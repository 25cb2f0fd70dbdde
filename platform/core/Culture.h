#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// A region's number conventions. The invariant culture is the en-US convention (point decimal
/// separator, comma groups). The current culture starts from the system locale (LC_ALL,
/// LC_NUMERIC, LANG) and can be replaced (`--culture de-DE`, or a ScopedCulture in tests).
/// Separators are UTF-8 text: some regions group with a (narrow) no-break space.
struct Culture {
    std::string name; // "de-DE"; empty for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string currencySymbol = "\u00A4"; // the generic currency sign

    [[nodiscard]] static const Culture& Invariant();
    /// A copy of the current culture; safe to call from any thread.
    [[nodiscard]] static Culture Current();
    static void SetCurrent(Culture aCulture);
    /// A culture by name: "de-DE", "de_DE", "de_DE.UTF-8" or a bare language "de". Region-less
    /// or unknown regions of a known language take that language's main region; "C" and "POSIX"
    /// are the invariant culture; none for an unknown language.
    [[nodiscard]] static std::optional<Culture> FromName(std::string_view aName);
    /// The culture the environment's locale variables name, invariant when they name none known.
    [[nodiscard]] static Culture FromSystem();
};

bool operator==(const Culture& aA, const Culture& aB);

/// Makes a culture current while it lives, then restores the previous one (tests).
class ScopedCulture {
public:
    explicit ScopedCulture(Culture aCulture);
    /// By name; an unknown name leaves the current culture as it is.
    explicit ScopedCulture(std::string_view aName);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete; // restores exactly once
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    Culture _previous;
};

} // namespace Platform
