/*
 * Lets a hero take things and use objects that are near. Collectables and distance actions receive
 * a pooled pointer when their nodes appear and lose it when they go. Each frame Execute marks for
 * every hero the nearest thing in reach, or failing that the nearest usable object, and an action
 * press picks up or uses what is marked. A picked thing first flies to the hero by a tween, whose
 * completion fills the inventory and equips or swaps the item. Pointers of picked things move to a
 * spent list, so they can finish before they are returned.
 */
#include "game/player/systems/PlayerActionSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "framework/tweening/KelTween.h"
#include "framework/tweening/TweenShortcuts.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/nodes/CollectableNode.h"
#include "game/core/nodes/DistanceActionNode.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/nodes/PointerNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/InteractivePointer.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/items/Equipment.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Dropper.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/PhraseService.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

constexpr const char* kPointerPool = "pointer";

// The config preset's action key, or its default without a composition root.
const std::string& ActivateAction() {
    // Static, because the function returns a reference into it.
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? game->config->activate : defaults.activate;
}

float Distance2D(const Platform::Vec3& aA, const Platform::Vec3& aB) {
    // Depth is ignored, so a thing drawn on another z layer still counts as near.
    const float dx = aA.x - aB.x;
    const float dy = aA.y - aB.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Keeps the aCapacity nearest of aCandidates (distance, node) in aQueue through aSlots; returns the
// ones left out, farthest last, so the caller can unmark them. Nothing is written past the queue.
template <class TEntry, class TNode>
std::vector<TNode*> EnqueueNearest(std::vector<std::pair<float, TNode*>>& aCandidates, Kelmont::KelPriorityQueue<TEntry>& aQueue,
                                   TEntry* aSlots, int aCapacity, const std::function<InteractivePointer*(TNode&)>& aPointerOf) {
    // Works on a scratch list of candidates so that the fixed slots are not overrun. With a
    // capacity of 2 and distances 5, 1 and 3, the nodes at 1 and 3 are queued and the one at 5 is
    // returned.
    std::vector<TNode*> left;
    if (static_cast<int>(aCandidates.size()) > aCapacity) {
        // Sorting is needed only when some must be left out; otherwise the queue does the
        // ordering. The stable sort keeps equally distant nodes in their scan order.
        std::stable_sort(aCandidates.begin(), aCandidates.end(), [](const auto& aA, const auto& aB) { return aA.first < aB.first; });
        for (size_t i = static_cast<size_t>(aCapacity); i < aCandidates.size(); ++i)
            left.push_back(aCandidates[i].second);
        aCandidates.resize(static_cast<size_t>(aCapacity));
    }
    int used = 0;
    for (const auto& [distance, node] : aCandidates) {
        // The queue receives pointers into the slot array, and each call starts again at slot 0.
        // The caller must therefore drain the queue before the next call, as both marking methods
        // do.
        TEntry& entry = aSlots[used++];
        entry.Node = node;
        entry.Pointer = aPointerOf(*node);
        (void)aQueue.Enqueue(&entry, distance);
    }
    return left;
}

} // namespace

PlayerActionSystem::PlayerActionSystem() = default;
PlayerActionSystem::~PlayerActionSystem() = default;

void PlayerActionSystem::AddedToEngine() {
    _distancePointers.clear();
    _thingPointers.clear();
    // Each queue is paired with an array of the same capacity, so every queued entry has a slot of
    // its own.
    _distanceQueue = std::make_unique<Kelmont::KelPriorityQueue<DistanceObject>>(kQueueCapacity);
    _distanceObjects = std::make_unique<DistanceObject[]>(kQueueCapacity);
    _thingQueue = std::make_unique<Kelmont::KelPriorityQueue<ThingObject>>(kQueueCapacity);
    _thingObjects = std::make_unique<ThingObject[]>(kQueueCapacity);
    _collectableNodes = Kelmont::KelEngine::GetNodes<CollectableNode>();
    // The returned handles must be kept: RemovedFromEngine needs them to unsubscribe these
    // lambdas, which capture this.
    _thingAddedHandler = _collectableNodes->EventNodeAdded.Add([this](CollectableNode* aNode) { CollectableAdded(aNode); });
    _thingRemovedHandler = _collectableNodes->EventNodeRemoved.Add([this](CollectableNode* aNode) { CollectableRemoved(aNode); });
    _distanceActionNodes = Kelmont::KelEngine::GetNodes<DistanceActionNode>();
    _pointerNodes = Kelmont::KelEngine::GetNodes<PointerNode>();
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    _addedHandler = _distanceActionNodes->EventNodeAdded.Add([this](DistanceActionNode* aNode) { DistanceActionAdded(aNode); });
    _removedHandler = _distanceActionNodes->EventNodeRemoved.Add([this](DistanceActionNode* aNode) { DistanceActionRemoved(aNode); });
    _playerRemovedHandler = _playerNodes->EventNodeRemoved.Add([this](PlayerNode* aNode) { PlayerRemoved(aNode); });
    // Objects already in the engine get their pointers as new ones do.
    for (int i = 0; i < _distanceActionNodes->Count(); ++i)
        DistanceActionAdded((*_distanceActionNodes)[i]);
    for (int i = 0; i < _collectableNodes->Count(); ++i)
        CollectableAdded((*_collectableNodes)[i]);
}

