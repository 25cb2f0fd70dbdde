#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Kelmont::Ads {

/// The stored answer to the advertising consent question, as an int.
enum class ConsentState { Unknown = 0, No = 1, Yes = 2 };

/// The consent facts the game needs before it personalises advertisements: the stored answer per
/// purpose, whether the device language is one for which consent must be asked, and, once per run,
/// whether the device is in a region where the privacy regulation applies.
class StatusGDPR {
public:
    StatusGDPR() = delete;

    /// The purpose the game asks about; its preference key is "GDPR_Ads".
    static constexpr const char* Ads = "Ads";

    /// The preferences int under "GDPR_" + aIdentifier; 0 when absent.
    [[nodiscard]] static int GetConsentState(std::string_view aIdentifier);
    /// Writes aValue under that key (the store is not flushed here).
    static void SetConsentState(std::string_view aIdentifier, int aValue);
    /// True when the device's system language is one that requires consent.
    [[nodiscard]] static bool IsRequeredForCurrentLanguage();

    [[nodiscard]] static std::string Key(std::string_view aIdentifier) { return "GDPR_" + std::string(aIdentifier); }

    /// The region lookup: a blocking GET of the query address on the calling thread, cached for
    /// the run. Any doubt (no address, a failed request, an answer without the key) is true.
    [[nodiscard]] static bool IsGDPRApplicable();
    /// Asks the platform to open an http or https address.
    static void OpenURL(const std::string& aUrl);

    /// The region service's address (`EU_QUERY_URL`), a setting: http or https only; anything else
    /// is refused with a warning and leaves it unset. Unset, the lookup asks nothing and answers true.
    static void SetQueryUrl(const std::string& aUrl);
    [[nodiscard]] static const std::string& QueryUrl() { return _queryUrl; }
    /// Reads aText, the region service's answer: false only when the key is followed by "false".
    [[nodiscard]] static bool ParseApplicable(const std::string& aText);
    /// Forgets the cached answer and the address (tests start clean).
    static void Reset();

private:
    static inline std::string _queryUrl;
    static inline std::optional<bool> _isGDPRApplicable;
};

} // namespace Kelmont::Ads
