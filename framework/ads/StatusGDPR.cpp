/*
 * Keeps consent answers in the preferences and works out, from the device language and from a
 * region service, whether consent must be asked for. The region path starts at SetQueryUrl;
 * IsGDPRApplicable then fetches that address, passes the body to ParseApplicable and caches the
 * result. The address must be set before the first IsGDPRApplicable call, because the first
 * answer, even the default true, holds until Reset. The address and the cached answer are static,
 * so the whole process shares them.
 */
#include "framework/ads/StatusGDPR.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "framework/log/K.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/HttpClient.h"

namespace Kelmont::Ads {

namespace {
using Platform::SystemLanguage;
// The languages of the regions where the privacy regulation applies, and the unrecognised one.
constexpr std::array<SystemLanguage, 26> kConsentLanguages = {
    SystemLanguage::Bulgarian,  SystemLanguage::Catalan,    SystemLanguage::Czech,         SystemLanguage::Danish,
    SystemLanguage::Dutch,      SystemLanguage::English,    SystemLanguage::Estonian,      SystemLanguage::French,
    SystemLanguage::German,     SystemLanguage::Greek,      SystemLanguage::Icelandic,     SystemLanguage::Italian,
    SystemLanguage::Latvian,    SystemLanguage::Lithuanian, SystemLanguage::Norwegian,     SystemLanguage::Polish,
    SystemLanguage::Portuguese, SystemLanguage::Romanian,   SystemLanguage::SerboCroatian, SystemLanguage::Slovak,
    SystemLanguage::Slovenian,  SystemLanguage::Spanish,    SystemLanguage::Swedish,       SystemLanguage::Turkish,
    SystemLanguage::Unknown,    SystemLanguage::Hungarian,
};
// The key with its closing quotation mark and colon: 30 characters.
constexpr std::string_view kApplicableKey = "is_request_in_eea_or_unknown\":";

bool IsHttpAddress(const std::string& aUrl) {
    auto startsWith = [&aUrl](std::string_view aScheme) {
        return aUrl.size() > aScheme.size() && std::equal(aScheme.begin(), aScheme.end(), aUrl.begin(), [](char aA, char aB) {
                   return aA == std::tolower(static_cast<unsigned char>(aB));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

int StatusGDPR::GetConsentState(std::string_view aIdentifier) { return Platform::Prefs::GetInt(Key(aIdentifier), 0); }

void StatusGDPR::SetConsentState(std::string_view aIdentifier, int aValue) { Platform::Prefs::SetInt(Key(aIdentifier), aValue); }

bool StatusGDPR::IsRequeredForCurrentLanguage() {
    const SystemLanguage language = Platform::Device::Language();
    return std::find(kConsentLanguages.begin(), kConsentLanguages.end(), language) != kConsentLanguages.end();
}

void StatusGDPR::SetQueryUrl(const std::string& aUrl) {
    // An empty address passes without a warning: it is the way to switch the lookup off.
    if (!aUrl.empty() && !IsHttpAddress(aUrl)) {
        K::Warning("The region query address is neither http nor https; no region lookup is made", "StatusGDPR");
        // A refused address also drops an accepted earlier one, so the lookup never goes to a
        // stale address.
        _queryUrl.clear();
        return;
    }
    _queryUrl = aUrl;
}

bool StatusGDPR::ParseApplicable(const std::string& aText) {
    const size_t at = aText.find(kApplicableKey);
    // A key that ends the text has no value behind it, which counts as doubt and gives true.
    if (at == std::string::npos || at + kApplicableKey.size() >= aText.size())
        return true;
    const size_t value = aText.find_first_not_of(" \t\r\n\f\v", at + kApplicableKey.size());
    // Compares just the five characters at the value, case-sensitively: a key followed by "
    // false}" gives false, while "true", "null" or "False" give true.
    return value == std::string::npos || aText.compare(value, 5, "false") != 0;
}

bool StatusGDPR::IsGDPRApplicable() {
    if (_isGDPRApplicable)
        return *_isGDPRApplicable;
    bool applicable = true;
    if (!_queryUrl.empty()) {
        const Platform::HttpResult result = Platform::HttpGet(_queryUrl);
        if (result.ok)
            applicable = ParseApplicable(result.body);
        else
            K::Error(result.error);
    }
    // The true that stands in for a failed request is cached as well, so the blocking request is
    // not repeated on later calls.
    _isGDPRApplicable = applicable;
    return applicable;
}

void StatusGDPR::OpenURL(const std::string& aUrl) { (void)Platform::Device::OpenUrl(aUrl); }

void StatusGDPR::Reset() {
    _queryUrl.clear();
    _isGDPRApplicable.reset();
}

} // namespace Kelmont::Ads
