#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/creatures/RagdollSkinMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

class CreatureEquipment;

/// A creature's look: one rig skin chosen by a mask of its colour variety, drawn when it starts,
/// and the equipment pieces still alive. When a piece is killed the skin is chosen again without
/// it. A mask without an equal skin item keeps the skin shown before.
class CreatureSkin : public Platform::SceneComponent {
public:
    struct SkinItem {
        RagdollSkinMask mask = RagdollSkinMask::None; // the full mask this skin stands for
        std::string skinName;
        bool isVariety = false; // its mask may be drawn as the variety
        static void Describe(Platform::TypeBuilder<SkinItem>& aType);
    };

    Kelmont::KelEvent<> EventSkinChanged;
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation;
    std::vector<SkinItem> skins;
    std::vector<Platform::Ref<CreatureEquipment>> equipment;

    [[nodiscard]] RagdollSkinMask Variety() const { return _variety; }
    /// The OR of the live pieces' masks.
    [[nodiscard]] RagdollSkinMask Equipment() const;
    [[nodiscard]] bool HasHelmet() const { return HasBits(Equipment(), RagdollSkinMask::Helmet); }
    /// The helmet of an optional skin: false without one.
    [[nodiscard]] static bool HasHelmet(const CreatureSkin* aSkin) { return aSkin != nullptr && aSkin->HasHelmet(); }
    [[nodiscard]] bool HasShield() const { return HasBits(Equipment(), RagdollSkinMask::Shield); }
    [[nodiscard]] bool HasBomb() const { return HasBits(Equipment(), RagdollSkinMask::Bomb); }
    /// Variety OR equipment.
    [[nodiscard]] int GetSkin() const { return static_cast<int>(_variety | Equipment()); }
    /// Draws the variety again (a pooled creature that starts again).
    void SelectVariety();
    /// Applies the current mask, then raises `EventSkinChanged`.
    void UpdateVisual();
    /// Sets the skin of every item whose mask equals aSkinMask exactly (the last wins).
    void ApplySkin(RagdollSkinMask aSkinMask);
    /// Adds every listed piece's entity to the engine.
    void AddEntities();
    void DisableBody(bool aValue);

    void OnStart() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureSkin>& aType);

private:
    void Unsubscribe();

    RagdollSkinMask _variety = RagdollSkinMask::None;
    std::vector<std::pair<Platform::Ref<CreatureEquipment>, int>> _subscriptions;
};

} // namespace Vexmire
