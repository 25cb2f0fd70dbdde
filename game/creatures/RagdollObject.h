#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/RagdollPart.h"
#include "game/creatures/RagdollSkinMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2D;
class ParticleSystem;
class SortingGroup;
} // namespace Platform

namespace Kelmont {
class KelEffectSpawner;
class KelEntity;
} // namespace Kelmont

namespace Vexmire {

class RagdollFragment;
class ThingPreset;

/// The root of a ragdoll template: loose sprite fragments joined by 2D joints that fall where a
/// body died. A pooled copy wakes on its first spawn (taking the next sorting order), lies for a
/// random lifetime (`RagdollSystem` counts it down when `autoHide`), then fades out over a second.
class RagdollObject : public Platform::SceneComponent {
public:
    /// A part that can be hidden or dropped, per skin.
    struct EffectItem {
        Platform::Ref<RagdollFragment> callFragment;
        std::string effectName;
        static void Describe(Platform::TypeBuilder<EffectItem>& aType);
    };
    struct RagdollItem {
        Platform::Ref<RagdollFragment> fragment;
        std::vector<EffectItem> callFragments; // effects played when the part is hidden
        RagdollSkinMask skin = RagdollSkinMask::None;
        bool isCanDrop = false;
        float dropChance = 0.0f; // 0..1
        std::shared_ptr<ThingPreset> dropThing;
        static void Describe(Platform::TypeBuilder<RagdollItem>& aType);
    };

    static constexpr float kFadeSeconds = 1.0f;
    /// Ragdolls' draws (lifetimes, drop rolls, their effects) come from this stream.
    static constexpr const char* kRandomStream = "Ragdolls";

    Platform::Ref<Platform::ParticleSystem> effect; // played while the ragdoll lies, optional
    bool autoHide = true;                           // expires by itself (the hero's templates clear it)
    float lowerLifeTime = 4.0f;
    float upperLifeTime = 6.0f;
    bool addChildEntities = true; // the children's entities follow the ragdoll into and out of the engine
    std::vector<RagdollItem> fragments;

    /// The next sorting order; each copy takes one when it wakes. A fresh game starts at 100; the
    /// level clean-up sets 0.
    static inline int DisplayIndex = 100;
    static constexpr const char* kDropperName = "dropper";

    float LifeTime = 0.0f;
    bool IsDisabled = false;

    RagdollObject& Spawn();
    /// Stops its effects; at once (switched off, child entities out) or after a fade.
    void Disable(bool aAnimate);
    /// Hides the first listed fragment of that part for the current skin; optionally plays the
    /// entry's effects on their fragments.
    RagdollObject& DisablePart(RagdollPart aPart, bool aPlayEffects);
    /// With the entry's chance, hides the fragment and throws its thing out through a pooled dropper.
    RagdollObject& DropAssignedThing(RagdollPart aPart);
    RagdollObject& SetSkin(RagdollSkinMask aSkin);
    RagdollObject& SetSkin(RagdollPart aPart, RagdollSkinMask aSkin);
    /// aForce times each fragment body's mass, at the fragment.
    void AddForce(const Platform::Vec2& aForce);
    RagdollObject& PlayEffects();
    [[nodiscard]] float Alpha() const { return _alpha; }
    RagdollObject& SetAlpha(float aAlpha);

    [[nodiscard]] RagdollSkinMask CurrentSkin() const { return _currentSkin; }
    [[nodiscard]] bool IsHideAnimation() const { return _isHideAnimation; }
    [[nodiscard]] Kelmont::KelEntity* Entity() const { return _entity.Get(); }
    [[nodiscard]] Platform::Body2D* Body() const;
    [[nodiscard]] const std::vector<RagdollFragment*>& Fragments() const { return _fragments; }

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<RagdollObject>& aType);

private:
    void Collect();
    void Deactivate();
    [[nodiscard]] const RagdollItem* FindItem(RagdollPart aPart) const;

    float _alpha = 1.0f;
    std::vector<RagdollFragment*> _fragments; // children's fragments, in child order
    std::vector<Platform::Ref<Kelmont::KelEffectSpawner>> _effects;
    std::vector<Platform::Ref<Kelmont::KelEntity>> _entities;
    Platform::Ref<Kelmont::KelEntity> _entity;
    Platform::Ref<Platform::SortingGroup> _sortingGroup;
    Platform::Ref<RagdollFragment> _body;
    RagdollSkinMask _currentSkin = RagdollSkinMask::None;
    bool _isHideAnimation = false;
    float _animationProgress = 0.0f;
    bool _isCollected = false;
};

} // namespace Vexmire
