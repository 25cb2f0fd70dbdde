#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/sound/SoundId.h"
#include "platform/assets/Template.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class InstantSound;

/// One row of a sound table: the pooled sound template that plays a slot.
struct SoundItem {
    std::shared_ptr<Platform::Template> prefab; // template of an `InstantSound` pool ({"asset": "Prefabs/…"})
    SoundId kind = SoundId::None;

    static void Describe(Platform::TypeBuilder<SoundItem>& aType);
};

/// The table that maps an object's sound slots to pooled one-shot sounds. The pools are named
/// after the templates' root objects and must exist (pool presets) before a sound is made.
class SoundPreset : public Platform::SceneComponent {
public:
    std::vector<SoundItem> sounds; // first matching row wins

    /// The template's object name for the first row of aId into aName; false (aName untouched) when absent.
    [[nodiscard]] bool GetSound(SoundId aId, std::string& aName) const;
    /// Plays aId at this object's position; nothing when the id is absent.
    void MakeSound(SoundId aId);
    /// Takes an `InstantSound` from the pool of aId's template and plays it at aPosition. The pool
    /// owns the returned sound; nullptr when the id is absent or the pool gave nothing.
    InstantSound* MakeSound(SoundId aId, const Platform::Vec3& aPosition);

    static void Describe(Platform::TypeBuilder<SoundPreset>& aType);
};

} // namespace Vexmire
