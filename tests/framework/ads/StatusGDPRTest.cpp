#include <gtest/gtest.h>

#include "framework/ads/StatusGDPR.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/testing/TestHarness.h"

using Kelmont::Ads::StatusGDPR;

namespace {

TEST(StatusGDPR, StateIsStoredUnderTheAdsKeyAndIsZeroWhenAbsent) {
    Platform::TestHarness harness;
    EXPECT_EQ(StatusGDPR::GetConsentState(StatusGDPR::Ads), 0);
    StatusGDPR::SetConsentState(StatusGDPR::Ads, 2);
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 2);
    EXPECT_EQ(StatusGDPR::GetConsentState(StatusGDPR::Ads), 2);
}

TEST(StatusGDPR, ConsentIsRequiredForTheRegulatedLanguagesOnly) {
    Platform::TestHarness harness;
    struct Case {
        Platform::SystemLanguage language;
        bool required;
    };
    const Case cases[] = {{Platform::SystemLanguage::English, true},   {Platform::SystemLanguage::Hungarian, true},
                          {Platform::SystemLanguage::Unknown, true},   {Platform::SystemLanguage::Russian, false},
                          {Platform::SystemLanguage::Japanese, false}, {Platform::SystemLanguage::Finnish, false}};
    for (const Case& c : cases) {
        Platform::DeviceOverrides overrides;
        overrides.language = c.language;
        Platform::Device::Configure(overrides);
        EXPECT_EQ(StatusGDPR::IsRequeredForCurrentLanguage(), c.required) << Platform::LanguageName(c.language);
    }
    Platform::Device::Configure({});
}

} // namespace