void PlayerActionSystem::Initialize() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    // Each of these lookups may yield null, and the users of the pointers test for it.
    _touchController = menu != nullptr ? menu->Get<TouchInputController>() : nullptr;
    Service* service = Kelmont::KelEngine::Get<Service>();
    _phraseService = service != nullptr ? service->Get<PhraseService>() : nullptr;
    _challengeService = service != nullptr ? service->Get<ChallengesService>() : nullptr;
}

void PlayerActionSystem::RemovedFromEngine() {
    // The behaviours can outlive this system, so their handlers, which capture this, are taken off
    // before the map that holds the handles is cleared. The pointers are merely forgotten here;
    // returning them to the pool is the work of Cleanup.
    for (auto& [node, entry] : _distancePointers) {
        if (auto* behaviour = entry.behaviour.Get())
            behaviour->EventActivityChanged.Remove(entry.handler);
    }
    _distancePointers.clear();
    _thingPointers.clear();
    _spentPointers.clear();
    if (_collectableNodes) {
        // Unsubscribed before the nodes are released, so the release cannot call back into a
        // system that is being taken apart.
        _collectableNodes->EventNodeAdded.Remove(_thingAddedHandler);
        _collectableNodes->EventNodeRemoved.Remove(_thingRemovedHandler);
        Kelmont::KelEngine::ReleaseNodes(*_collectableNodes);
    }
    _collectableNodes.reset();
    _thingQueue.reset();
    _thingObjects.reset();
    if (_distanceActionNodes) {
        _distanceActionNodes->EventNodeAdded.Remove(_addedHandler);
        _distanceActionNodes->EventNodeRemoved.Remove(_removedHandler);
        Kelmont::KelEngine::ReleaseNodes(*_distanceActionNodes);
    }
    if (_playerNodes) {
        _playerNodes->EventNodeRemoved.Remove(_playerRemovedHandler);
        Kelmont::KelEngine::ReleaseNodes(*_playerNodes);
    }
    if (_pointerNodes)
        Kelmont::KelEngine::ReleaseNodes(*_pointerNodes);
    _distanceActionNodes.reset();
    _pointerNodes.reset();
    _playerNodes.reset();
    _distanceQueue.reset();
    _distanceObjects.reset();
}

void PlayerActionSystem::DistanceActionAdded(DistanceActionNode* aNode) {
    // A node that already has an entry is ignored, so a second call cannot take a second pointer
    // or subscribe twice.
    if (aNode == nullptr || aNode->DistanceAction == nullptr || aNode->InteractiveBehaviour == nullptr || _distancePointers.contains(aNode))
        return;
    DistanceAction& action = *aNode->DistanceAction;
    InteractiveBehaviour& behaviour = *aNode->InteractiveBehaviour;
    // The pointer's z is pointerOffsetZ itself, whereas CollectableAdded adds an offset to the
    // thing's own z.
    InteractivePointer* pointer = TakePointer(action, action.pointerOffsetZ);
    if (pointer == nullptr)
        return;
    PointerEntry entry;
    entry.pointer = pointer;
    entry.behaviour = &behaviour;
    entry.handler = behaviour.EventActivityChanged.Add([this](InteractiveBehaviour& aBehaviour) { ActivityChanged(aBehaviour); });
    _distancePointers.emplace(aNode, entry);
    action.SetPointer(pointer);
    // Sets the starting visibility; later changes arrive through the handler registered above.
    pointer->Show(behaviour.isActive, false);
    AddPointerEntity(*pointer, action);
}

