/*
 * Checks how remote configuration values are looked up and how decisions are chosen. A test wakes
 * a configuration object over a small asset, may let the simulated analytics service deliver
 * values or set debug values, and then asks through the static lookups, which answer from the
 * instance woken last. A debug value hides a delivered one, and a delivered one hides the asset's
 * default. Decisions follow the same layers, but their value picks one of the child objects made
 * from the asset's templates when the instance wakes. Failed lookups report false and also
 * overwrite the caller's output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/RemoteConfig.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/GameAnalytics.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::Ab::ConfigKind;
using Kelmont::Ab::RemoteConfig;
using Kelmont::Ab::RemoteConfigAsset;
using Kelmont::Ab::RemoteDecision;

namespace {

// A template object carrying one test decision.
template <class TDecision>
std::shared_ptr<Platform::Template> DecisionTemplate(const char* aName) {
    // The object is built outside any scene and handed over to the template, which owns it from
    // then on.
    auto root = Platform::SceneObject::CreateDetached(aName);
    root->AddComponent<TDecision>();
    return std::make_shared<Platform::Template>(std::move(root));
}

// A configuration object woken over an asset with the keys the tests ask for: plain values
// "ad_delay" (30) and "list" (empty), and the decision "test" with A (default) and B.
class RemoteConfigTest : public ::Testing::FreshStateTest {
protected:
    // The object is switched off before the component is added, so that waking waits until the
    // asset is in place. With an active object the component would wake with no configuration. The
    // scene owns the result, and the reference is good until the object is destroyed.
    RemoteConfig& Wake(std::shared_ptr<RemoteConfigAsset> aAsset) {
        auto& object = Platform::SceneObject::Create("Remote");
        object.SetActive(false);
        auto& remote = object.AddComponent<RemoteConfig>();
        remote.configuration = std::move(aAsset);
        object.SetActive(true);
        return remote;
    }
    // Builds a new asset on each call, so a test may alter its copy. The order matters: the
    // decision is entry 2, and its B choice is entry 1 of the decisions.
    static std::shared_ptr<RemoteConfigAsset> Asset() {
        auto asset = std::make_shared<RemoteConfigAsset>();
        asset->configs.push_back({"Delay", "ad_delay", "30", ConfigKind::Config, {}, "", false});
        asset->configs.push_back({"List", "list", "", ConfigKind::Config, {}, "", false});
        asset->configs.push_back(
            {"Test",
             "test",
             "A",
             ConfigKind::Decision,
             {{"A", DecisionTemplate<Kelmont::Ab::RemoteTest1>("One")}, {"B", DecisionTemplate<Kelmont::Ab::RemoteTest2>("Two")}},
             "",
             false});
        return asset;
    }
    // The analytics service delivers aValues as its remote configuration.
    static void DeliverRemote(std::map<std::string, std::string> aValues) {
        Platform::AnalyticsBehaviour behaviour;
        // With no delay, the single Update at time 0 after Initialize is enough to make the values
        // ready. The behaviour has to be set before Initialize.
        behaviour.remoteReadyDelay = 0.0;
        behaviour.remoteValues = std::move(aValues);
        Platform::GameAnalytics& analytics = Platform::GameAnalytics::Instance();
        analytics.SetBehaviour(behaviour);
        analytics.Initialize();
        analytics.Update(0.0);
    }
    static int Int(const char* aKey) {
        // Starts from a number that no test expects, so a lookup that leaves the output untouched
        // shows up.
        int value = 123;
        EXPECT_TRUE(RemoteConfig::TryGetAsInt(aKey, value)) << aKey;
        return value;
    }

    Platform::TestHarness _harness;
};

TEST_F(RemoteConfigTest, ValuesLayerTheDefaultTheRemoteValueAndTheDebugValue) {
    Wake(Asset());
    EXPECT_EQ(Int("ad_delay"), 30) << "the asset's default";
    DeliverRemote({{"ad_delay", "45"}});
    EXPECT_EQ(Int("ad_delay"), 45) << "the remote value once the service is ready";
    RemoteConfig::SetDebugValue("ad_delay", "0");
    EXPECT_EQ(Int("ad_delay"), 0) << "the debug value on top";
    // A remote service without the key answers with the default.
    DeliverRemote({});
    // Taking the debug value away uncovers the layer below it. That is still 45 and not the
    // default 30, because the empty delivery did not remove the value delivered earlier.
    RemoteConfig::ClearDebugValues();
    EXPECT_EQ(Int("ad_delay"), 45) << "values once delivered stay";
}

TEST_F(RemoteConfigTest, ADebugValueOnAnUnconfiguredKeyIsAValue) {
    Wake(Asset());
    std::string text = "x";
    EXPECT_FALSE(RemoteConfig::TryGetValue("unknown", text));
    // The old "x" is gone: a failed lookup empties the text, so callers can't keep a fallback in
    // the output variable.
    EXPECT_EQ(text, "");
    Platform::ScopedLogCapture log;
    RemoteConfig::SetDebugValue("unknown", "7");
    EXPECT_TRUE(log.Contains("Set debug key `7` for `unknown` config."));
    ASSERT_TRUE(RemoteConfig::TryGetValue("unknown", text));
    EXPECT_EQ(text, "7");
}

TEST_F(RemoteConfigTest, IntegersParseWholeDecimalTextOnly) {
    Wake(Asset());
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text has to be a number that fits an int. "30s" and "3.5" are not cut down to 30
    // and 3, and "99999999999" is beyond a 32-bit int, so each of them fails and yields -1.
    const Case cases[] = {{"30", true, 30},   {"-7", true, -7}, {"0", true, 0},     {"30s", false, -1},
                          {"3.5", false, -1}, {"", false, -1},  {"abc", false, -1}, {"99999999999", false, -1}};
    for (const Case& c : cases) {
        // The asset has no "key", but a debug value makes it exist, so a false result here comes
        // from parsing and not from a missing key.
        RemoteConfig::SetDebugValue("key", c.text);
        int value = 123;
        EXPECT_EQ(RemoteConfig::TryGetAsInt("key", value), c.ok) << "`" << c.text << "`";
        EXPECT_EQ(value, c.value) << "`" << c.text << "`";
    }
    int value = 5;
    EXPECT_FALSE(RemoteConfig::TryGetAsInt("missing", value));
    // A missing key gives the same -1 as unreadable text. Negative numbers are valid values, so
    // the returned bool has to be checked, not the number.
    EXPECT_EQ(value, -1);
}

TEST_F(RemoteConfigTest, ListsKeepEmptyPiecesAndUnparsedNumbersBecomeZero) {
    Wake(Asset());
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
        std::vector<int> numbers;
    };
    // Every separator splits, so "a,,b" has three pieces and "," has two empty ones. A piece that
    // is no number becomes 0 instead of being dropped, which keeps positions aligned: "1,x,3"
    // gives 1, 0, 3.
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}, {0, 0, 0}}, {"1,x,3", {"1", "x", "3"}, {1, 0, 3}}, {"5", {"5"}, {5}}, {",", {"", ""}, {0, 0}}};
    for (const Case& c : cases) {
        RemoteConfig::SetDebugValue("list", c.text);
        std::vector<std::string> pieces;
        std::vector<int> numbers;
        EXPECT_TRUE(RemoteConfig::TryGetList("list", ',', pieces)) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_TRUE(RemoteConfig::TryGetListAsInt("list", ',', numbers)) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
    // The list starts filled to show that a failed lookup clears it.
    std::vector<std::string> pieces = {"old"};
    EXPECT_FALSE(RemoteConfig::TryGetList("missing", ',', pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST_F(RemoteConfigTest, DecisionEntriesBecomeNamedChildrenSelectedByDefaultRemoteOrDebugKey) {
    RemoteConfig& remote = Wake(Asset());
    const Platform::Transform& transform = remote.GetSceneObject().GetTransform();
    ASSERT_EQ(transform.ChildCount(), 2);
    // Child names join the config key and the decision key with a dash, and the children keep the
    // order of the asset.
    EXPECT_EQ(transform.GetChild(0)->GetSceneObject().GetName(), "test-A");
    EXPECT_EQ(transform.GetChild(1)->GetSceneObject().GetName(), "test-B");
    EXPECT_EQ(RemoteConfig::GetDecisionKeys("test"), (std::vector<std::string>{"A", "B"}));
    // An unknown key gives no value at all, which differs from an empty list of keys.
    EXPECT_FALSE(RemoteConfig::GetDecisionKeys("nothing").has_value());

    struct Case {
        const char* remote; // nullptr: none delivered
        const char* debug;  // nullptr: none set
        const char* line;
        const char* decision;
    };
    // The row without a delivery has to come first, because a delivered value stays and would
    // replace the default A in later rows. In the last row B is delivered but the debug value A
    // wins.
    const Case cases[] = {{nullptr, nullptr, "Select decision `A`", "Decision 1"},
                          {"B", nullptr, "Select decision `B`", "Decision 2"},
                          {"B", "A", "Select decision `A` (from debug list)", "Decision 1"}};
    for (const Case& c : cases) {
        // Debug values outlive a pass of the loop and would hide the next row's remote value.
        RemoteConfig::ClearDebugValues();
        if (c.remote != nullptr)
            DeliverRemote({{"test", c.remote}});
        if (c.debug != nullptr)
            RemoteConfig::SetDebugValue("test", c.debug);
        Platform::ScopedLogCapture log;
        RemoteDecision* decision = nullptr;
        ASSERT_TRUE(RemoteConfig::TryGetDecision("test", decision)) << c.line;
        ASSERT_NE(decision, nullptr);
        // The lookup logs which key it selected, while running the decision logs which object was
        // really found. Both lines are checked below.
        decision->Execute();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_TRUE(log.Contains(c.decision)) << c.line;
    }
}

TEST_F(RemoteConfigTest, AnUnmatchedDecisionKeyWarnsAndFallsBackToTheDefault) {
    Wake(Asset());
    DeliverRemote({{"test", "X"}});
    Platform::ScopedLogCapture log;
    RemoteDecision* decision = nullptr;
    ASSERT_TRUE(RemoteConfig::TryGetDecision("test", decision));
    // A was built from RemoteTest1 and B from RemoteTest2, so the type of the object tells which
    // choice was returned.
    EXPECT_NE(dynamic_cast<Kelmont::Ab::RemoteTest1*>(decision), nullptr);
    EXPECT_TRUE(log.Contains("Can't find `X` decision! Try to select default decision."));
    EXPECT_TRUE(log.Contains("Selected default `A` decision."));
    // A plain value is no decision.
    EXPECT_FALSE(RemoteConfig::TryGetDecision("ad_delay", decision));
    // The pointer still held A from the lookup above, so the failed request has to reset it to
    // null.
    EXPECT_EQ(decision, nullptr);
    EXPECT_TRUE(log.Contains("Requesting `ad_delay` as Decision but it's a `Config` value."));
}

TEST_F(RemoteConfigTest, ADecisionWithoutItsTemplateIsSkippedWithAWarning) {
    auto asset = Asset();
    // Removes the template of choice B of the "test" decision and leaves its key in the asset.
    asset->configs[2].decisions[1].decision = nullptr;
    // The warning is written while the instance wakes, so the capture has to be open before Wake.
    Platform::ScopedLogCapture log;
    RemoteConfig& remote = Wake(asset);
    EXPECT_TRUE(log.Contains("Config `Test`"));
    EXPECT_EQ(remote.GetSceneObject().GetTransform().ChildCount(), 1);
    // B is asked for by key but has no child object, so the lookup goes on to the default.
    RemoteConfig::SetDebugValue("test", "B");
    RemoteDecision* decision = nullptr;
    EXPECT_TRUE(RemoteConfig::TryGetDecision("test", decision)) << "B is missing: the default A";
    EXPECT_NE(dynamic_cast<Kelmont::Ab::RemoteTest1*>(decision), nullptr);
}

TEST_F(RemoteConfigTest, OfTwoUpdateCallbacksOnlyTheSecondRunsOnce) {
    RemoteConfig& remote = Wake(Asset());
    int first = 0, second = 0, raised = 0;
    remote.EventConfigUpdate.Add([&raised] { ++raised; });
    // There is one slot for such a callback: the second registration replaces the first, and the
    // slot is emptied once it has run. After two raises the counts are 0 and 1, while the
    // subscriber of the instance's own event has been called 2 times.
    RemoteConfig::OnConfigUpdate([&first] { ++first; });
    RemoteConfig::OnConfigUpdate([&second] { ++second; });
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Raise();
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(raised, 2) << "the event stays subscribed";
}

TEST_F(RemoteConfigTest, LookupsBeforeAnyInstanceWokeGiveNothingAfterTheAssertion) {
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_EQ(RemoteConfig::Current(), nullptr);
    // A debug value does not help without an instance: the lookup below still fails and gives -1.
    RemoteConfig::SetDebugValue("ad_delay", "10");
    int value = 0;
    EXPECT_FALSE(RemoteConfig::TryGetAsInt("ad_delay", value));
    EXPECT_EQ(value, -1);
    RemoteDecision* decision = nullptr;
    EXPECT_FALSE(RemoteConfig::TryGetDecision("test", decision));
    EXPECT_FALSE(RemoteConfig::GetDecisionKeys("test").has_value());
    RemoteConfig::OnConfigUpdate([] {});
    EXPECT_TRUE(log.Contains("Not initialized yet!"));
}

TEST_F(RemoteConfigTest, AnInstanceWithoutItsAssetAssertsAndFindsNoKey) {
    Platform::ScopedLogCapture log;
    // The instance wakes all the same after the assertion, and later lookups have to cope with the
    // absent asset by finding nothing.
    Wake(nullptr);
    EXPECT_TRUE(log.Contains("Does not have a configuration asset."));
    int value = 0;
    EXPECT_FALSE(RemoteConfig::TryGetAsInt("ad_delay", value));
    RemoteDecision* decision = nullptr;
    EXPECT_FALSE(RemoteConfig::TryGetDecision("test", decision));
    EXPECT_FALSE(RemoteConfig::GetDecisionKeys("test").has_value());
}

TEST_F(RemoteConfigTest, CurrentIsTheLastWokenInstanceUntilItIsDestroyed) {
    RemoteConfig& first = Wake(Asset());
    // Waking a second instance takes over the static lookups while the first one still exists.
    RemoteConfig& second = Wake(Asset());
    EXPECT_EQ(RemoteConfig::Current(), &second);
    (void)first;
    int raised = 0;
    second.EventConfigUpdate.Add([&raised] { ++raised; });
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Raise();
    EXPECT_EQ(raised, 1);
    Platform::Destroy(&second.GetSceneObject());
    // Destruction is deferred, so a step has to pass before the instance is gone.
    _harness.Step();
    // The first instance is still there but does not move up to be current again.
    EXPECT_FALSE(RemoteConfig::IsInitialized()) << "a destroyed instance answers nothing";
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Raise();
    // The count stays at 1, so the destroyed instance no longer passes the service's event on.
    EXPECT_EQ(raised, 1);
}

} // namespace
