/*
 * Looks up an effect slot in the object's table, takes the template's root name from the matching
 * row and asks the effect engine for an effect of that name. The table can be edited row by row,
 * copied from another preset, or taken from the parent on waking.
 */
#include "game/core/sound/EffectPreset.h"

#include "framework/effects/KelEffectEngine.h"
#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::EffectPreset)

namespace Vexmire {

void EffectItem::Describe(Platform::TypeBuilder<EffectItem>& aType) {
    aType.Field("prefab", &EffectItem::prefab).Serialized();
    aType.Field("effectId", &EffectItem::effectId).Serialized();
}

void EffectPreset::Describe(Platform::TypeBuilder<EffectPreset>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("effects", &EffectPreset::effects).Serialized();
    aType.Field("getFromRoot", &EffectPreset::getFromRoot).Serialized();
}

// The first row of aId settles the result: if it has no template, a later row with the same id is
// not tried.
bool EffectPreset::GetEffect(EffectId aId, std::string& aName) const {
    for (const EffectItem& item : effects) {
        if (item.effectId != aId)
            continue;
        if (!item.prefab)
            return false; // a row without a template plays nothing
        aName = item.prefab->Root().GetName();
        return true;
    }
    return false;
}

bool EffectPreset::MakeEffect(EffectId aId, const Platform::Vec3& aPosition, float aAngle) {
    std::string name;
    if (!GetEffect(aId, name))
        return false;
    (void)Kelmont::KelEffectEngine::GetEffect(name, aPosition, aAngle);
    return true;
}

// Changing the first match is enough, since lookups stop there. A null aTemplate silences the
// slot.
EffectPreset& EffectPreset::ReplaceEffect(EffectId aId, std::shared_ptr<Platform::Template> aTemplate) {
    for (EffectItem& item : effects) {
        if (item.effectId == aId) {
            item.prefab = std::move(aTemplate);
            break;
        }
    }
    return *this;
}

EffectPreset& EffectPreset::CopyFrom(const EffectPreset& aSource) {
    if (&aSource != this)
        effects = aSource.effects;
    return *this;
}

void EffectPreset::OnWake() {
    if (!getFromRoot)
        return;
    // Just the direct parent is asked, and its table is taken as it stands now, so later changes
    // there do not arrive here. Without a parent preset the object keeps its own rows.
    Platform::Transform* parent = GetTransform().Parent();
    EffectPreset* source = parent != nullptr ? parent->GetComponent<EffectPreset>() : nullptr;
    if (source == nullptr) {
        Kelmont::K::Assert(true, "Can't copy settings from parent because Preset is not found for object `" + GetName() + "`.",
                           "EffectPreset", this, true);
        return;
    }
    CopyFrom(*source);
}

} // namespace Vexmire