InteractivePointer* PlayerActionSystem::TakePointer(DistanceAction& aAction, float aZ) {
    const Platform::Vec3 place = aAction.GetTransform().Position() + aAction.pointerOffset;
    InteractivePointer* pointer = Kelmont::KelPool::Get<InteractivePointer>(kPointerPool, place);
    if (pointer == nullptr) {
        Kelmont::K::Warning("`" + aAction.GetName() + "` gets no pointer: the pool `" + kPointerPool + "` gave none.",
                            "PlayerActionSystem");
        return nullptr;
    }
    pointer->GetSceneObject().SetActive(true);
    pointer->SetFront(aAction.frontLayer);
    // The x and y come from the action's position plus its offset, but z is replaced by the
    // caller's value.
    pointer->GetTransform().SetPosition({place.x, place.y, aZ});
    if (aAction.updatePosition) {
        pointer->FollowTo(&aAction.GetTransform(), {aAction.pointerOffset.x, aAction.pointerOffset.y, aZ});
    } else {
        // A pointer from the pool may still follow its previous owner, so following is switched
        // off explicitly.
        pointer->FollowTo(nullptr);
    }
    return pointer;
}

void PlayerActionSystem::AddPointerEntity(InteractivePointer& aPointer, const DistanceAction& aAction) {
    if (auto* entity = aPointer.GetSceneObject().GetComponent<Kelmont::KelEntity>()) {
        Kelmont::KelEngine::AddEntity(*entity);
    } else {
        Kelmont::K::Warning("The pointer of `" + aAction.GetName() + "` is no entity: it will not be updated.", "PlayerActionSystem");
    }
}

void PlayerActionSystem::CollectableAdded(CollectableNode* aNode) {
    // Besides the node event and the initial scan, a pick-up that fails because the hero is gone
    // also comes here to get a new pointer. The test for an existing entry keeps these routes from
    // doubling up.
    if (aNode == nullptr || aNode->DistanceAction == nullptr || aNode->Collectable == nullptr || _thingPointers.contains(aNode))
        return;
    const Collectable& collectable = *aNode->Collectable;
    if (collectable.autoCollect || collectable.DisableCollect)
        return; // the magnet takes it, or it is scenery
    DistanceAction& action = *aNode->DistanceAction;
    InteractivePointer* pointer = TakePointer(action, action.GetTransform().Position().z + action.pointerOffset.z);
    if (pointer == nullptr)
        return;
    // The behaviour stays unset for a thing, which makes DropPointer skip the unsubscribing.
    PointerEntry entry;
    entry.pointer = pointer;
    _thingPointers.emplace(aNode, entry);
    action.SetPointer(pointer);
    pointer->Show(true, false);
    AddPointerEntity(*pointer, action);
}

void PlayerActionSystem::CollectableRemoved(CollectableNode* aNode) {
    const auto found = _thingPointers.find(aNode);
    // A thing being picked up has no entry any more, since PickUpMarkedThing moved it to the spent
    // list. Its pointer is left to run out there.
    if (found == _thingPointers.end())
        return;
    // The entry is dropped while the iterator is still valid, and erased last.
    DropPointer(found->second);
    if (aNode->DistanceAction != nullptr)
        aNode->DistanceAction->SetPointer(nullptr);
    _thingPointers.erase(found);
}

void PlayerActionSystem::DistanceActionRemoved(DistanceActionNode* aNode) {
    const auto found = _distancePointers.find(aNode);
    if (found == _distancePointers.end())
        return;
    DropPointer(found->second);
    if (aNode->DistanceAction != nullptr)
        aNode->DistanceAction->SetPointer(nullptr);
    _distancePointers.erase(found);
}

void PlayerActionSystem::DropPointer(PointerEntry& aEntry) {
    // Serves all three pointer containers, so each part of the entry may be missing. The
    // references are tested first, and the pointer is reset at the end, which stops a second call
    // from returning it twice.
    if (auto* behaviour = aEntry.behaviour.Get())
        behaviour->EventActivityChanged.Remove(aEntry.handler);
    aEntry.handler = 0;
    if (auto* pointer = aEntry.pointer.Get()) {
        if (auto* entity = pointer->GetSceneObject().GetComponent<Kelmont::KelEntity>()) {
            // A pointer that is an entity also has to leave the engine, which Kill does before
            // giving it back to the pool.
            Kill(*entity);
        } else if (auto* poolable = pointer->GetSceneObject().GetComponent<Kelmont::KelPoolable>()) {
            poolable->ReturnToPool();
        }
    }
    aEntry.pointer.Reset();
}

