#pragma once
#include <cstdint>
#include <vector>

#include "framework/core/KelScenario.h"

namespace Kelmont::Tasks {

class KelTaskManager;

/// Ticks the started task managers in Auto mode each frame, the one that joined last first, and
/// kills the flagged ones when the engine deinitialises.
class KelTaskManagerScenario : public KelScenario {
public:
    KelTaskManagerScenario() : KelScenario("Task Manager Scenario") {}

    using KelScenario::Add;
    using KelScenario::Remove;

    /// Appends a manager (no duplicate test).
    void Add(KelTaskManager& aTaskManager);
    /// Removes the first occurrence.
    void Remove(KelTaskManager& aTaskManager);
    /// Kills every manager, from the last to the first.
    void KillAll();

    [[nodiscard]] int Count() const { return static_cast<int>(_managers.size()); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Deinitialize() override;

private:
    struct Entry {
        KelTaskManager* manager;
        uint32_t generation;
    };

    [[nodiscard]] bool IsListed(const Entry& aEntry) const;

    std::vector<KelTaskManager*> _managers;
    std::vector<Entry> _walk; // the managers a tick walk started with, reused every frame
};

} // namespace Kelmont::Tasks
