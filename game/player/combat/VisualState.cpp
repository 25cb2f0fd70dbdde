/*
 * Prepares what the visual-state system works from: waking marks the last sprite as the one shown
 * and finds the effect and sound presets on the same object.
 */
#include "game/player/combat/VisualState.h"

#include "framework/log/K.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::VisualState)

namespace Vexmire {

void VisualState::OnWake() {
    if (sprites.empty()) {
        Kelmont::K::Warning("[VisualState] `" + GetSceneObject().GetName() + "` has no sprites; its look never changes.", {}, this);
    }
    // With no sprites this is -1, which is not used as an index because the system skips an empty
    // list.
    PrevFrame = static_cast<int>(sprites.size()) - 1;
    EffectPreset = GetComponent<Vexmire::EffectPreset>();
    SoundPreset = GetComponent<Vexmire::SoundPreset>();
}

void VisualState::Describe(Platform::TypeBuilder<VisualState>& aType) {
    aType.Base<Platform::SceneComponent>().Name("VisualState");
    aType.Field("sprites", &VisualState::sprites).Serialized();
}

} // namespace Vexmire
