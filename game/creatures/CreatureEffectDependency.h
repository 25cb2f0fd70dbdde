#pragma once
#include <memory>
#include <vector>

#include "game/core/sound/EffectId.h"
#include "game/creatures/RagdollSkinMask.h"
#include "platform/assets/Template.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class CreatureSkin;
class EffectPreset;

/// Swaps effect templates of a creature's effect table to match its skin's variety (the blood
/// colour of a green or a blue zombie) whenever the skin changes.
class CreatureEffectDependency : public Platform::SceneComponent {
public:
    struct EffectItem {
        RagdollSkinMask variety = RagdollSkinMask::None;
        EffectId effectId = EffectId::None;
        std::shared_ptr<Platform::Template> effectPrefab;
        static void Describe(Platform::TypeBuilder<EffectItem>& aType);
    };

    Platform::Ref<CreatureSkin> creatureSkin;
    std::vector<EffectItem> effects;

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureEffectDependency>& aType);

private:
    void SkinChangedHandler();

    EffectPreset* _effects = nullptr;
    CreatureSkin* _subscribed = nullptr;
    int _handler = 0;
};

} // namespace Vexmire
