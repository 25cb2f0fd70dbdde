#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/level/InteractiveTaskManager.h"
#include "tests/game/level/LevelObjectsFixture.h"

using LevelTest::Probe;
using Vexmire::InteractiveTaskManager;

namespace {

class InteractiveTaskManagerTest : public LevelTest::LevelObjectsTest {
protected:
    // A manager over three lamps with delays 1, 2 and 1 s; started with "On" unless said otherwise.
    InteractiveTaskManager& Timer(bool aCycled = true) {
        InteractiveTaskManager& timer = Platform::SceneObject::Create("Timer").AddComponent<InteractiveTaskManager>();
        timer.isActive = true;
        timer.cycled = aCycled;
        const float delays[] = {1.0f, 2.0f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            _lamps.push_back(&AddProbe("Lamp " + std::to_string(i)));
            timer.list.push_back(Item(_lamps.back(), delays[i], Vexmire::ActionMode::Call, "On"));
        }
        _harness.Step();
        return timer;
    }
    // Seconds after aStart at which each call of the journal happened, for all lamps together.
    std::vector<double> Times(double aStart) const {
        std::vector<std::pair<double, std::string>> all;
        for (const Probe* lamp : _lamps) {
            for (const Probe::Call& call : lamp->calls)
                all.emplace_back(call.time - aStart, lamp->GetName());
        }
        std::sort(all.begin(), all.end());
        std::vector<double> times;
        for (const auto& entry : all)
            times.push_back(entry.first);
        return times;
    }
    // The countdown is kept to the frame and its overshoot dropped, so each item may come a frame
    // after its time, and those frames add up along the list.
    static void ExpectTimes(const std::vector<double>& aActual, const std::vector<double>& aExpected) {
        ASSERT_EQ(aActual.size(), aExpected.size());
        for (size_t i = 0; i < aActual.size(); ++i) {
            EXPECT_GE(aActual[i], aExpected[i] - 0.5 * kFrame) << "call " << i;
            EXPECT_LE(aActual[i], aExpected[i] + (static_cast<double>(i) + 1.5) * kFrame) << "call " << i;
        }
    }

    // Takes the manager and its lamps out, for the next case of a table.
    void Clear(InteractiveTaskManager& aTimer) {
        Platform::Destroy(&aTimer.GetSceneObject());
        for (Probe* lamp : _lamps)
            Platform::Destroy(&lamp->GetSceneObject());
        _lamps.clear();
        _journal.clear();
        _harness.Step();
    }

    std::vector<Probe*> _lamps;
};

} // namespace

TEST_F(InteractiveTaskManagerTest, ACycledListRunsItsItemsOnTheirDelaysAndStartsOver) {
    InteractiveTaskManager& timer = Timer();
    const double start = Now();
    EXPECT_TRUE(timer.CallAction(nullptr, "On", ""));
    Advance(8.5);
    ExpectTimes(Times(start), {1, 3, 4, 5, 7, 8});
    EXPECT_EQ(_journal, (std::vector<std::string>{"Lamp 0", "Lamp 1", "Lamp 2", "Lamp 0", "Lamp 1", "Lamp 2"}));
    EXPECT_EQ(_lamps[0]->calls[0].caller, "Timer"); // its own object calls
    EXPECT_EQ(_lamps[0]->calls[0].port, "On");
    EXPECT_TRUE(timer.activated);
    EXPECT_EQ(timer.Ports(), (std::vector<std::string>{"Default", "On", "Off"}));
    EXPECT_TRUE(timer.IsSupportPorts());
}

TEST_F(InteractiveTaskManagerTest, AListThatIsNotCycledRunsOnceAndOnRunsItAgainFromTheStart) {
    InteractiveTaskManager& timer = Timer(false);
    double start = Now();
    timer.CallAction(nullptr, "On", "");
    Advance(6.0);
    ExpectTimes(Times(start), {1, 3, 4});
    EXPECT_FALSE(timer.activated);
    EXPECT_EQ(timer.CurrentId(), 0);
    _journal.clear();
    timer.CallAction(nullptr, "On", "");
    Advance(1.5);
    EXPECT_EQ(_journal, (std::vector<std::string>{"Lamp 0"}));
}

