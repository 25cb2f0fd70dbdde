/*
 * Runs the data check over a small level written to a temporary data root and compares the
 * problems it counts and logs. A complete level comes first and must give no problems; the same
 * scene file is then overwritten with an incomplete one for the second run. The fixture owns the
 * temporary root and points the shared asset root back at "data" afterwards.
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

// A data root of its own with one level holding a button, a door and a light.
class MechanismDataCheckTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The harness comes first because it supplies the temporary directory that the root is
        // built under.
        _harness = std::make_unique<Platform::TestHarness>();
        _root = _harness->TemporaryDir() + "/data";
        ASSERT_TRUE(Platform::Files::WriteText(_root + "/ProjectSettings.json", "{}"));
    }
    void TearDown() override {
        _harness.reset();
        Platform::Assets::SetRoot("data");
    }
    // The states are spliced in as raw JSON array items. aLists gives the button and the door an
    // ActionList, but the lamp has none in either run, so the clean run also shows that a light
    // may go without.
    void WriteLevel(const std::string& aButtonStates, const std::string& aDoorStates, bool aLists) {
        const std::string list = aLists ? R"({"type": "ActionList", "fields": {}}, )" : "";
        const std::string text = R"({"objects": [
            {"id": 1, "name": "Lever", "components": [)" +
                                 list + R"({"type": "InteractiveButton", "fields": {"states": [)" + aButtonStates + R"(]}}]},
            {"id": 2, "name": "Gate", "components": [)" +
                                 list + R"({"type": "InteractiveDoor", "fields": {"states": [)" + aDoorStates + R"(]}}]},
            {"id": 3, "name": "Lamp", "components": [{"type": "InteractiveLight", "fields": {"states": [{"state": "On"}, {"state": "Off"}]}}]}
        ]})";
        ASSERT_TRUE(Platform::Files::WriteText(_root + "/Scenes/Arena.scene.json", text));
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    std::string _root;
};

} // namespace

TEST_F(MechanismDataCheckTest, MissingStateEntriesAndMissingListsAreReported) {
    const std::string door = R"({"state": "Open"}, {"state": "Opened"}, {"state": "Close"}, {"state": "Closed"})";
    WriteLevel(R"({"state": "On"}, {"state": "Off"})", door, true);
    {
        Platform::ScopedLogCapture log;
        EXPECT_EQ(Platform::DataCheck::Run(_root).problems, 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
    WriteLevel(R"({"state": "On"})", "", false);
    Platform::ScopedLogCapture log;
    // The button lacks `Off` and its list, which makes 2; the door lacks all four states and its
    // list, which makes 5.
    EXPECT_EQ(Platform::DataCheck::Run(_root).problems, 7);
    for (const char* expected :
         {"object `Lever`: its InteractiveButton has no entry for state `Off`", "object `Lever`: its InteractiveButton has no ActionList",
          "object `Gate`: its InteractiveDoor has no entry for state `Opened`", "object `Gate`: its InteractiveDoor has no ActionList"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
}