void PlayerActionSystem::PlayerRemoved(PlayerNode* /*aNode*/) {
    // With no hero left Step does not run, so marks on objects would otherwise stay lit.
    for (auto& [node, entry] : _distancePointers)
        Unmark(*node);
}

void PlayerActionSystem::ActivityChanged(InteractiveBehaviour& aBehaviour) {
    for (auto& [node, entry] : _distancePointers) {
        // The event passes the behaviour and not the node, so the entry is found by comparing
        // addresses.
        if (entry.behaviour.Get() != &aBehaviour)
            continue;
        if (auto* pointer = entry.pointer.Get())
            pointer->Show(aBehaviour.isActive, false);
    }
}

void PlayerActionSystem::Kill(Kelmont::KelEntity& aEntity) {
    // Removing the entity can shorten the node lists at once. Loops that call this therefore run
    // backwards and test their index again.
    Kelmont::KelEngine::RemoveEntity(aEntity);
    Platform::SceneObject& object = aEntity.GetSceneObject();
    // An object with a pool is switched off and handed back for reuse; one without is destroyed.
    // The caller must not use the object after this.
    if (auto* poolable = object.GetComponent<Kelmont::KelPoolable>(); poolable != nullptr && poolable->Pool() != nullptr) {
        object.SetActive(false);
        poolable->ReturnToPool();
        return;
    }
    Platform::Destroy(&object);
}

void PlayerActionSystem::Execute() {
    if (!_playerNodes || !_distanceActionNodes)
        return;
    const float deltaTime = Platform::Time::DeltaTime();
    for (int i = 0; i < _playerNodes->Count(); ++i) {
        PlayerNode* hero = (*_playerNodes)[i];
        if (hero == nullptr)
            continue;
        // A hero without an input player is still stepped, so marks are updated, but it cannot
        // activate anything.
        const bool activate = hero->Input != nullptr && hero->Input->Raw != nullptr && hero->Input->Raw->GetButtonDown(ActivateAction());
        Step(*hero, activate, deltaTime);
    }
    // Runs after all heroes, so pointers are updated with the marks and presses of this same
    // frame.
    UpdatePointers(deltaTime);
}

void PlayerActionSystem::Step(PlayerNode& aHero, bool aActivate, float /*aDeltaTime*/) {
    // Things take precedence: when one is marked, MarkObjects clears the objects' marks. A pick-up
    // refused during a reload then finds no marked object either, so the press does not use
    // something else by surprise.
    const bool thingMarked = MarkThings(aHero);
    MarkObjects(aHero, thingMarked);
    if (aActivate && !PickUpMarkedThing(aHero))
        (void)UseMarkedObject(aHero);
}

void PlayerActionSystem::ShowActionButton(bool aVisible) {
    if (_touchController != nullptr)
        _touchController->ShowActionButton(aVisible);
}

void PlayerActionSystem::Unmark(CollectableNode& aNode) {
    // The mark is held twice, on the thing for the pick-up and on its pointer for display, and
    // both must change together.
    if (aNode.Collectable != nullptr)
        aNode.Collectable->IsSelected = false;
    if (aNode.DistanceAction != nullptr) {
        if (auto* pointer = aNode.DistanceAction->Pointer())
            pointer->SetSelected(false);
    }
}

