/*
 * Runs action lists against probes that record the time, caller and port of their calls. A table
 * drives the first test: each case builds a hero, a list and one probe per item, steps through 4
 * s, calls the list and destroys objects at set frames, then compares the calls with the expected
 * times and clears up. The second test cuts a run short by switching off the list's object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/level/ActionList.h"
#include "platform/core/LogSink.h"
#include "tests/game/level/LevelObjectsFixture.h"

using LevelTest::Probe;
using Vexmire::ActionList;

namespace {

class ActionListTest : public LevelTest::LevelObjectsTest {};

enum class TargetKind {
    Active,
    Inactive,
    None,           // never set
    DestroyedInWait // destroyed 0.1 s after the first call, while its item waits
};

struct ItemSpec {
    // Seconds counted from the item before, not from the start of the run.
    float delay;
    TargetKind target = TargetKind::Active;
};

// expectedAt holds one inner list per item with one time per expected call; an empty one means
// that the target is never called. The last two fields have defaults, so rows that need neither
// leave them out.
struct Case {
    const char* name;
    bool once;
    std::vector<ItemSpec> items;
    std::vector<double> callsAt;                 // seconds after the start
    std::vector<std::vector<double>> expectedAt; // per item: when its target was called
    int warnings = 0;                            // "Can't find target for `List`."
    bool destroyCaller = false;                  // the caller is destroyed 0.1 s after the first call
};

} // namespace

TEST_F(ActionListTest, RunsEachItemAfterItsOwnDelayWithTheCallersCaller) {
    // In the first row the second item comes a frame after 1.0 and the third 2 s after that, at
    // 3.0 plus a frame. Called at 0 and 0.2, a plain list has two runs side by side, so its first
    // target is hit at 0.5 and 0.7, while a list set to once ignores the second call. An item
    // whose target cannot be called still uses up its delay: the item after it comes at 1.0, not
    // 0.5.
    const Case cases[] = {
        {"delays 1, 0, 2", false, {{1.0f}, {0.0f}, {2.0f}}, {0.0}, {{1.0}, {1.0 + kFrame}, {3.0 + kFrame}}},
        {"once, called twice", true, {{0.5f}, {0.5f}}, {0.0, 0.2}, {{0.5}, {1.0}}},
        {"plain, called twice while running", false, {{0.5f}, {0.5f}}, {0.0, 0.2}, {{0.5, 0.7}, {1.0, 1.2}}},
        {"inactive target", false, {{0.5f, TargetKind::Inactive}, {0.5f}}, {0.0}, {{}, {1.0}}},
        {"target destroyed in its wait", false, {{0.5f, TargetKind::DestroyedInWait}, {0.5f}}, {0.0}, {{}, {1.0}}, 1},
        {"no target", false, {{0.2f, TargetKind::None}, {0.2f}}, {0.0}, {{}, {0.4}}, 1},
        {"caller destroyed in the wait", false, {{0.5f}}, {0.0}, {{0.5}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
        ActionList& actions = Platform::SceneObject::Create("List").AddComponent<ActionList>();
        actions.once = c.once;
        std::vector<Probe*> probes;
        for (size_t i = 0; i < c.items.size(); ++i) {
            // An item without a target gets a probe too, only unlinked, so probes and items keep
            // the same index.
            Probe& probe = AddProbe("Target " + std::to_string(i), c.items[i].target != TargetKind::Inactive);
            probes.push_back(&probe);
            actions.list.push_back(Item(c.items[i].target == TargetKind::None ? nullptr : &probe, c.items[i].delay));
        }
        Platform::ScopedLogCapture log;
        const double start = Now();
        // 240 frames are 4 s, enough for the latest call, a little after 3 s.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            for (double at : c.callsAt) {
                // Rounding matters: a product such as 0.2 times 60 may fall just under 12, and a
                // plain cast would then call a frame early.
                if (frame == static_cast<int>(std::lround(at * 60.0)))
                    actions.CallAction(&hero);
            }
            // Frame 6 is 0.1 s, inside the 0.5 s wait of the items these rows test.
            if (frame == 6) {
                if (c.destroyCaller)
                    Platform::Destroy(&hero);
                for (size_t i = 0; i < c.items.size(); ++i) {
                    if (c.items[i].target == TargetKind::DestroyedInWait)
                        Platform::Destroy(&probes[i]->GetSceneObject());
                }
            }
            _harness.Step();
        }
        for (size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i].target == TargetKind::DestroyedInWait)
                continue; // gone with its object
            const Probe& probe = *probes[i];
            // The sizes have to agree before k can index both lists.
            ASSERT_EQ(probe.calls.size(), c.expectedAt[i].size()) << "item " << i;
            for (size_t k = 0; k < probe.calls.size(); ++k) {
                EXPECT_NEAR(probe.calls[k].time - start, c.expectedAt[i][k], 1.5 * kFrame) << "item " << i << ", call " << k;
                EXPECT_EQ(probe.calls[k].caller, c.destroyCaller ? "<none>" : "Hero");
                EXPECT_EQ(probe.calls[k].port, "Default");
            }
            // The list passes over an inactive target and does not switch it on.
            if (c.items[i].target == TargetKind::Inactive) {
                EXPECT_FALSE(probe.isActive);
            }
        }
        // Items that were passed over count as called as well, and no item holds on to its caller
        // once the run is over.
        for (const Vexmire::ActionItem& item : actions.list) {
            EXPECT_TRUE(item.isCalled);
            EXPECT_TRUE(item.Caller.IsNone());
        }
        EXPECT_EQ(log.Count("Can't find target for `List`."), c.warnings);
        // Every item waits, even one of delay 0: it runs a frame after the one before.
        if (probes.size() == 3) {
            // Only the first row has three items. The gap is checked far more tightly than the
            // times above, whose margin of one and a half frames would hide a missing frame.
            EXPECT_NEAR(probes[1]->calls[0].time - probes[0]->calls[0].time, kFrame, 1e-6);
        }
        Platform::Destroy(&actions.GetSceneObject());
        for (size_t i = 0; i < c.items.size(); ++i) {
            // What was destroyed at frame 6 is skipped, so nothing is destroyed twice.
            if (c.items[i].target != TargetKind::DestroyedInWait)
                Platform::Destroy(&probes[i]->GetSceneObject());
        }
        if (!c.destroyCaller)
            Platform::Destroy(&hero);
        _harness.Step();
    }
}

TEST_F(ActionListTest, ARunStopsWhenTheListsObjectIsSwitchedOff) {
    ActionList& actions = Platform::SceneObject::Create("List").AddComponent<ActionList>();
    Probe& probe = AddProbe("Door");
    // The calls fall due at 0.2 and 0.4 s. Switching off at 0.3 lets the first through and drops
    // the second, and the 0.5 s after it run well past its time.
    actions.list = {Item(&probe, 0.2f), Item(&probe, 0.2f)};
    actions.CallAction(nullptr);
    Advance(0.3);
    actions.GetSceneObject().SetActive(false);
    Advance(0.5);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].caller, "<none>");
}
