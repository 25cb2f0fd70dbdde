#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/level/ActionItem.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/InteractivePorts.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace LevelTest {

// Ticks the engine's frame phase each frame, the way the game does (task managers run there).
struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

// A standard level object that notes every call it accepts: game time, caller, port, arguments.
class Probe : public Vexmire::InteractiveBehaviour {
public:
    struct Call {
        double time = 0.0;
        std::string caller;
        std::string port;
        std::string arguments;
    };

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override {
        if (!Vexmire::Activity::MayAct(*this, Vexmire::ActivityRule::Standard))
            return false;
        calls.push_back({Platform::Time::SinceStart(), aCaller != nullptr ? aCaller->GetName() : std::string("<none>"), aPort, aArguments});
        if (journal != nullptr)
            journal->push_back(GetName());
        return Vexmire::Activity::Accepted(*this, Vexmire::ActivityRule::Standard);
    }

    std::vector<Call> calls;
    std::vector<std::string>* journal = nullptr; // shared by several probes: the order of calls
};

// A fresh engine over a stepped clock (60 frames a second), with helpers to make level objects.
class LevelObjectsTest : public ::Testing::FreshStateTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Platform::SceneObject::Create("Ticker").AddComponent<EngineTicker>();
    }
    void TearDown() override { Kelmont::KelEngine::Shutdown(); }

    Probe& AddProbe(const std::string& aName, bool aActive = true) {
        Probe& probe = Platform::SceneObject::Create(aName).AddComponent<Probe>();
        probe.isActive = aActive;
        probe.journal = &_journal;
        return probe;
    }
    static Vexmire::ActionItem Item(Vexmire::InteractiveBehaviour* aTarget, float aDelay,
                                    Vexmire::ActionMode aMode = Vexmire::ActionMode::Call, const std::string& aPort = "Default") {
        Vexmire::ActionItem item;
        item.target = aTarget;
        item.delay = aDelay;
        item.mode = aMode;
        item.port = aPort;
        return item;
    }
    // Runs frames for aSeconds of game time.
    void Advance(double aSeconds) { _harness.Step(static_cast<int>(aSeconds / kFrame + 0.5)); }
    static double Now() { return Platform::Time::SinceStart(); }

    Platform::TestHarness _harness;
    std::vector<std::string> _journal;
};

} // namespace LevelTest
