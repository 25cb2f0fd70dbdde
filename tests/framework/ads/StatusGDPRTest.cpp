/*
 * Checks the stored consent state, the language rule and the lookup that asks a region service
 * whether GDPR applies. The lookup tests point the query URL at a loopback server that returns a
 * prepared reply, then check the answer, whether the server was asked and what was logged. The
 * answer is cached, so a test that needs several lookups must call Reset between them. Whenever
 * the service gives no clear false, the expected answer is true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ads/StatusGDPR.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/LoopbackServer.h"

using Kelmont::Ads::StatusGDPR;
using Testing::LoopbackServer;

namespace {

class StatusGDPRTest : public ::Testing::FreshStateTest {
protected:
    Platform::TestHarness _harness;
};

TEST_F(StatusGDPRTest, StateIsStoredUnderTheAdsKeyAndIsZeroWhenAbsent) {
    // Zero also means that nothing was stored, so a caller cannot tell a stored 0 from a missing
    // one.
    EXPECT_EQ(StatusGDPR::GetConsentState(StatusGDPR::Ads), 0);
    StatusGDPR::SetConsentState(StatusGDPR::Ads, 2);
    // Read straight from the preferences to pin the key: under another name, answers already
    // stored on a device would no longer be found.
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 2);
    EXPECT_EQ(StatusGDPR::GetConsentState(StatusGDPR::Ads), 2);
}

TEST_F(StatusGDPRTest, ConsentIsRequiredForTheRegulatedLanguagesOnly) {
    struct Case {
        Platform::SystemLanguage language;
        bool required;
    };
    // An unknown language counts as one that requires consent, so a device that reports none is
    // still asked.
    const Case cases[] = {{Platform::SystemLanguage::English, true},   {Platform::SystemLanguage::Turkish, true},
                          {Platform::SystemLanguage::Hungarian, true}, {Platform::SystemLanguage::Unknown, true},
                          {Platform::SystemLanguage::Russian, false},  {Platform::SystemLanguage::Japanese, false},
                          {Platform::SystemLanguage::Finnish, false}};
    for (const Case& c : cases) {
        Platform::DeviceOverrides overrides;
        overrides.language = c.language;
        // The language is changed for each row without a reset, so the rule has to read the device
        // at every call.
        Platform::Device::Configure(overrides);
        EXPECT_EQ(StatusGDPR::IsRequeredForCurrentLanguage(), c.required) << Platform::LanguageName(c.language);
    }
}

// The region service's answers, from a server on the loopback address.
TEST_F(StatusGDPRTest, TheRegionLookupIsFalseOnlyWhenTheKeyIsFollowedByFalse) {
    struct Case {
        const char* body;
        bool applicable;
    };
    // The first three bodies put nothing, a space, and a newline with a tab between the colon and
    // false. The last three are cut off after the colon or empty, and an incomplete answer counts
    // as applicable.
    const Case cases[] = {{R"({"is_request_in_eea_or_unknown":false})", false},
                          {R"({"is_request_in_eea_or_unknown": false})", false},
                          {"{\"is_request_in_eea_or_unknown\":\n\tfalse}", false},
                          {R"({"is_request_in_eea_or_unknown":true})", true},
                          {R"({"other_key":false})", true},
                          {R"({"is_request_in_eea_or_unknown":)", true},
                          {R"({"is_request_in_eea_or_unknown":  )", true},
                          {"", true}};
    for (const Case& c : cases) {
        // Drops the answer cached by the previous row; otherwise this row's server might never be
        // asked.
        StatusGDPR::Reset();
        LoopbackServer server(LoopbackServer::Reply("200 OK", c.body));
        StatusGDPR::SetQueryUrl(server.Url("/getconfig/pubvendors"));
        Platform::ScopedLogCapture log;
        EXPECT_EQ(StatusGDPR::IsGDPRApplicable(), c.applicable) << c.body;
        // Tells a true read from the body apart from a true given without asking.
        EXPECT_TRUE(server.WasAsked()) << c.body;
        EXPECT_EQ(log.Entries().size(), 0u) << "only a failed request logs: " << c.body;
    }
}

TEST_F(StatusGDPRTest, AFailedLookupIsTrueLoggedAsAnErrorAndCached) {
    // Nothing listens on the free port, so the connection itself fails.
    StatusGDPR::SetQueryUrl("http://127.0.0.1:" + std::to_string(LoopbackServer::FreePort()) + "/getconfig/pubvendors");
    {
        Platform::ScopedLogCapture log;
        EXPECT_TRUE(StatusGDPR::IsGDPRApplicable());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].severity, Platform::LogSeverity::Error);
    }
    // A second call asks nobody: the answer is the cached true, even with a server saying false.
    LoopbackServer server(LoopbackServer::Reply("200 OK", R"({"is_request_in_eea_or_unknown":false})"));
    // A new URL does not drop the cached answer; only Reset leads to a fresh lookup here.
    StatusGDPR::SetQueryUrl(server.Url("/getconfig/pubvendors"));
    Platform::ScopedLogCapture log;
    EXPECT_TRUE(StatusGDPR::IsGDPRApplicable());
    EXPECT_FALSE(server.WasAsked());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(StatusGDPRTest, AnErrorStatusCountsAsAFailedLookup) {
    // The body says false but the expected answer is true, so the status has to be judged before
    // the body counts.
    LoopbackServer server(LoopbackServer::Reply("500 Internal Server Error", R"({"is_request_in_eea_or_unknown":false})"));
    StatusGDPR::SetQueryUrl(server.Url("/getconfig/pubvendors"));
    Platform::ScopedLogCapture log;
    EXPECT_TRUE(StatusGDPR::IsGDPRApplicable());
    EXPECT_EQ(log.Count("500"), 1);
}

TEST_F(StatusGDPRTest, WithoutAnHttpAddressNothingIsAskedAndTheAnswerIsTrue) {
    LoopbackServer server(LoopbackServer::Reply("200 OK", R"({"is_request_in_eea_or_unknown":false})"));
    EXPECT_TRUE(StatusGDPR::QueryUrl().empty());
    EXPECT_TRUE(StatusGDPR::IsGDPRApplicable()) << "unset";
    // The ftp address carries the running server's port, so an attempt to connect there could be
    // noticed by the final check.
    for (const std::string& bad :
         std::vector<std::string>{"file:///etc/passwd", "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/", "127.0.0.1/x"}) {
        StatusGDPR::Reset();
        Platform::ScopedLogCapture log;
        StatusGDPR::SetQueryUrl(bad);
        EXPECT_TRUE(StatusGDPR::QueryUrl().empty()) << bad;
        EXPECT_TRUE(log.Contains("neither http nor https")) << bad;
        EXPECT_TRUE(StatusGDPR::IsGDPRApplicable()) << bad;
    }
    EXPECT_FALSE(server.WasAsked());
    // Only the stored URL is checked here, so no request goes out; the .invalid domain is reserved
    // and never resolves.
    StatusGDPR::SetQueryUrl("HTTPS://example.invalid/getconfig/pubvendors");
    EXPECT_FALSE(StatusGDPR::QueryUrl().empty()) << "the scheme in any case";
}

} // namespace
