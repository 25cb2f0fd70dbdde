/*
 * Runs the data check over a small data root written to a temporary directory and reads its
 * findings from the log. The same scene is written twice to the same path, first complete and then
 * with targets left out, so the difference between the two runs comes from the missing targets
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/DataCheck.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace {

// A data root of its own with one level scene whose items are wired as each test says.
class ActionTargetCheckTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The harness comes first, as it provides the temporary directory that the root lies in.
        _harness = std::make_unique<Platform::TestHarness>();
        _root = _harness->TemporaryDir() + "/data";
        Write("ProjectSettings.json", "{}");
    }
    void TearDown() override {
        // The harness goes first, then the asset root is set back to "data", so that a later test
        // does not look for its assets in this temporary directory.
        _harness.reset();
        Platform::Assets::SetRoot("data");
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Platform::Files::WriteText(_root + "/" + aPath, aText)); }
    // A relay (id 1), a lever's list, an arena trigger, a clock and a lamp under the relay; aLost
    // leaves the target out of the lever's second item, the trigger's item, the clock's item and
    // the lamp's item.
    static std::string Level(bool aLost) {
        // The piece carries its own comma and is followed by another field wherever it is
        // inserted, so the JSON stays valid with or without it.
        const std::string target = aLost ? "" : R"("target": {"ref": 1}, )";
        return R"({"objects": [
            {"id": 1, "name": "Relay", "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
            {"id": 2, "name": "Lever", "components": [{"type": "ActionList", "fields": {"once": true, "list": [
                {"target": {"ref": 1}, "port": "Default"}, {)" +
               target + R"("mode": "Enable", "delay": 0.5}]}}]},
            {"id": 3, "name": "Arena Gate", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}},
                {"type": "TriggerBehaviour", "fields": {"isActive": true, "touchMode": "BeganAndEndTouch", "tags": ["Player"],
                 "list": [{)" +
               target + R"("touchMode": "EndTouch"}]}}]},
            {"id": 4, "name": "Clock", "components": [{"type": "InteractiveTaskManager", "fields": {"cycled": true, "list": [{)" +
               target +
               R"("delay": 1}]}}]},
            {"id": 5, "name": "Lamp", "parent": 1, "components": [{"type": "ActionList", "fields": {"list": [{)" +
               target +
               R"("mode": "Disable"}]}}]}
        ]})";
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    std::string _root;
};

} // namespace

TEST_F(ActionTargetCheckTest, EveryItemWithoutATargetIsReportedWithItsFileAndObject) {
    // The complete scene has to pass with no problem, or the four found later would prove nothing.
    Write("Scenes/Arena.scene.json", Level(false));
    {
        Platform::ScopedLogCapture log;
        EXPECT_EQ(Platform::DataCheck::Run(_root).problems, 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
    Write("Scenes/Arena.scene.json", Level(true));
    // The first capture closed with its block, so this one holds only the entries of the second
    // run.
    Platform::ScopedLogCapture log;
    // One for each target left out. The lever's first item keeps its target, so its finding names
    // item 1, counted from 0. The lamp lies under the relay, which shows that child objects are
    // checked too.
    EXPECT_EQ(Platform::DataCheck::Run(_root).problems, 4);
    for (const char* expected :
         {"object `Lever`: item 1 of its ActionList has no target", "object `Arena Gate`: item 0 of its TriggerBehaviour has no target",
          "object `Clock`: item 0 of its InteractiveTaskManager has no target", "object `Lamp`: item 0 of its ActionList has no target"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
    EXPECT_TRUE(log.Contains("Scenes/Arena.scene.json"));
}
