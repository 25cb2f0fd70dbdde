#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class EffectPreset;
class SoundPreset;

/// Damage sprites for a prop that cracks as it is hit: beside a `Health` and a sprite renderer,
/// `VisualStateSystem` shows the sprite that matches the health ratio.
class VisualState : public Platform::SceneComponent {
public:
    /// From the most damaged look (index 0) to the intact one (last index); at least one.
    std::vector<std::shared_ptr<Platform::Sprite>> sprites;

    float PrevHealth = -1.0f; // health value last seen
    int PrevFrame = 0;        // index of the sprite shown; the last index once the object wakes

    /// The presets of the same object, looked up when it wakes; absent ones play nothing.
    Platform::Ref<Vexmire::EffectPreset> EffectPreset;
    Platform::Ref<Vexmire::SoundPreset> SoundPreset;
    [[nodiscard]] bool HasEffectPreset() const { return EffectPreset.Get() != nullptr; }
    [[nodiscard]] bool HasSoundPreset() const { return SoundPreset.Get() != nullptr; }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<VisualState>& aType);
};

} // namespace Vexmire
