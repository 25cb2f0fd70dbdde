/*
 * Keeps the level's spawn nodes while in the engine and, on request, fires those whose object
 * bears a given name. Nothing happens per frame; before joining or after leaving the engine a
 * request is ignored.
 */
#include "game/creatures/SpawnPointSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "game/core/nodes/SpawnNode.h"
#include "game/creatures/SpawnPoint.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void SpawnPointSystem::AddedToEngine() { _spawnPoints = Kelmont::KelEngine::GetNodes<SpawnNode>(); }

void SpawnPointSystem::RemovedFromEngine() {
    if (_spawnPoints)
        Kelmont::KelEngine::ReleaseNodes(*_spawnPoints);
    _spawnPoints.reset();
}

void SpawnPointSystem::ActivateSpawnPoint(const std::string& aName) {
    if (!_spawnPoints)
        return;
    for (int i = _spawnPoints->Count() - 1; i >= 0; --i) {
        SpawnNode* node = (*_spawnPoints)[i];
        if (node == nullptr || node->SpawnPoint == nullptr || node->SpawnPoint->GetSceneObject().GetName() != aName)
            continue;
        SpawnPoint& point = *node->SpawnPoint;
        point.CallAction(&point.GetSceneObject(), "Default", "");
        // Set whatever CallAction returned, so a point whose port no longer answers still becomes
        // a respawn point.
        point.IsActive = true;
    }
}

} // namespace Vexmire