bool PlayerActionSystem::MarkThings(PlayerNode& aHero) {
    if (!_collectableNodes || !_thingQueue || aHero.Transform == nullptr)
        return false;
    const Platform::Vec3 hero = aHero.Transform->Position();
    // A hero without a magnet has a reach of 0, so just a thing at exactly its position would
    // qualify.
    const float radius = aHero.Magnet != nullptr ? aHero.Magnet->magnetRadius : 0.0f;
    const float now = static_cast<float>(Platform::Time::SinceStart());
    std::vector<std::pair<float, CollectableNode*>> candidates;
    for (int i = _collectableNodes->Count() - 1; i >= 0; --i) {
        // One Kill may remove more than one node, so an index that was valid at the start may now
        // lie past the end.
        if (i >= _collectableNodes->Count())
            continue;
        CollectableNode* node = (*_collectableNodes)[i];
        if (node == nullptr || node->Collectable == nullptr || node->DistanceAction == nullptr)
            continue;
        Collectable& collectable = *node->Collectable;
        if (collectable.DisableCollect) {
            // Things that cannot be collected are cleared away here once their lifetime since
            // SpawnTime has passed. As this is called from Step, it happens only while a hero is
            // present.
            if (now - collectable.SpawnTime >= kSceneryLifetime) {
                if (auto* entity = collectable.GetComponent<Kelmont::KelEntity>())
                    Kill(*entity);
            }
            continue;
        }
        // A thing already flying to a hero is passed over, which prevents it from being marked and
        // picked up twice.
        if (collectable.autoCollect || collectable.IsCollected)
            continue;
        const float d = Distance2D(collectable.GetTransform().Position(), hero);
        if (d <= radius) {
            candidates.emplace_back(d, node);
        } else {
            Unmark(*node);
        }
    }
    const std::vector<CollectableNode*> left =
        EnqueueNearest<ThingObject, CollectableNode>(candidates, *_thingQueue, _thingObjects.get(), kQueueCapacity,
                                                     [](CollectableNode& aNode) { return aNode.DistanceAction->Pointer(); });
    for (CollectableNode* node : left)
        Unmark(*node);
    bool marked = false;
    // The queue is emptied completely, not just read once, because its slots are reused by the
    // next call. With a reach of 2 and things at 0.5, 1.2 and 3, the last was unmarked in the
    // scan, the first is marked here and the second is unmarked.
    while (_thingQueue->Count() > 0) {
        ThingObject* entry = _thingQueue->Dequeue();
        if (!marked) {
            entry->Node->Collectable->IsSelected = true;
            if (entry->Pointer != nullptr)
                entry->Pointer->SetSelected(true);
            marked = true;
        } else {
            Unmark(*entry->Node);
        }
    }
    // The button is shown but not hidden here. When no thing is marked, MarkObjects runs in full
    // and decides its state.
    if (marked)
        ShowActionButton(true);
    return marked;
}

void PlayerActionSystem::Unmark(DistanceActionNode& aNode) {
    if (aNode.DistanceAction == nullptr)
        return;
    aNode.DistanceAction->SetSelected(false);
    if (auto* pointer = aNode.DistanceAction->Pointer())
        pointer->SetSelected(false);
}

void PlayerActionSystem::MarkObjects(PlayerNode& aHero, bool aResetOnly) {
    // This branch returns without touching the action button, which MarkThings has just shown for
    // the marked thing.
    if (aResetOnly) {
        for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
            if (auto* node = (*_distanceActionNodes)[i])
                Unmark(*node);
        }
        return;
    }
    if (aHero.Transform == nullptr || !_distanceQueue)
        return;
    const Platform::Vec3 hero = aHero.Transform->Position();
    std::vector<std::pair<float, DistanceActionNode*>> candidates;
    for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
        DistanceActionNode* node = (*_distanceActionNodes)[i];
        if (node == nullptr || node->DistanceAction == nullptr)
            continue;
        DistanceAction& action = *node->DistanceAction;
        InteractivePointer* pointer = action.Pointer();
        if (action.IsOver()) {
            const float d = Distance2D(action.Position(), hero);
            // Requiring an active pointer keeps hidden or disabled objects from being selected. It
            // also guarantees that every candidate has a pointer, on which the selection below
            // relies without a test.
            if (d <= action.callDistance && pointer != nullptr && pointer->IsActive()) {
                candidates.emplace_back(d, node);
            } else {
                Unmark(*node);
            }
        } else if (action.IsSelected() || (pointer != nullptr && pointer->IsSelected())) {
            Unmark(*node);
        }
    }
    const std::vector<DistanceActionNode*> left =
        EnqueueNearest<DistanceObject, DistanceActionNode>(candidates, *_distanceQueue, _distanceObjects.get(), kQueueCapacity,
                                                           [](DistanceActionNode& aNode) { return aNode.DistanceAction->Pointer(); });
    for (DistanceActionNode* node : left)
        Unmark(*node);
    bool first = true;
    while (_distanceQueue->Count() > 0) {
        DistanceObject* entry = _distanceQueue->Dequeue();
        if (first) {
            entry->Node->DistanceAction->SetSelected(true);
            entry->Pointer->SetSelected(true);
            first = false;
        } else {
            Unmark(*entry->Node);
        }
    }
    // If first is still true, nothing was dequeued and the button is hidden.
    ShowActionButton(!first);
}

