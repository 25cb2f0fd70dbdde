#pragma once
#include <string>
#include <vector>

#include "game/creatures/RagdollPart.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

class ThingPreset;

/// Beside `RagdollObject` on the hero's ragdoll templates: the named parts his equipment dresses,
/// and whether a revive has already taken the ragdoll's place.
class RagdollPlayer : public Platform::SceneComponent {
public:
    struct RagdollFragment {
        std::string name;
        RagdollPart kind = RagdollPart::Default;
        Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
        Platform::Ref<Platform::Transform> offsetTransform;
        static void Describe(Platform::TypeBuilder<RagdollFragment>& aType);
    };

    std::vector<RagdollFragment> fragments;

    /// The renderer's transform of the first fragment of kind Body or Head; none without one.
    [[nodiscard]] Platform::Transform* Body() const;
    [[nodiscard]] Platform::Transform* Head() const;
    [[nodiscard]] Platform::Transform* GetPart(RagdollPart aKind) const;
    bool TryGetFragment(RagdollPart aKind, const RagdollFragment*& aFragment) const;
    /// Puts the thing's ragdoll sprites (and offsets) on the fragments of their kinds.
    void ApplySkin(const ThingPreset& aThing);
    [[nodiscard]] bool IsSpawned() const { return _isSpawned; }
    RagdollPlayer& SetIsSpawned(bool aValue) {
        _isSpawned = aValue;
        return *this;
    }

    static void Describe(Platform::TypeBuilder<RagdollPlayer>& aType);

private:
    bool _isSpawned = false; // a revive took its position
};

} // namespace Vexmire
