#include "game/player/systems/PlayerActionSystem.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/nodes/DistanceActionNode.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/nodes/PointerNode.h"
#include "game/core/sound/HapticPreset.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/InteractivePointer.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

constexpr const char* kPointerPool = "pointer";

// The config preset's action key, or its default without a composition root.
const std::string& ActivateAction() {
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? game->config->activate : defaults.activate;
}

float Distance2D(const Platform::Vec3& aA, const Platform::Vec3& aB) {
    const float dx = aA.x - aB.x;
    const float dy = aA.y - aB.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

PlayerActionSystem::PlayerActionSystem() = default;
PlayerActionSystem::~PlayerActionSystem() = default;

void PlayerActionSystem::AddedToEngine() {
    _distancePointers.clear();
    _distanceQueue = std::make_unique<Kelmont::KelPriorityQueue<DistanceObject>>(kQueueCapacity);
    _distanceObjects = std::make_unique<DistanceObject[]>(kQueueCapacity);
    _distanceActionNodes = Kelmont::KelEngine::GetNodes<DistanceActionNode>();
    _pointerNodes = Kelmont::KelEngine::GetNodes<PointerNode>();
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    _addedHandler = _distanceActionNodes->EventNodeAdded.Add([this](DistanceActionNode* aNode) { DistanceActionAdded(aNode); });
    _removedHandler = _distanceActionNodes->EventNodeRemoved.Add([this](DistanceActionNode* aNode) { DistanceActionRemoved(aNode); });
    _playerRemovedHandler = _playerNodes->EventNodeRemoved.Add([this](PlayerNode* aNode) { PlayerRemoved(aNode); });
    // Objects already in the engine get their pointers as new ones do.
    for (int i = 0; i < _distanceActionNodes->Count(); ++i)
        DistanceActionAdded((*_distanceActionNodes)[i]);
}

void PlayerActionSystem::RemovedFromEngine() {
    for (auto& [node, entry] : _distancePointers) {
        if (auto* behaviour = entry.behaviour.Get())
            behaviour->EventActivityChanged.Remove(entry.handler);
    }
    _distancePointers.clear();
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
    if (aNode == nullptr || aNode->DistanceAction == nullptr || aNode->InteractiveBehaviour == nullptr || _distancePointers.contains(aNode))
        return;
    DistanceAction& action = *aNode->DistanceAction;
    InteractiveBehaviour& behaviour = *aNode->InteractiveBehaviour;
    const Platform::Vec3 place = action.GetTransform().Position() + action.pointerOffset;
    InteractivePointer* pointer = Kelmont::KelPool::Get<InteractivePointer>(kPointerPool, place);
    if (pointer == nullptr) {
        Kelmont::K::Warning("`" + action.GetName() + "` gets no pointer: the pool `" + kPointerPool + "` gave none.", "PlayerActionSystem");
        return;
    }
    pointer->GetSceneObject().SetActive(true);
    pointer->SetFront(action.frontLayer);
    Platform::Transform& t = pointer->GetTransform();
    t.SetPosition({place.x, place.y, action.pointerOffsetZ});
    if (action.updatePosition) {
        pointer->FollowTo(&action.GetTransform(), {action.pointerOffset.x, action.pointerOffset.y, action.pointerOffsetZ});
    } else {
        pointer->FollowTo(nullptr);
    }
    PointerEntry entry;
    entry.pointer = pointer;
    entry.behaviour = &behaviour;
    entry.handler = behaviour.EventActivityChanged.Add([this](InteractiveBehaviour& aBehaviour) { ActivityChanged(aBehaviour); });
    _distancePointers.emplace(aNode, entry);
    action.SetPointer(pointer);
    pointer->Show(behaviour.isActive, false);
    if (auto* entity = pointer->GetSceneObject().GetComponent<Kelmont::KelEntity>()) {
        Kelmont::KelEngine::AddEntity(*entity);
    } else {
        Kelmont::K::Warning("The pointer of `" + action.GetName() + "` is no entity: it will not be updated.", "PlayerActionSystem");
    }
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
    if (auto* behaviour = aEntry.behaviour.Get())
        behaviour->EventActivityChanged.Remove(aEntry.handler);
    aEntry.handler = 0;
    if (auto* pointer = aEntry.pointer.Get()) {
        if (auto* entity = pointer->GetSceneObject().GetComponent<Kelmont::KelEntity>()) {
            Kill(*entity);
        } else if (auto* poolable = pointer->GetSceneObject().GetComponent<Kelmont::KelPoolable>()) {
            poolable->ReturnToPool();
        }
    }
    aEntry.pointer.Reset();
}

void PlayerActionSystem::PlayerRemoved(PlayerNode* /*aNode*/) {
    for (auto& [node, entry] : _distancePointers)
        Unmark(*node);
}

void PlayerActionSystem::ActivityChanged(InteractiveBehaviour& aBehaviour) {
    for (auto& [node, entry] : _distancePointers) {
        if (entry.behaviour.Get() != &aBehaviour)
            continue;
        if (auto* pointer = entry.pointer.Get())
            pointer->Show(aBehaviour.isActive, false);
    }
}

void PlayerActionSystem::Kill(Kelmont::KelEntity& aEntity) {
    Kelmont::KelEngine::RemoveEntity(aEntity);
    Platform::SceneObject& object = aEntity.GetSceneObject();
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
        const bool activate = hero->Input != nullptr && hero->Input->Raw != nullptr && hero->Input->Raw->GetButtonDown(ActivateAction());
        Step(*hero, activate, deltaTime);
    }
    UpdatePointers(deltaTime);
}

