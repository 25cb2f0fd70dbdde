#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/core/data/ThingEnums.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}
namespace Platform {
class CameraFollow2D;
}

namespace Vexmire {

class AwesomeService;
class Inventory;
class PhraseService;
class RagdollObject;
class SpawnRagdollNode;
class ThingsDB;

/// Turns every dead body (health at 0 or below, not immortal) into a pooled ragdoll in the frame
/// it dies: the animated body hides, the ragdoll of its facing and skin falls in its place,
/// without the head after a headshot, keeping or dropping its equipment, pushed by a fresh melee
/// blow. For the hero it also dresses the ragdoll in his equipment, puts the camera on it and
/// drops 15 % of his money as coins. Each thing makes one ragdoll until its spawner is reset.
class SpawnRagdollSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 50;             // in the Gameplay scenario
    static constexpr float kMeleePushWindow = 0.15f; // seconds after a melee blow that still push
    static constexpr float kMeleePushScale = 0.01f;
    static constexpr float kMoneyDropShare = 0.15f;

    Platform::CameraFollow2D* FollowCamera = nullptr; // injected
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB;      // injected

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    void Execute() override;
    /// The next level's ragdolls take sorting orders from 0.
    void Cleanup() override;

    /// The money the dead hero drops: 15 % of aMoney, in single precision, halves to even.
    [[nodiscard]] static int32_t MoneyDrop(int32_t aMoney);
    /// Moves whole coins of aCoin's kind worth up to aAmount from aFrom to aTo; returns what is
    /// left of aAmount. A kind missing from the database, or a coin worth 0 or less, passes the
    /// amount on unchanged.
    static int32_t MoveCoins(const Vexmire::ThingsDB& aThings, ConsumableKind aCoin, int32_t aAmount, Inventory& aFrom, Inventory& aTo);
    /// Gold, then silver, then copper; returns what stays undropped.
    static int32_t MoveMoney(const Vexmire::ThingsDB& aThings, int32_t aAmount, Inventory& aFrom, Inventory& aTo);

    static void Describe(Platform::TypeBuilder<SpawnRagdollSystem>& aType);

private:
    void Spawn(SpawnRagdollNode& aNode);
    void HeroDied(RagdollObject& aRagdoll, SpawnRagdollNode& aNode);
    void LookUpServices();

    std::shared_ptr<Kelmont::KelNodeList<SpawnRagdollNode>> _spawnRagdollNodes;
    AwesomeService* _awesome = nullptr;
    PhraseService* _phrases = nullptr;
    bool _servicesLooked = false;
};

} // namespace Vexmire
