/*
 * Keeps the `EffectPreset` on its own object in step with a skin's variety. Waking finds the
 * preset and subscribes to the skin; each skin change then walks the item list and hands the
 * matching templates to the preset. Destruction ends the subscription.
 */
#include "game/creatures/CreatureEffectDependency.h"

#include "framework/log/K.h"
#include "game/core/sound/EffectPreset.h"
#include "game/creatures/CreatureSkin.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void CreatureEffectDependency::EffectItem::Describe(Platform::TypeBuilder<EffectItem>& aType) {
    aType.Name("CreatureEffectDependency.EffectItem");
    aType.Field("variety", &EffectItem::variety).Serialized();
    aType.Field("effectId", &EffectItem::effectId).Serialized();
    aType.Field("effectPrefab", &EffectItem::effectPrefab).Serialized();
}

void CreatureEffectDependency::OnWake() {
    _effects = GetComponent<EffectPreset>();
    CreatureSkin* skin = creatureSkin.Get();
    if (skin == nullptr || _effects == nullptr) {
        Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` needs a creatureSkin and an EffectPreset", "CreatureEffectDependency");
        return;
    }
    _subscribed = skin;
    _handler = skin->EventSkinChanged.Add([this] { SkinChangedHandler(); });
}

void CreatureEffectDependency::SkinChangedHandler() {
    const CreatureSkin* skin = creatureSkin.Get();
    if (skin == nullptr || _effects == nullptr) {
        return;
    }
    // Varieties are compared for equality, not bit by bit, and the loop goes on after a match, so
    // one variety can swap several effects. A variety that no item lists leaves the preset as it
    // was.
    for (const EffectItem& item : effects) {
        if (item.variety == skin->Variety()) {
            _effects->ReplaceEffect(item.effectId, item.effectPrefab);
        }
    }
}

void CreatureEffectDependency::OnDestroyed() {
    // The handler id belongs to the skin remembered at wake, so it is removed only while
    // `creatureSkin` still resolves to that same skin.
    if (_subscribed != nullptr && creatureSkin.Get() == _subscribed) {
        _subscribed->EventSkinChanged.Remove(_handler);
    }
    _subscribed = nullptr;
}

void CreatureEffectDependency::Describe(Platform::TypeBuilder<CreatureEffectDependency>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("creatureSkin", &CreatureEffectDependency::creatureSkin).Serialized();
    aType.Field("effects", &CreatureEffectDependency::effects).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureEffectDependency)
