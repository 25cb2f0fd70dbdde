/*
 * Finds ragdoll parts by kind and dresses them with the sprites and offsets that a thing preset
 * lists. The lookups and ApplySkin all go through TryGetFragment, so when two fragments share a
 * kind only the first is reached. Inside this class RagdollFragment means the nested struct, not
 * the component of the same name.
 */
#include "game/creatures/RagdollPlayer.h"

#include "game/core/data/ThingPreset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

// The result points into the `fragments` vector, so it holds only until that vector changes; a
// miss sets it to null.
bool RagdollPlayer::TryGetFragment(RagdollPart aKind, const RagdollFragment*& aFragment) const {
    for (const RagdollFragment& fragment : fragments) {
        if (fragment.kind == aKind) {
            aFragment = &fragment;
            return true;
        }
    }
    aFragment = nullptr;
    return false;
}

Platform::Transform* RagdollPlayer::GetPart(RagdollPart aKind) const {
    const RagdollFragment* fragment = nullptr;
    if (!TryGetFragment(aKind, fragment))
        return nullptr;
    Platform::SpriteRenderer* renderer = fragment->spriteRenderer.Get();
    return renderer != nullptr ? &renderer->GetTransform() : nullptr;
}

Platform::Transform* RagdollPlayer::Body() const { return GetPart(RagdollPart::Body); }

Platform::Transform* RagdollPlayer::Head() const { return GetPart(RagdollPart::Head); }

// Kinds the thing does not list keep their present sprite. When several items name the same kind,
// the sprite of the last one stays.
void RagdollPlayer::ApplySkin(const ThingPreset& aThing) {
    for (const ThingPreset::RagdollItem& item : aThing.ragdoll) {
        const RagdollFragment* fragment = nullptr;
        if (!TryGetFragment(item.kind, fragment))
            continue;
        if (Platform::SpriteRenderer* renderer = fragment->spriteRenderer.Get())
            renderer->SetSprite(item.sprite);
        if (item.isApplyOffset) {
            if (Platform::Transform* offset = fragment->offsetTransform.Get())
                offset->SetLocalPosition(item.offset);
        }
    }
}

void RagdollPlayer::RagdollFragment::Describe(Platform::TypeBuilder<RagdollFragment>& aType) {
    aType.Name("RagdollPlayer.RagdollFragment");
    aType.Field("name", &RagdollFragment::name).Serialized();
    aType.Field("kind", &RagdollFragment::kind).Serialized();
    aType.Field("spriteRenderer", &RagdollFragment::spriteRenderer).Serialized();
    aType.Field("offsetTransform", &RagdollFragment::offsetTransform).Serialized();
}

void RagdollPlayer::Describe(Platform::TypeBuilder<RagdollPlayer>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("fragments", &RagdollPlayer::fragments).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::RagdollPlayer)
