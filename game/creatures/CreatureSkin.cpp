/*
 * Keeps a creature's rig skin in step with a mask made of its drawn variety and its living
 * equipment. Starting draws the variety, dresses the rig and then listens for the killing of each
 * piece; a kill works the mask out afresh and dresses the rig again. The variety stays fixed
 * between draws, while the equipment part is never stored.
 */
#include "game/creatures/CreatureSkin.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "game/creatures/CreatureEquipment.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/Skeleton.h"

namespace Vexmire {

void CreatureSkin::SkinItem::Describe(Platform::TypeBuilder<SkinItem>& aType) {
    aType.Name("CreatureSkin.SkinItem");
    aType.Field("mask", &SkinItem::mask).Serialized();
    aType.Field("skinName", &SkinItem::skinName).Serialized();
    aType.Field("isVariety", &SkinItem::isVariety).Serialized();
}

RagdollSkinMask CreatureSkin::Equipment() const {
    RagdollSkinMask mask = RagdollSkinMask::None;
    for (const Platform::Ref<CreatureEquipment>& piece : equipment) {
        // Empty references and dead pieces add no bits, so no one has to clear a bit when a piece
        // dies.
        if (const CreatureEquipment* p = piece.Get(); p != nullptr && p->IsAlive()) {
            mask = mask | p->EquipmentMask();
        }
    }
    return mask;
}

void CreatureSkin::SelectVariety() {
    _variety = RagdollSkinMask::None;
    std::vector<size_t> varieties;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].isVariety) {
            varieties.push_back(i);
        }
    }
    // With no item marked as a variety the first skin's mask serves, and with no skins at all the
    // variety stays `None`.
    if (varieties.empty()) {
        if (!skins.empty()) {
            _variety = skins.front().mask;
        }
        return;
    }
    // The draw is a position in `varieties`, not in `skins`: with varieties at skins 1 and 4, a
    // pick of 1 leads to skin 4.
    const int pick = Kelmont::KelRandom::Range(0, static_cast<int>(varieties.size()) - 1);
    _variety = skins[varieties[static_cast<size_t>(pick)]].mask;
}

void CreatureSkin::ApplySkin(RagdollSkinMask aSkinMask) {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig == nullptr) {
        rig = GetComponent<Platform::SkeletonAnimationComponent>();
    }
    if (rig == nullptr || rig->Animation() == nullptr) {
        Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` has no rig to dress", "CreatureSkin");
        return;
    }
    for (const SkinItem& item : skins) {
        if (item.mask == aSkinMask) {
            rig->GetSkeleton().SetSkin(item.skinName);
            // Must follow `SetSkin`, so that the slots take their setup attachments from the new
            // skin.
            rig->GetSkeleton().SetSlotsToSetupPose();
        }
    }
}

void CreatureSkin::UpdateVisual() {
    ApplySkin(static_cast<RagdollSkinMask>(GetSkin()));
    // Raised even when `ApplySkin` found no rig or no equal mask, so listeners can't take it as
    // proof of a visible change.
    EventSkinChanged.Invoke();
}

void CreatureSkin::AddEntities() {
    for (const Platform::Ref<CreatureEquipment>& piece : equipment) {
        if (CreatureEquipment* p = piece.Get()) {
            if (auto* entity = p->GetComponent<Kelmont::KelEntity>()) {
                Kelmont::KelEngine::AddEntity(*entity);
            }
        }
    }
}

void CreatureSkin::DisableBody(bool aValue) {
    for (const Platform::Ref<CreatureEquipment>& piece : equipment) {
        if (CreatureEquipment* p = piece.Get()) {
            p->DisableBody(aValue);
        }
    }
}

void CreatureSkin::OnStart() {
    SelectVariety();
    UpdateVisual();
    // Drops the handlers of an earlier start, or a second start would dress the rig twice for each
    // kill.
    Unsubscribe();
    for (const Platform::Ref<CreatureEquipment>& piece : equipment) {
        if (CreatureEquipment* p = piece.Get()) {
            // The handler holds `this`, so it must be removed before this component goes. The
            // killed piece leaves the skin only if `IsAlive` is already false when its event is
            // raised.
            _subscriptions.emplace_back(piece, p->EventKilled.Add([this] { UpdateVisual(); }));
        }
    }
}

void CreatureSkin::Unsubscribe() {
    for (auto& [piece, handler] : _subscriptions) {
        if (CreatureEquipment* p = piece.Get()) {
            p->EventKilled.Remove(handler);
        }
    }
    _subscriptions.clear();
}

void CreatureSkin::OnDestroyed() { Unsubscribe(); }

void CreatureSkin::Describe(Platform::TypeBuilder<CreatureSkin>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("skeletonAnimation", &CreatureSkin::skeletonAnimation).Serialized();
    aType.Field("skins", &CreatureSkin::skins).Serialized();
    aType.Field("equipment", &CreatureSkin::equipment).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureSkin)
