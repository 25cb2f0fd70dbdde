#include "framework/ads/StatusGDPR.h"

#include <algorithm>
#include <array>

#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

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
} // namespace

int StatusGDPR::GetConsentState(std::string_view aIdentifier) { return Platform::Prefs::GetInt(Key(aIdentifier), 0); }

void StatusGDPR::SetConsentState(std::string_view aIdentifier, int aValue) { Platform::Prefs::SetInt(Key(aIdentifier), aValue); }

bool StatusGDPR::IsRequeredForCurrentLanguage() {
    const SystemLanguage language = Platform::Device::Language();
    return std::find(kConsentLanguages.begin(), kConsentLanguages.end(), language) != kConsentLanguages.end();
}

} // namespace Kelmont::Ads
