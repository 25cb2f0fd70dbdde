/*
 * Resolves a slot id to a pooled sound and plays it. GetSound turns the id into the name of the
 * template's root object, and that name is the key under which MakeSound asks the pool for an
 * instance.
 */
#include "game/core/sound/SoundPreset.h"

#include "framework/pools/KelPool.h"
#include "game/core/sound/InstantSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::SoundPreset)

namespace Vexmire {

void SoundItem::Describe(Platform::TypeBuilder<SoundItem>& aType) {
    aType.Field("prefab", &SoundItem::prefab).Serialized();
    aType.Field("kind", &SoundItem::kind).Serialized();
}

void SoundPreset::Describe(Platform::TypeBuilder<SoundPreset>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("sounds", &SoundPreset::sounds).Serialized();
}

bool SoundPreset::GetSound(SoundId aId, std::string& aName) const {
    for (const SoundItem& item : sounds) {
        // Only the first matching row counts; one without a template ends the search, even if a
        // later row has one.
        if (item.kind != aId)
            continue;
        if (!item.prefab)
            return false; // a row without a template plays nothing
        aName = item.prefab->Root().GetName();
        return true;
    }
    return false;
}

void SoundPreset::MakeSound(SoundId aId) { (void)MakeSound(aId, GetTransform().Position()); }

InstantSound* SoundPreset::MakeSound(SoundId aId, const Platform::Vec3& aPosition) {
    std::string name;
    if (!GetSound(aId, name))
        return nullptr;
    InstantSound* sound = Kelmont::KelPool::Get<InstantSound>(name);
    if (sound == nullptr)
        return nullptr;
    // Play may find no clip to start; the sound is then marked stopped, so a non-null result does
    // not prove that anything is heard.
    sound->Play(aPosition);
    return sound;
}

} // namespace Vexmire