void PlayerActionSystem::Step(PlayerNode& aHero, bool aActivate, float /*aDeltaTime*/) {
    MarkObjects(aHero, false);
    if (aActivate)
        (void)UseMarkedObject(aHero);
}

void PlayerActionSystem::Unmark(DistanceActionNode& aNode) {
    if (aNode.DistanceAction == nullptr)
        return;
    aNode.DistanceAction->SetSelected(false);
    if (auto* pointer = aNode.DistanceAction->Pointer())
        pointer->SetSelected(false);
}

void PlayerActionSystem::MarkObjects(PlayerNode& aHero, bool aResetOnly) {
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
    int used = 0;
    for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
        DistanceActionNode* node = (*_distanceActionNodes)[i];
        if (node == nullptr || node->DistanceAction == nullptr)
            continue;
        DistanceAction& action = *node->DistanceAction;
        InteractivePointer* pointer = action.Pointer();
        if (action.IsOver()) {
            const float d = Distance2D(action.Position(), hero);
            if (d <= action.callDistance && pointer != nullptr && pointer->IsActive() && used < kQueueCapacity) {
                DistanceObject& entry = _distanceObjects[static_cast<size_t>(used++)];
                entry.Node = node;
                entry.Pointer = pointer;
                (void)_distanceQueue->Enqueue(&entry, d);
            } else {
                Unmark(*node);
            }
        } else if (action.IsSelected() || (pointer != nullptr && pointer->IsSelected())) {
            Unmark(*node);
        }
    }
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
}

bool PlayerActionSystem::UseMarkedObject(PlayerNode& aHero) {
    for (int i = 0; i < _distanceActionNodes->Count(); ++i) {
        DistanceActionNode* node = (*_distanceActionNodes)[i];
        if (node == nullptr || node->DistanceAction == nullptr || !node->DistanceAction->IsSelected())
            continue;
        DistanceAction& action = *node->DistanceAction;
        Platform::SceneObject* caller = aHero.Entity != nullptr ? &aHero.Entity->GetSceneObject() : nullptr;
        (void)action.CallAction(caller);
        if (auto* haptic = action.GetSceneObject().GetComponent<HapticPreset>())
            haptic->MakeHaptic(HapticId::Action);
        if (auto* pointer = action.Pointer())
            pointer->CallAction(action.cooldown, node->InteractiveBehaviour == nullptr || !node->InteractiveBehaviour->isOnce);
        Unmark(*node);
        return true;
    }
    return false;
}

void PlayerActionSystem::UpdatePointers(float aDeltaTime) {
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
        node->DistanceAction->RestorePointer = false;
        if (auto* pointer = node->DistanceAction->Pointer())
            pointer->Restore(kRestoreDelay);
    }
}

void PlayerActionSystem::Cleanup() {
    for (auto& [node, entry] : _distancePointers) {
        DropPointer(entry);
        if (node->DistanceAction != nullptr)
            node->DistanceAction->SetPointer(nullptr);
    }
    _distancePointers.clear();
}

} // namespace Vexmire
