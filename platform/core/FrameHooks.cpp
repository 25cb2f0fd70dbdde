#include "platform/core/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Platform {
namespace {

struct HookEntry {
    int id = 0;
    FramePhase phase = FramePhase::Events;
    int order = 0;
    std::shared_ptr<const FrameHooks::Hook> hook; // shared with the phase runs in progress
};

struct HookTable {
    std::vector<HookEntry> entries; // sorted by (phase, order), stable for ties
    int nextId = 1;
    // The hooks of each phase run in progress, by nesting depth: kept, so that a run copies its
    // hooks without allocating.
    std::vector<std::vector<std::shared_ptr<const FrameHooks::Hook>>> running;
    size_t depth = 0;
};

HookTable& Hooks() {
    static HookTable* table = new HookTable(); // hooks of static objects may be removed during exit
    return *table;
}

} // namespace

int FrameHooks::AddHook(FramePhase aPhase, Hook aHook, int aOrder) {
    HookTable& table = Hooks();
    const int id = table.nextId++;
    HookEntry entry{id, aPhase, aOrder, std::make_shared<const Hook>(std::move(aHook))};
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
    // The phase's hooks as they are now: what a hook adds or removes takes effect from the next run.
    HookTable& table = Hooks();
    if (table.running.size() <= table.depth)
        table.running.resize(table.depth + 1);
    std::vector<std::shared_ptr<const Hook>> hooks = std::move(table.running[table.depth]);
    hooks.clear();
    for (const HookEntry& entry : table.entries) {
        if (entry.phase == aPhase)
            hooks.push_back(entry.hook);
    }
    ++table.depth;
    for (const std::shared_ptr<const Hook>& hook : hooks) {
        if (*hook)
            (*hook)();
    }
    --table.depth;
    hooks.clear(); // hooks removed meanwhile go now
    table.running[table.depth] = std::move(hooks);
}

} // namespace Platform
