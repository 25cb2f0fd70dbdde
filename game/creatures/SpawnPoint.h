#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/Color.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class SceneObject;
class Template;
} // namespace Platform

namespace Vexmire {

class CameraManager;
class EffectPreset;

/// A place where the hero is created or respawns. Port "Default" creates the hero from its
/// template at the point; port "Activate" makes it the level's current respawn point. The revive
/// puts the same hero object back at the active point and may drop a supply chest beside it.
class SpawnPoint : public InteractiveBehaviour {
public:
    Platform::Color spawnColor = Platform::Color::White();  // authoring drawing only
    Platform::Color supplyColor = Platform::Color::White(); // authoring drawing only
    bool isEntry = false;                                   // its first spawn does not count as a respawn
    std::shared_ptr<Platform::Template> playerPrefab;
    std::shared_ptr<Platform::Template> supplyPrefab;
    Platform::LayerMask enemiesMask;
    Platform::LayerMask chestMask;
    std::string chestTag = "Chest";
    bool resetCameraPosition = false;
    int maxSuppliesChests = 2;
    std::vector<Platform::Vec2> spawnPoints;  // offsets where the hero may appear; the first for its creation
    std::vector<Platform::Vec2> supplyPoints; // offsets from the matching spawn offset for a chest
    CameraManager* cameraManager = nullptr;   // injected
    bool IsActive = false;                    // the current respawn point

    /// Inactive: false. "Default" spawns, "Activate" activates; then the activity becomes !isOnce.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {"Default", "Activate"}; }
    [[nodiscard]] bool IsSupportPorts() const override { return true; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    /// Creates the hero from `playerPrefab` at the point (plus the first offset) beside the point
    /// and puts it under the camera; warns and does nothing without a template.
    void SpawnCharacter();
    /// Makes this the only active respawn point.
    void ActivateSpawn();
    /// Adds aPlayer's entity to the engine and makes every hero the camera's target.
    void RespawnCharacter(Platform::SceneObject& aPlayer, bool aResetCameraPosition);
    /// Drops a supply chest at the supply offset of spawn offset aPointIndex, unless one stands
    /// there or the point's chests are used up.
    void DropExtraSupply(int aPointIndex);

    [[nodiscard]] bool HasSupplyChest() const { return _supplySpawned < maxSuppliesChests; }
    [[nodiscard]] bool IsSpawnedAny() const { return isEntry ? _spawnCount > 1 : _spawnCount > 0; }
    [[nodiscard]] int SpawnCount() const { return _spawnCount; }
    [[nodiscard]] int SuppliesSpawned() const { return _supplySpawned; }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<SpawnPoint>& aType);

private:
    Platform::Ref<EffectPreset> _effect;
    int _supplySpawned = 0;
    int _spawnCount = 0;
};

} // namespace Vexmire