TEST_F(InteractiveTaskManagerTest, OffThenOnRestartsOrContinuesByResetWhenStarted) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        InteractiveTaskManager& timer = Timer();
        timer.CallAction(nullptr, "On", ""); // rewound: Lamp 0 waits its second
        timer.resetWhenStarted = reset;
        Advance(2.0); // Lamp 0 ran at 1 s; Lamp 1 is due at 3 s
        timer.CallAction(nullptr, "Off", "");
        Advance(5.0);
        EXPECT_EQ(_journal, (std::vector<std::string>{"Lamp 0"}));
        _journal.clear();
        const double on = Now();
        timer.CallAction(nullptr, "On", "");
        Advance(1.2);
        // Rewound: Lamp 0 again after 1 s. Continued: the 1 s left of Lamp 1's countdown.
        EXPECT_EQ(_journal, (std::vector<std::string>{reset ? "Lamp 0" : "Lamp 1"}));
        EXPECT_NEAR((reset ? _lamps[0]->calls.back() : _lamps[1]->calls.back()).time - on, 1.0, 2.5 * kFrame);
        // "Default" toggles, and any other port (a lower-case "default" too) only rewinds a running one.
        timer.CallAction(nullptr, "Default", "");
        EXPECT_FALSE(timer.activated);
        timer.CallAction(nullptr, "default", "");
        EXPECT_FALSE(timer.activated);
        Clear(timer);
    }
}

TEST_F(InteractiveTaskManagerTest, ALostTargetStopsTheManagerExceptOnTheLastItemOfACycledList) {
    struct Case {
        int lost; // the item whose target is gone
        bool stillRunning;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{1, false, {"Lamp 0"}}, {2, true, {"Lamp 0", "Lamp 1", "Lamp 0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        InteractiveTaskManager& timer = Timer();
        timer.turnOffIfTargetLost = true;
        timer.list[static_cast<size_t>(c.lost)].target = nullptr;
        timer.CallAction(nullptr, "On", "");
        Advance(5.5);
        EXPECT_EQ(timer.activated, c.stillRunning);
        EXPECT_EQ(_journal, c.calls);
        Clear(timer);
    }
}

TEST_F(InteractiveTaskManagerTest, AOneTimeManagerRefusesLaterCallsWhileItsListRunsOn) {
    InteractiveTaskManager& timer = Timer();
    timer.isOnce = true;
    int events = 0;
    timer.EventActivityChanged.Add([&events](Vexmire::InteractiveBehaviour&) { ++events; });
    EXPECT_TRUE(timer.CallAction(nullptr, "On", ""));
    EXPECT_FALSE(timer.isActive);
    EXPECT_EQ(events, 0); // written directly
    EXPECT_FALSE(timer.CallAction(nullptr, "Off", ""));
    Advance(4.5);
    EXPECT_EQ(_journal, (std::vector<std::string>{"Lamp 0", "Lamp 1", "Lamp 2"}));
}

TEST_F(InteractiveTaskManagerTest, OneThatStartsActivatedRunsItsFirstItemOnTheFirstFrame) {
    Probe& lamp = AddProbe("Lamp");
    InteractiveTaskManager& timer = Platform::SceneObject::Create("Timer").AddComponent<InteractiveTaskManager>();
    timer.activated = true;
    timer.list = {Item(&lamp, 1.0f), Item(&lamp, 1.0f)};
    _harness.Step();
    EXPECT_EQ(lamp.calls.size(), 1u);
    EXPECT_EQ(timer.CurrentId(), 1);
    // An empty cycled list stays running and does nothing; an empty plain one stops.
    InteractiveTaskManager& empty = Platform::SceneObject::Create("Empty").AddComponent<InteractiveTaskManager>();
    empty.activated = true;
    _harness.Step(3);
    EXPECT_TRUE(empty.activated);
    empty.cycled = false;
    _harness.Step();
    EXPECT_FALSE(empty.activated);
}