bool PlayerActionSystem::PickUpMarkedThing(PlayerNode& aHero) {
    // No pick-up starts during a reload.
    if (!_collectableNodes || aHero.Transform == nullptr || (aHero.Input != nullptr && aHero.Input->isReload))
        return false;
    CollectableNode* marked = nullptr;
    for (int i = 0; i < _collectableNodes->Count() && marked == nullptr; ++i) {
        CollectableNode* node = (*_collectableNodes)[i];
        if (node != nullptr && node->Collectable != nullptr && !node->Collectable->autoCollect && node->Collectable->IsSelected)
            marked = node;
    }
    if (marked == nullptr)
        return false;
    // The pointer is moved out of the map before the thing flies off, so the later removal of the
    // thing does not cut its action short. UpdatePointers returns it after kSpentPointerLife.
    if (const auto found = _thingPointers.find(marked); found != _thingPointers.end()) {
        if (auto* pointer = found->second.pointer.Get())
            pointer->CallAction(kPickupCooldown, false);
        _spentPointers.emplace_back(found->second, kSpentPointerLife);
        _thingPointers.erase(found);
    }
    // Detached before Unmark, which then clears the thing's own flag and leaves the spent pointer
    // as it is.
    if (marked->DistanceAction != nullptr)
        marked->DistanceAction->SetPointer(nullptr);
    Collectable& collectable = *marked->Collectable;
    Unmark(*marked);
    // Takes the thing out of the marking for the length of the flight; each failure path in the
    // completion that still has the node must clear it again.
    collectable.IsCollected = true;
    // An older tween would go on moving the same transform against the new one.
    if (collectable.CollectTween)
        collectable.CollectTween->Kill();
    // Thing and hero can both disappear during the flight, so the callback holds references it can
    // test instead of relying on the objects.
    Platform::Ref<Collectable> thing(&collectable);
    Platform::Ref<Kelmont::KelEntity> heroEntity(aHero.Entity);
    PlayerNode* heroNode = &aHero;
    // The goal is the hero's position at the moment of the press; it is not read again while the
    // thing flies.
    collectable.CollectTween =
        Kelmont::Tweening::TweenTransformExtensions::ToPosition(collectable.GetTransform(), aHero.Transform->Position(), kPickupDuration);
    collectable.CollectTween->SetKillOnDeinitialize(true)
        .SetGameObject(&collectable.GetSceneObject())
        .OnComplete([this, thing, heroEntity, heroNode] {
            Collectable* picked = thing.Get();
            if (picked == nullptr)
                return;
            // Cleared first, so that neither Cleanup nor a new pick-up finds a finished tween to
            // kill.
            picked->CollectTween.reset();
            // The node is looked up again because the thing may have left the engine while it was
            // flying.
            CollectableNode* node = FindNode(*picked);
            if (node == nullptr)
                return;
            Kelmont::KelEntity* entity = heroEntity.Get();
            if (entity == nullptr || !entity->IsAddedToEngine()) {
                // The hero died meanwhile: the thing stays in the level and can be taken again.
                Unmark(*node);
                picked->IsCollected = false;
                // The earlier pointer went to the spent list, so the thing needs a new one to be
                // offered again.
                CollectableAdded(node);
                return;
            }
            PlayerNode* hero = heroNode;
            for (int i = 0; _playerNodes && i < _playerNodes->Count(); ++i) {
                if (PlayerNode* h = (*_playerNodes)[i]; h != nullptr && h->Entity == entity)
                    hero = h; // the live node of that hero
            }
            CompletePickup(*node, *hero);
        });
    // True means that the flight has begun. The inventory changes only when the tween completes,
    // and that may still fail.
    return true;
}

CollectableNode* PlayerActionSystem::FindNode(const Collectable& aCollectable) const {
    for (int i = 0; _collectableNodes && i < _collectableNodes->Count(); ++i) {
        if (CollectableNode* node = (*_collectableNodes)[i]; node != nullptr && node->Collectable == &aCollectable)
            return node;
    }
    return nullptr;
}

