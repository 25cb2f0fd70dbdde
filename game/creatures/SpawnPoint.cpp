/*
 * Creates the hero from a template, or puts a given hero object back into play, and drops supply
 * chests beside the point. CallAction leads one port through SpawnCharacter to RespawnCharacter
 * and the other to ActivateSpawn. RespawnCharacter is the common last step: it adds the entity to
 * the engine, rebuilds the camera targets and counts the spawn. Two flags stay apart: the
 * inherited isActive decides whether the ports answer, while IsActive marks the point to respawn
 * at.
 */
#include "game/creatures/SpawnPoint.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/nodes/SpawnNode.h"
#include "game/core/sound/EffectPreset.h"
#include "platform/assets/Template.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Platform::Vec2;
using Platform::Vec3;

void SpawnPoint::Describe(Platform::TypeBuilder<SpawnPoint>& aType) {
    aType.Base<InteractiveBehaviour>().Name("SpawnPoint");
    aType.Field("spawnColor", &SpawnPoint::spawnColor).Serialized();
    aType.Field("supplyColor", &SpawnPoint::supplyColor).Serialized();
    aType.Field("isEntry", &SpawnPoint::isEntry).Serialized();
    aType.Field("playerPrefab", &SpawnPoint::playerPrefab).Serialized();
    aType.Field("supplyPrefab", &SpawnPoint::supplyPrefab).Serialized();
    aType.Field("enemiesMask", &SpawnPoint::enemiesMask).Serialized();
    aType.Field("chestMask", &SpawnPoint::chestMask).Serialized();
    aType.Field("chestTag", &SpawnPoint::chestTag).Serialized();
    aType.Field("resetCameraPosition", &SpawnPoint::resetCameraPosition).Serialized();
    aType.Field("maxSuppliesChests", &SpawnPoint::maxSuppliesChests).Serialized();
    aType.Field("spawnPoints", &SpawnPoint::spawnPoints).Serialized();
    aType.Field("supplyPoints", &SpawnPoint::supplyPoints).Serialized();
    // Injected under the name CameraManager, though the member is cameraManager.
    aType.Field("CameraManager", &SpawnPoint::cameraManager).Inject();
}

void SpawnPoint::OnWake() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    _effect = GetComponent<EffectPreset>();
}

// An unknown port does nothing, yet it returns true and uses up a point with isOnce set; so does a
// "Default" call that finds no template. With isOnce set, the first call ends the activity and the
// next one returns false at the top.
bool SpawnPoint::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aCaller;
    (void)aArguments;
    if (!isActive)
        return false;
    if (aPort == "Default") {
        SpawnCharacter();
    } else if (aPort == "Activate") {
        ActivateSpawn();
    }
    SetActivity(!isOnce);
    return true;
}

void SpawnPoint::SpawnCharacter() {
    if (!playerPrefab) {
        Kelmont::K::Warning("The spawn point `" + GetName() + "` has no hero template; nobody is spawned", "SpawnPoint", this);
        return;
    }
    // With no offsets listed the hero appears exactly on the point.
    const Vec2 offset = spawnPoints.empty() ? Vec2() : spawnPoints.front();
    Platform::Transform& own = GetTransform();
    Platform::SceneObject& hero = Platform::Instantiate(*playerPrefab, own.Parent(), true);
    // Placed before RespawnCharacter, so the hero already stands at the spawn position when he
    // becomes a camera target.
    hero.GetTransform().SetPosition(own.Position() + Vec3(offset.x, offset.y, 0.0f));
    hero.SetName(playerPrefab->Root().GetName());
    RespawnCharacter(hero, resetCameraPosition);
}

void SpawnPoint::ActivateSpawn() {
    // Clears the mark on every listed point, this one included if it is in the list, so its own
    // mark has to be set after the loop.
    if (auto nodes = Kelmont::KelEngine::GetNodes<SpawnNode>()) {
        for (int i = nodes->Count() - 1; i >= 0; --i) {
            SpawnNode* node = (*nodes)[i];
            if (node != nullptr && node->SpawnPoint != nullptr)
                node->SpawnPoint->IsActive = false;
        }
    }
    IsActive = true;
}

