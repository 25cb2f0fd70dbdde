#pragma once
#include <string>
#include <string_view>

namespace Kelmont::Ads {

/// The stored answer to the advertising consent question, as an int.
enum class ConsentState { Unknown = 0, No = 1, Yes = 2 };

/// The consent facts the game needs before it personalises advertisements: the stored answer per
/// purpose and whether the device language is one for which consent must be asked.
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
};

} // namespace Kelmont::Ads
