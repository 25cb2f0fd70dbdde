#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/sound/EffectId.h"
#include "platform/assets/Template.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// One row of an effect table: the pooled effect template that plays a slot.
struct EffectItem {
    std::shared_ptr<Platform::Template> prefab; // template of an effect pool ({"asset": "Prefabs/…"})
    EffectId effectId = EffectId::None;

    static void Describe(Platform::TypeBuilder<EffectItem>& aType);
};

/// The table that maps an object's effect slots to pooled effects. With `getFromRoot` the table
/// is replaced, when the object wakes, by a copy of the parent object's `EffectPreset`.
class EffectPreset : public Platform::SceneComponent {
public:
    std::vector<EffectItem> effects; // first matching row wins
    bool getFromRoot = false;

    /// The template's object name for the first row of aId into aName; false (aName untouched) when absent.
    [[nodiscard]] bool GetEffect(EffectId aId, std::string& aName) const;
    /// Takes the effect of aId from its pool at aPosition, turned aAngle degrees about z. Returns
    /// whether the id is in the table (the pool may still be empty).
    bool MakeEffect(EffectId aId, const Platform::Vec3& aPosition, float aAngle);
    /// The first row of aId gets aTemplate; nothing when absent.
    EffectPreset& ReplaceEffect(EffectId aId, std::shared_ptr<Platform::Template> aTemplate);
    /// Replaces the table by a copy of aSource's.
    EffectPreset& CopyFrom(const EffectPreset& aSource);

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<EffectPreset>& aType);
};

} // namespace Vexmire
