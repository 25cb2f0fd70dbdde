#pragma once
#include <memory>
#include <string>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class SpawnNode;

/// Fires the spawn points by name (Gameplay scenario, priority 20): the level start spawns the
/// hero at the point its save names.
class SpawnPointSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 20; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override {}

    /// Calls port "Default" of every point whose object is named aName (spawning the hero there
    /// when the point is active) and marks it active; other points keep theirs.
    void ActivateSpawnPoint(const std::string& aName);

private:
    std::shared_ptr<Kelmont::KelNodeList<SpawnNode>> _spawnPoints;
};

} // namespace Vexmire