void PlayerActionSystem::CompletePickup(CollectableNode& aNode, PlayerNode& aHero) {
    Collectable& collectable = *aNode.Collectable;
    if (aHero.Inventory == nullptr || collectable.preset == nullptr) {
        collectable.IsCollected = false;
        return;
    }
    const std::shared_ptr<ThingPreset> thing = collectable.preset;
    const Inventory::ItemPtr item = aHero.Inventory->Pickup(thing, 1);
    if (item != nullptr && thing->IsGun()) {
        // A gun keeps the rounds it was lying there with. They are written to the item before it
        // is equipped below.
        item->magazine = collectable.MagazineLoad;
        if (_phraseService != nullptr)
            _phraseService->ShowRandomPhrase(PhraseService::PhraseGroup::NewGun, kNewGunPhraseChance, kNewGunPhraseDelay);
    }
    if (item != nullptr && aHero.Equipment != nullptr) {
        // A free slot is tried first, so nothing worn is dropped while there is room; a refusal
        // leads to the swap.
        if (aHero.Equipment->EquipToEmptySlot(item)) {
            const EquipSlotKind slot = aHero.Equipment->GetKindOfEquippedSlot(thing.get());
            Kelmont::K::Log("Picked up `" + thing->GetName() + "` into `" + std::string(EquipSlotKindHelper::KindToStr(slot)) + "`",
                            "PlayerActionSystem");
        } else {
            SwapInto(aHero, item);
        }
    }
    // Position and object are read now because Kill at the end may destroy the object or return it
    // to its pool.
    const Platform::Vec3 at = collectable.GetTransform().Position();
    Platform::SceneObject& object = collectable.GetSceneObject();
    collectable.PlayPickup(at);
    if (thing->category == ThingCategory::Weapon && _challengeService != nullptr)
        _challengeService->Track(ChallengeStatId::FoundWeapon, at, -90.0f, 1.0f);
    // The object may go back to a pool, so the flag is cleared first and not carried into its next
    // use.
    collectable.IsCollected = false;
    if (auto* entity = object.GetComponent<Kelmont::KelEntity>())
        Kill(*entity);
}

void PlayerActionSystem::SwapInto(PlayerNode& aHero, const Inventory::ItemPtr& aItem) {
    // The caller must have checked the hero's equipment and the item, since both are dereferenced
    // here without a test. By then the item is already in the inventory, so returning early loses
    // nothing.
    Equipment& equipment = *aHero.Equipment;
    const ThingPreset& thing = *aItem->preset;
    EquipSlotKind slot = EquipSlotKind::None;
    switch (thing.category) {
    // A weapon replaces whatever is in the current slot, while wearables each have one fixed slot.
    case ThingCategory::Weapon: slot = equipment.CurrentSlot(); break;
    case ThingCategory::Suit: slot = EquipSlotKind::Suit; break;
    case ThingCategory::Helmet: slot = EquipSlotKind::Helmet; break;
    case ThingCategory::Boots: slot = EquipSlotKind::Boots; break;
    case ThingCategory::Backpack: slot = EquipSlotKind::Backpack; break;
    default: return; // a thing that names no slot stays in the inventory only
    }
    const Equipment::Slot* held = equipment.GetSlot(slot);
    // The slot can still be empty although the automatic equipping refused the item; then there is
    // nothing to drop.
    if (held == nullptr || held->IsEmpty()) {
        equipment.EquipTo(slot, aItem);
        return;
    }
    // The old item is copied before unequipping, because the slot and the current weapon that it
    // is read from change with that step.
    Inventory::Item old;
    old.preset = held->item->preset;
    old.quantity = 1;
    old.chance = 1.0f;
    // The rounds are taken from the weapon in hand, which matches the slot since weapons go to the
    // current one. Anything but a weapon is dropped with 0.
    old.magazine =
        thing.category == ThingCategory::Weapon && equipment.CurrentWeapon() != nullptr ? equipment.CurrentWeapon()->magazine : 0;
    equipment.UnequipFrom(slot);
    // One piece also leaves the inventory; otherwise the hero would keep the item that is dropped
    // below and it would exist twice.
    if (aHero.Inventory != nullptr)
        (void)aHero.Inventory->Take(old.preset, 1);
    // A hero without an animation counts as facing right.
    const bool facingLeft = aHero.Animation != nullptr && aHero.Animation->Direction() < 0.0f;
    Kelmont::K::Log("Swapped `" + old.preset->GetName() + "` (" + std::to_string(old.magazine) + " loaded) out of `" +
                        std::string(EquipSlotKindHelper::KindToStr(slot)) + "` for `" + thing.GetName() + "`",
                    "PlayerActionSystem");
    (void)Dropper::Drop(old, aHero.Transform->Position(), facingLeft ? kSwapAngleLeft : kSwapAngleRight, false);
    // Equipped last, when the slot has been vacated and the old item is out.
    equipment.EquipTo(slot, aItem);
}

