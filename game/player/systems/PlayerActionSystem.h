#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/utils/IPriorityNode.h"
#include "framework/utils/KelPriorityQueue.h"
#include "game/player/items/Inventory.h"
#include "platform/core/Ref.h"

namespace Kelmont {
template <class T>
class KelNodeList;
class KelEntity;
} // namespace Kelmont

namespace Vexmire {

class ChallengesService;
class Collectable;
class CollectableNode;
class DistanceAction;
class DistanceActionNode;
class InteractiveBehaviour;
class InteractivePointer;
class PlayerNode;
class PhraseService;
class PointerNode;
class TouchInputController;

/// The hero's action key (Gameplay scenario, priority 7) over the things lying in the level that
/// wait for it (a `Collectable` with a `DistanceAction`) and the level objects that carry a
/// `DistanceAction`. Each gets a pooled pointer (pool "pointer") while it is in the engine (a usable
/// object's shows while its behaviour is active). Every frame the nearest thing within the hero's
/// magnet radius is marked, or else the nearest usable object whose area the hero is in, within
/// its reach and with a ready pointer; its pointer opens, the others close, and the touch controls
/// show their action button while something is marked. The action key ("Activate" of the config
/// preset) picks the marked thing up: it flies into the hero and is equipped into a free slot or
/// swapped with the equipped one, which drops to the ground. Otherwise it uses the marked object
/// through its "Default" port. Things thrown as scenery (`DisableCollect`) vanish 2 s after they
/// appeared.
class PlayerActionSystem : public Kelmont::ISystem,
                           public Kelmont::IInitializeSystem,
                           public Kelmont::IExecuteSystem,
                           public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 7; // in the Gameplay scenario
    static constexpr int kQueueCapacity = 20;
    static constexpr float kRestoreDelay = 0.25f;    // seconds before a pointer asked back shows again
    static constexpr float kPickupCooldown = 0.2f;   // the pointer's action on a pick-up
    static constexpr float kPickupDuration = 0.15f;  // seconds a picked thing flies into the hero
    static constexpr float kSpentPointerLife = 1.0f; // seconds a picked thing's pointer plays out before it goes back
    static constexpr float kSceneryLifetime = 2.0f;  // seconds a `DisableCollect` thing stays
    static constexpr float kSwapAngleRight = 65.0f;  // degrees a swapped thing is thrown facing right
    static constexpr float kSwapAngleLeft = 115.0f;  // and facing left
    static constexpr float kNewGunPhraseChance = 0.5f;
    static constexpr float kNewGunPhraseDelay = 2.0f;

    /// A usable object in this frame's candidate queue.
    struct DistanceObject : Kelmont::IPriorityNode {
        DistanceActionNode* Node = nullptr;
        InteractivePointer* Pointer = nullptr;
    };
    /// A thing in this frame's candidate queue.
    struct ThingObject : Kelmont::IPriorityNode {
        CollectableNode* Node = nullptr;
        InteractivePointer* Pointer = nullptr;
    };

    PlayerActionSystem();
    ~PlayerActionSystem() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// Looks up the touch controls and the phrase and challenge services.
    void Initialize() override;
    void Execute() override;
    /// At a level's end: every thing leaves, every pointer is unsubscribed and goes back to its pool.
    void Cleanup() override;

    /// One frame for one hero: marks the thing or object and, when aActivate, picks the thing up
    /// or uses the object.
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

    void CollectableAdded(CollectableNode* aNode);
    void CollectableRemoved(CollectableNode* aNode);
    bool MarkThings(PlayerNode& aHero);
    bool PickUpMarkedThing(PlayerNode& aHero);
    void CompletePickup(CollectableNode& aNode, PlayerNode& aHero);
    [[nodiscard]] CollectableNode* FindNode(const Collectable& aCollectable) const;
    void SwapInto(PlayerNode& aHero, const Inventory::ItemPtr& aItem);
    static void Unmark(CollectableNode& aNode);
    InteractivePointer* TakePointer(DistanceAction& aAction, float aZ);
    static void AddPointerEntity(InteractivePointer& aPointer, const DistanceAction& aAction);
    void ShowActionButton(bool aVisible);
    void DistanceActionAdded(DistanceActionNode* aNode);
    void DistanceActionRemoved(DistanceActionNode* aNode);
    void PlayerRemoved(PlayerNode* aNode);
    void ActivityChanged(InteractiveBehaviour& aBehaviour);
    void DropPointer(PointerEntry& aEntry);
    void MarkObjects(PlayerNode& aHero, bool aResetOnly);
    bool UseMarkedObject(PlayerNode& aHero);
    static void Unmark(DistanceActionNode& aNode);

    std::unordered_map<DistanceActionNode*, PointerEntry> _distancePointers;
    std::unordered_map<CollectableNode*, PointerEntry> _thingPointers;
    std::vector<std::pair<PointerEntry, float>> _spentPointers; // pointers of picked things, with seconds left before they go back
    std::unique_ptr<Kelmont::KelPriorityQueue<ThingObject>> _thingQueue;
    std::unique_ptr<ThingObject[]> _thingObjects; // the queue's entries, one per slot
    std::shared_ptr<Kelmont::KelNodeList<CollectableNode>> _collectableNodes;
    TouchInputController* _touchController = nullptr;
    PhraseService* _phraseService = nullptr;
    ChallengesService* _challengeService = nullptr;
    uint64_t _thingAddedHandler = 0;
    uint64_t _thingRemovedHandler = 0;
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
