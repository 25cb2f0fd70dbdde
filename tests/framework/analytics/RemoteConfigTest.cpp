#include <gtest/gtest.h>

#include <string>

#include "framework/analytics/RemoteConfig.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/GameAnalytics.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::Ab::RemoteConfig;

namespace {

class RemoteConfigTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override { RemoteConfig::ClearDebugValues(); }
    void TearDown() override { RemoteConfig::ClearDebugValues(); }
    Platform::TestHarness _harness;
};

TEST_F(RemoteConfigTest, IntegersParseWholeDecimalTextOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"30", true, 30},   {"-7", true, -7}, {"0", true, 0},     {"30s", false, -1},
                          {"3.5", false, -1}, {"", false, -1},  {"abc", false, -1}, {"99999999999", false, -1}};
    for (const Case& c : cases) {
        RemoteConfig::SetDebugValue("key", c.text);
        int value = 123;
        EXPECT_EQ(RemoteConfig::TryGetAsInt("key", value), c.ok) << "`" << c.text << "`";
        EXPECT_EQ(value, c.value) << "`" << c.text << "`";
    }
}

TEST_F(RemoteConfigTest, AMissingKeyGivesNoValueAndMinusOne) {
    int value = 5;
    EXPECT_FALSE(RemoteConfig::TryGetAsInt("ad_delay", value));
    EXPECT_EQ(value, -1);
}

TEST_F(RemoteConfigTest, DebugValuesAreLoggedAndWinOverRemoteOnes) {
    Platform::ScopedLogCapture log;
    RemoteConfig::SetDebugValue("ad_delay", "45");
    EXPECT_TRUE(log.Contains("Set debug key `45` for `ad_delay` config."));
    std::string text;
    ASSERT_TRUE(RemoteConfig::TryGetValue("ad_delay", text));
    EXPECT_EQ(text, "45");
}

TEST_F(RemoteConfigTest, CurrentIsTheLastWokenInstanceAndAssertsBeforeOne) {
    {
        Platform::ScopedLogCapture log;
        EXPECT_FALSE(RemoteConfig::IsInitialized());
        EXPECT_EQ(RemoteConfig::Current(), nullptr);
        EXPECT_TRUE(log.Contains("Not initialized yet!"));
    }
    auto& object = Platform::SceneObject::Create("Remote");
    auto& remote = object.AddComponent<RemoteConfig>();
    EXPECT_EQ(RemoteConfig::Current(), &remote);
    int raised = 0;
    remote.EventConfigUpdate.Add([&raised] { ++raised; });
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Raise();
    EXPECT_EQ(raised, 1);
    Platform::Destroy(&object);
    _harness.Step();
    EXPECT_FALSE(RemoteConfig::IsInitialized());
}

} // namespace
