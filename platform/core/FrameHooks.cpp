#include "platform/core/FrameHooks.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

struct HookEntry {
    int id = 0;
    FramePhase phase = FramePhase::Events;
    int order = 0;
    FrameHooks::Hook hook;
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

int FrameHooks::AddHook(FramePhase aPhase, Hook aHook, int aOrder) {
    HookTable& table = Hooks();
    const int id = table.nextId++;
    HookEntry entry{id, aPhase, aOrder, std::move(aHook)};
    const auto after = std::upper_bound(table.entries.begin(), table.entries.end(), entry, [](const HookEntry& aA, const HookEntry& aB) {
        return aA.phase != aB.phase ? aA.phase < aB.phase : aA.order < aB.order;
    });
    table.entries.insert(after, std::move(entry));
    return id;
}

void FrameHooks::RemoveHook(int aId) {
    auto& entries = Hooks().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const HookEntry& e) { return e.id == aId; }), entries.end());
}

void FrameHooks::RunPhase(FramePhase aPhase) {
    std::vector<Hook> hooks;
    for (const HookEntry& entry : Hooks().entries) {
        if (entry.phase == aPhase)
            hooks.push_back(entry.hook);
    }
    for (const Hook& hook : hooks) {
        if (hook)
            hook();
    }
}

} // namespace Platform
