#include "platform/app/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "platform/app/Routine.h"
#include "platform/app/Time.h"
#include "platform/core/Tasks.h"
#include "platform/scene/SceneManager.h"

namespace Platform {
namespace {

struct HookEntry {
    int id = 0;
    FramePhase phase = FramePhase::Events;
    int order = 0;
    FrameLoop::Hook hook;
};

struct HookTable {
    std::vector<HookEntry> entries; // sorted by (phase, order), stable for ties
    int nextId = 1;
};

HookTable& Hooks() {
    static HookTable* table = new HookTable(); // hooks of static objects may be removed during exit
    return *table;
}

} // namespace

int FrameLoop::AddHook(FramePhase aPhase, Hook aHook, int aOrder) {
    HookTable& table = Hooks();
    const int id = table.nextId++;
    HookEntry entry{id, aPhase, aOrder, std::move(aHook)};
    const auto after = std::upper_bound(table.entries.begin(), table.entries.end(), entry, [](const HookEntry& aA, const HookEntry& aB) {
        return aA.phase != aB.phase ? aA.phase < aB.phase : aA.order < aB.order;
    });
    table.entries.insert(after, std::move(entry));
    return id;
}

void FrameLoop::RemoveHook(int aId) {
    auto& entries = Hooks().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const HookEntry& e) { return e.id == aId; }), entries.end());
}

void FrameLoop::RunPhase(FramePhase aPhase) {
    std::vector<FrameLoop::Hook> hooks;
    for (const HookEntry& entry : Hooks().entries) {
        if (entry.phase == aPhase) hooks.push_back(entry.hook);
    }
    for (const FrameLoop::Hook& hook : hooks) {
        if (hook) hook();
    }
}

void FrameLoop::RunFrame(double aUnscaledDelta, double aRealtime) {
    Time::BeginFrame(aUnscaledDelta, aRealtime);
    Tasks::PumpMainThread();
    RunPhase(FramePhase::Events);
    RunPhase(FramePhase::Input);

    while (Time::BeginFixedStep()) {
        SceneManager::RunFixedStep();
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::Contacts);
        Routines::RunFixedStep();
    }
    Time::EndFixedSteps();

    SceneManager::RunFrame();
    Routines::RunFrame();
    RunPhase(FramePhase::Animation);
    SceneManager::RunAfterFrame();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Visibility);
    SceneManager::RunEndOfFrame();
}

} // namespace Platform
