#include "game/player/loot/Collectable.h"

#include "framework/tweening/KelTween.h"
#include "game/core/data/ThingPreset.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void Collectable::ShowSprite(bool aVisible) {
    if (Platform::SpriteRenderer* sprite = Sprite.Get())
        sprite->SetEnabled(aVisible);
}

void Collectable::OnStart() {
    Sprite = GetSceneObject().GetComponentInChildren<Platform::SpriteRenderer>(true);
    SpawnTime = static_cast<float>(Platform::Time::SinceStart());
}

void Collectable::Describe(Platform::TypeBuilder<Collectable>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("preset", &Collectable::preset).Serialized();
    aType.Field("autoCollect", &Collectable::autoCollect).Serialized();
    aType.Field("delayBeforePlaceToPool", &Collectable::delayBeforePlaceToPool).Serialized();
    aType.Field("MagazineLoad", &Collectable::MagazineLoad).Serialized();
    aType.Field("DisableCollect", &Collectable::DisableCollect).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::Collectable)