bool PlayerActionSystem::UseMarkedObject(PlayerNode& aHero) {
    // MarkObjects leaves at most one object selected, so the search ends at the first one found.
    for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
        DistanceActionNode* node = (*_distanceActionNodes)[i];
        if (node == nullptr || node->DistanceAction == nullptr || !node->DistanceAction->IsSelected())
            continue;
        DistanceAction& action = *node->DistanceAction;
        // The caller passed to the action is null for a hero without an entity.
        Platform::SceneObject* caller = aHero.Entity != nullptr ? &aHero.Entity->GetSceneObject() : nullptr;
        (void)action.CallAction(caller);
        if (auto* haptic = action.GetSceneObject().GetComponent<HapticPreset>())
            haptic->MakeHaptic(HapticId::Action);
        // The second argument is false just for a behaviour with isOnce set; an object without a
        // behaviour counts as repeatable.
        if (auto* pointer = action.Pointer())
            pointer->CallAction(action.cooldown, node->InteractiveBehaviour == nullptr || !node->InteractiveBehaviour->isOnce);
        // The mark goes out at once, and the next MarkObjects sets it again if the object still
        // qualifies.
        Unmark(*node);
        return true;
    }
    return false;
}

void PlayerActionSystem::UpdatePointers(float aDeltaTime) {
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = _spentPointers.size(); i-- > 0;) {
        _spentPointers[i].second -= aDeltaTime;
        if (_spentPointers[i].second > 0.0f)
            continue;
        DropPointer(_spentPointers[i].first);
        _spentPointers.erase(_spentPointers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_pointerNodes) {
        for (int i = 0; i < _pointerNodes->Count(); ++i) {
            if (auto* node = (*_pointerNodes)[i]; node != nullptr && node->Pointer != nullptr)
                node->Pointer->UpdateLogic(aDeltaTime);
        }
    }
    for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
        DistanceActionNode* node = (*_distanceActionNodes)[i];
        if (node == nullptr || node->DistanceAction == nullptr || !node->DistanceAction->RestorePointer)
            continue;
        // The flag is a request for one restore. It is cleared even when the action has no
        // pointer, so the request does not wait for a later one.
        node->DistanceAction->RestorePointer = false;
        if (auto* pointer = node->DistanceAction->Pointer())
            pointer->Restore(kRestoreDelay);
    }
}

void PlayerActionSystem::Cleanup() {
    if (_collectableNodes) {
        // Things go first, since removing one can run CollectableRemoved and drop its pointer in
        // the regular way. The loops after this take care of what remains.
        for (int i = _collectableNodes->Count() - 1; i >= 0; --i) {
            if (i >= _collectableNodes->Count())
                continue;
            CollectableNode* node = (*_collectableNodes)[i];
            if (node == nullptr || node->Collectable == nullptr)
                continue;
            if (node->Collectable->CollectTween) {
                // The flight is stopped before the entity is removed, so its completion cannot
                // start a pick-up during the clean-up.
                node->Collectable->CollectTween->Kill();
                node->Collectable->CollectTween.reset();
            }
            if (auto* entity = node->Collectable->GetComponent<Kelmont::KelEntity>())
                Kill(*entity);
        }
    }
    // These are the entries that the removals above did not erase.
    for (auto& [node, entry] : _thingPointers)
        DropPointer(entry);
    _thingPointers.clear();
    for (auto& [entry, left] : _spentPointers)
        DropPointer(entry);
    _spentPointers.clear();
    for (auto& [node, entry] : _distancePointers) {
        DropPointer(entry);
        // The objects themselves stay in their list, so each has to forget its pointer, which the
        // pool may soon give to another owner.
        if (node->DistanceAction != nullptr)
            node->DistanceAction->SetPointer(nullptr);
    }
    _distancePointers.clear();
}

} // namespace Vexmire
