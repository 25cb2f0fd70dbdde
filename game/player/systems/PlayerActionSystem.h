#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/utils/IPriorityNode.h"
#include "framework/utils/KelPriorityQueue.h"
#include "platform/core/Ref.h"

namespace Kelmont {
template <class T>
class KelNodeList;
class KelEntity;
} // namespace Kelmont

namespace Vexmire {

class DistanceActionNode;
class InteractiveBehaviour;
class InteractivePointer;
class PlayerNode;
class PointerNode;

/// The hero's action key over the level objects that carry a `DistanceAction` (Gameplay scenario,
/// priority 7). Every such object gets a pooled pointer (pool "pointer") while it is in the engine,
/// shown while its behaviour is active. Every frame the object nearest to the hero among those
/// whose area the hero is in, within their reach and with a ready pointer, is selected and its
/// pointer opens; the others close. The action key ("Activate" of the config preset) uses the
/// selected object through its "Default" port, plays its haptic `Action` and sends its pointer
/// through "activate" (back after the object's cooldown unless it is a one-time object).
class PlayerActionSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 7; // in the Gameplay scenario
    static constexpr int kQueueCapacity = 20;
    static constexpr float kRestoreDelay = 0.25f; // seconds before a pointer asked back shows again

    /// A usable object in this frame's candidate queue.
    struct DistanceObject : Kelmont::IPriorityNode {
        DistanceActionNode* Node = nullptr;
        InteractivePointer* Pointer = nullptr;
    };

    PlayerActionSystem();
    ~PlayerActionSystem() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    /// At a level's end: every pointer is unsubscribed and goes back to its pool.
    void Cleanup() override;

    /// One frame for one hero: marks the object to use and, when aActivate, uses it.
    void Step(PlayerNode& aHero, bool aActivate, float aDeltaTime);
    /// The frame's last step: every pointer's logic, then the pointers asked back (`RestorePointer`).
    void UpdatePointers(float aDeltaTime);
    /// Removes aEntity from the engine; a pooled one goes back to its pool, another is destroyed.
    static void Kill(Kelmont::KelEntity& aEntity);

private:
    struct PointerEntry {
        Platform::Ref<InteractivePointer> pointer;
        Platform::Ref<InteractiveBehaviour> behaviour;
        uint64_t handler = 0;
    };

    void DistanceActionAdded(DistanceActionNode* aNode);
    void DistanceActionRemoved(DistanceActionNode* aNode);
    void PlayerRemoved(PlayerNode* aNode);
    void ActivityChanged(InteractiveBehaviour& aBehaviour);
    void DropPointer(PointerEntry& aEntry);
    void MarkObjects(PlayerNode& aHero, bool aResetOnly);
    bool UseMarkedObject(PlayerNode& aHero);
    static void Unmark(DistanceActionNode& aNode);

    std::unordered_map<DistanceActionNode*, PointerEntry> _distancePointers;
    std::unique_ptr<Kelmont::KelPriorityQueue<DistanceObject>> _distanceQueue;
    std::unique_ptr<DistanceObject[]> _distanceObjects; // the queue's entries, one per slot
    std::shared_ptr<Kelmont::KelNodeList<DistanceActionNode>> _distanceActionNodes;
    std::shared_ptr<Kelmont::KelNodeList<PointerNode>> _pointerNodes;
    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    uint64_t _addedHandler = 0;
    uint64_t _removedHandler = 0;
    uint64_t _playerRemovedHandler = 0;
};

} // namespace Vexmire