void SpawnPoint::RespawnCharacter(Platform::SceneObject& aPlayer, bool aResetCameraPosition) {
    auto* entity = aPlayer.GetComponent<Kelmont::KelEntity>();
    if (entity == nullptr) {
        Kelmont::K::Warning("The spawn point `" + GetName() + "` was given `" + aPlayer.GetName() +
                                "`, which is no entity; it is not respawned",
                            "SpawnPoint", this);
        return;
    }
    // Comes before the PlayerNode list is read below, so that the list can include this hero.
    Kelmont::KelEngine::AddEntity(*entity);
    Platform::CameraFollow2D* camera = cameraManager != nullptr ? cameraManager->FollowCamera() : nullptr;
    if (camera != nullptr) {
        // Old targets go first; otherwise the camera would keep them beside the ones added below.
        camera->RemoveAllTargets();
        camera->Reset(true, true, true);
        if (auto players = Kelmont::KelEngine::GetNodes<PlayerNode>()) {
            for (int i = players->Count() - 1; i >= 0; --i) {
                PlayerNode* node = (*players)[i];
                if (node != nullptr && node->Transform != nullptr)
                    camera->AddTarget(*node->Transform, 1.0f, 1.0f, 0.0f);
            }
        }
        // A second reset, now with the new targets in place; the first ran with none.
        if (aResetCameraPosition)
            camera->Reset(true, true, true);
    }
    if (cameraManager != nullptr)
        cameraManager->SetIsInfluence(true);
    // Reached only when aPlayer has an entity. An entry point reports no respawn at a count of 1
    // and one at 2; other points report it from 1.
    ++_spawnCount;
}

void SpawnPoint::DropExtraSupply(int aPointIndex) {
    if (!supplyPrefab) {
        Kelmont::K::Warning("The spawn point `" + GetName() + "` has no supply template; no chest is dropped", "SpawnPoint", this);
        return;
    }
    // The index picks from both lists, so it must lie within the shorter one: with 3 spawn offsets
    // and 2 supply offsets, index 2 drops nothing.
    if (aPointIndex < 0 || aPointIndex >= static_cast<int>(supplyPoints.size()) || aPointIndex >= static_cast<int>(spawnPoints.size()))
        return;
    const auto index = static_cast<size_t>(aPointIndex);
    const Vec3 own = GetTransform().Position();
    // The offsets add up: a point at (10, 4) with spawn offset (1, 0) and supply offset (0.5, 0.2)
    // puts the chest at (11.5, 4.2), at the point's own depth.
    const Vec3 p(own.x + spawnPoints[index].x + supplyPoints[index].x, own.y + spawnPoints[index].y + supplyPoints[index].y, own.z);
    Platform::Collider2D* found[16] = {};
    const int count = Platform::Physics2D::OverlapCircle(Vec2(p.x, p.y), 0.2f, chestMask, found);
    // Only a hit that also bears the chest tag blocks the drop. Returning here leaves the point's
    // chest count untouched.
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject* object = Platform::Physics2D::ObjectOf(found[i]);
        if (object != nullptr && object->CompareTag(chestTag))
            return;
    }
    if (_supplySpawned >= maxSuppliesChests)
        return;
    ++_supplySpawned;
    Platform::SceneObject& chest = Platform::Instantiate(*supplyPrefab, GetTransform().Parent(), true);
    chest.GetTransform().SetPosition(p);
    chest.SetName(supplyPrefab->Root().GetName());
    Kelmont::KelEngine::AddEntity(chest);
    if (EffectPreset* effect = _effect.Get())
        effect->MakeEffect(EffectId::ActionSecondary, chest.GetTransform().Position(), 0.0f);
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::SpawnPoint)
