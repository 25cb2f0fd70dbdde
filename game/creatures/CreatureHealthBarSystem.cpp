/*
 * Ties boss health bars to the nodes that carry a health and an anchor. An added node requests a
 * bar from the menu's controller and subscribes it to the health; a removed node gives the bar
 * back. Two maps share the bars: one by health, for values and handler ids, and one by anchor, for
 * the position that `Execute` updates.
 */
#include "game/creatures/CreatureHealthBarSystem.h"

#include "framework/core/KelEngine.h"
#include "game/core/nodes/HealthBarNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/HealthBarAnchor.h"
#include "game/ui/hud/HealthBarController.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

// A fraction, not clamped: 30 of 120 gives 0.25. A total of 0 gives 0 instead of a division by
// zero.
float CreatureHealthBarSystem::BarValue(float aValue, float aTotal) { return aTotal != 0.0f ? aValue / aTotal : 0.0f; }

void CreatureHealthBarSystem::AddedToEngine() {
    _healthBarNodes = Kelmont::KelEngine::GetNodes<HealthBarNode>();
    _addedId = _healthBarNodes->EventNodeAdded.Add([this](HealthBarNode* aNode) { NodeAddedHandler(aNode); });
    _removedId = _healthBarNodes->EventNodeRemoved.Add([this](HealthBarNode* aNode) { NodeRemovedHandler(aNode); });
    _healthBars.clear();
    _anchors.clear();
}

void CreatureHealthBarSystem::RemovedFromEngine() {
    if (_healthBarNodes != nullptr) {
        _healthBarNodes->EventNodeAdded.Remove(_addedId);
        _healthBarNodes->EventNodeRemoved.Remove(_removedId);
    }
    // The handler ids live only in these entries, so they must be used before the map is cleared.
    for (auto& [health, entry] : _healthBars)
        health->EventHealthChanged.Remove(entry.changed);
    _healthBars.clear();
    _anchors.clear();
    _healthBarNodes.reset();
}

// Until this has found a controller, `NodeAddedHandler` returns early and no bar is requested.
void CreatureHealthBarSystem::Initialize() {
    if (Menu* menu = Kelmont::KelEngine::Get<Menu>())
        _healthController = menu->Get<HealthBarController>();
}

HealthBar* CreatureHealthBarSystem::BarOf(const Health& aHealth) const {
    // The map is keyed by non-const pointers; the cast serves the lookup alone and the health is
    // not modified.
    const auto found = _healthBars.find(const_cast<Health*>(&aHealth));
    return found != _healthBars.end() ? found->second.bar.Get() : nullptr;
}

void CreatureHealthBarSystem::NodeAddedHandler(HealthBarNode* aNode) {
    if (aNode == nullptr || aNode->Health == nullptr || aNode->HealthBarAnchor == nullptr || _healthController == nullptr)
        return;
    HealthBar* bar = _healthController->RequestBar(HealthBarKind::Boss);
    if (bar == nullptr)
        return;
    Health* health = aNode->Health;
    Entry entry;
    entry.bar = bar;
    // The handler holds a reference to the bar, not a raw pointer, and does nothing once that
    // resolves to null.
    entry.changed = health->EventHealthChanged.Add([bar = Platform::Ref<HealthBar>(bar)](Health& aHealth, float /*aOld*/, float aNew) {
        if (HealthBar* target = bar.Get())
            target->SetValue(BarValue(aNew, aHealth.Total()));
    });
    // A health added a second time would lose its old handler id when the entry is overwritten, so
    // that handler is removed first.
    if (const auto old = _healthBars.find(health); old != _healthBars.end())
        health->EventHealthChanged.Remove(old->second.changed);
    _healthBars[health] = entry;
    _anchors[aNode->HealthBarAnchor] = bar;
}

void CreatureHealthBarSystem::NodeRemovedHandler(HealthBarNode* aNode) {
    if (aNode == nullptr)
        return;
    if (const auto found = _healthBars.find(aNode->Health); found != _healthBars.end()) {
        if (HealthBar* bar = found->second.bar.Get()) {
            bar->Release();
            bar->Hide();
        }
        // The entry supplies both the health and the handler id, so erasing it comes last.
        found->first->EventHealthChanged.Remove(found->second.changed);
        _healthBars.erase(found);
    }
    _anchors.erase(aNode->HealthBarAnchor);
}

void CreatureHealthBarSystem::Execute() {
    for (const auto& [anchor, slot] : _anchors) {
        HealthBar* bar = slot.Get();
        const Platform::Transform* point = anchor->anchorPoint.Get();
        // An anchor without an `anchorPoint` places the bar at its own transform.
        if (bar != nullptr)
            bar->SetWorldPosition(point != nullptr ? point->Position() : anchor->GetTransform().Position());
    }
}

} // namespace Vexmire
