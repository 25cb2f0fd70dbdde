/*
 * Gathers the fragments, effect spawners and entities under a ragdoll's root once, then lets
 * spawning, skinning, pushing and fading work on those stored lists. Control runs from waking and
 * Spawn through Disable to Deactivate, either directly or by way of the fade that OnFrame
 * advances. DisablePart and DropAssignedThing use the configured `fragments` entries instead,
 * matched by FindItem against the current skin, so the skin of the whole ragdoll has to be set
 * before either is called.
 */
#include "game/creatures/RagdollObject.h"

#include <algorithm>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ThingPreset.h"
#include "game/creatures/RagdollDrop.h"
#include "game/creatures/RagdollFragment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

// The index moves on even when the root has no sorting group, so such a ragdoll still uses up a
// number.
void RagdollObject::OnWake() {
    _alpha = 1.0f;
    Collect();
    if (Platform::SortingGroup* group = _sortingGroup.Get())
        group->SetSortingOrder(DisplayIndex);
    ++DisplayIndex;
}

// The body runs once per object, so children added afterwards are not picked up. Spawn, Disable,
// both SetSkin forms, AddForce and PlayEffects call this first, which lets them work even before
// OnWake has run.
void RagdollObject::Collect() {
    if (_isCollected)
        return;
    _isCollected = true;
    _entity = GetComponent<Kelmont::KelEntity>();
    _sortingGroup = GetComponent<Platform::SortingGroup>();
    _fragments.clear();
    _effects.clear();
    _entities.clear();
    for (const auto& child : GetSceneObject().Children()) {
        auto* fragment = child->GetComponent<RagdollFragment>();
        // Skipping the child here also leaves its effect spawner and entity unlisted, so
        // PlayEffects and Spawn pass them by.
        if (fragment == nullptr) {
            Kelmont::K::Warning("The ragdoll `" + GetName() + "` has a child `" + child->GetName() +
                                    "` without a RagdollFragment; it is left out of the ragdoll",
                                "RagdollObject", this);
            continue;
        }
        // These are raw pointers, unlike the refs kept for spawners and entities, and the loops
        // use them without a null check: a fragment must live as long as its ragdoll.
        _fragments.push_back(fragment);
        // The first child marked Body wins; later ones are still listed but do not replace it.
        if (fragment->part == RagdollPart::Body && _body.Get() == nullptr)
            _body = fragment;
        if (auto* spawner = child->GetComponent<Kelmont::KelEffectSpawner>())
            _effects.emplace_back(spawner);
        if (addChildEntities) {
            if (auto* entity = child->GetComponent<Kelmont::KelEntity>())
                _entities.emplace_back(entity);
        }
    }
}

Platform::Body2D* RagdollObject::Body() const {
    const RagdollFragment* body = _body.Get();
    return body != nullptr ? body->Body() : nullptr;
}

// Each call draws a new lifetime, between 4 and 6 with the default bounds, and adds the root's
// entity to the engine before those of the children.
RagdollObject& RagdollObject::Spawn() {
    Collect();
    IsDisabled = false;
    LifeTime = Kelmont::KelRandom::Range(lowerLifeTime, upperLifeTime);
    if (Kelmont::KelEntity* entity = _entity.Get())
        Kelmont::KelEngine::AddEntity(*entity);
    if (addChildEntities) {
        for (const auto& ref : _entities) {
            if (Kelmont::KelEntity* entity = ref.Get())
                Kelmont::KelEngine::AddEntity(*entity);
        }
    }
    if (Platform::ParticleSystem* particles = effect.Get())
        particles->Play();
    return *this;
}

// Effects stop on both paths. The animated path only arms the fade: the object stays active and
// its child entities stay in the engine until OnFrame reaches the end and calls Deactivate.
void RagdollObject::Disable(bool aAnimate) {
    Collect();
    IsDisabled = true;
    for (RagdollFragment* fragment : _fragments)
        fragment->StopAllEffects();
    if (Platform::ParticleSystem* particles = effect.Get())
        particles->Stop();
    if (!aAnimate) {
        Deactivate();
        return;
    }
    _isHideAnimation = true;
    _animationProgress = 0.0f;
}

void RagdollObject::Deactivate() {
    _isHideAnimation = false;
    if (addChildEntities) {
        for (const auto& ref : _entities) {
            Kelmont::KelEntity* entity = ref.Get();
            // Entities that are not in the engine, for instance because Spawn was never called,
            // are passed over.
            if (entity != nullptr && entity->IsAddedToEngine())
                Kelmont::KelEngine::RemoveEntity(*entity);
        }
    }
    GetSceneObject().SetActive(false);
}

void RagdollObject::OnFrame() {
    if (!_isHideAnimation)
        return;
    _animationProgress += Platform::Time::DeltaTime();
    // The cap at 1 keeps a long last frame from pushing alpha below zero: 0.25 s into the fade
    // gives 0.75, and 1.2 s gives 0 instead of -0.2.
    SetAlpha(1.0f - std::min(_animationProgress / kFadeSeconds, 1.0f));
    if (_animationProgress >= kFadeSeconds)
        Deactivate();
}

// Before Collect has run the list is empty, and only the stored value changes.
RagdollObject& RagdollObject::SetAlpha(float aAlpha) {
    _alpha = aAlpha;
    for (RagdollFragment* fragment : _fragments)
        fragment->SetAlpha(aAlpha);
    return *this;
}

// Skins are compared for equality, not by bits: with a current skin of Green and Helmet (1 | 8 =
// 9), an entry for Helmet alone (8) does not match. Entries whose fragment is gone are skipped,
// which is why the callers can dereference the fragment without testing it again.
const RagdollObject::RagdollItem* RagdollObject::FindItem(RagdollPart aPart) const {
    for (const RagdollItem& item : fragments) {
        const RagdollFragment* fragment = item.fragment.Get();
        if (fragment != nullptr && fragment->part == aPart && item.skin == _currentSkin)
            return &item;
    }
    return nullptr;
}

RagdollObject& RagdollObject::DisablePart(RagdollPart aPart, bool aPlayEffects) {
    const RagdollItem* item = FindItem(aPart);
    if (item == nullptr)
        return *this;
    item->fragment.Get()->GetSceneObject().SetActive(false);
    if (aPlayEffects) {
        for (const EffectItem& call : item->callFragments) {
            if (RagdollFragment* fragment = call.callFragment.Get())
                fragment->PlayEffect(call.effectName);
        }
    }
    return *this;
}

RagdollObject& RagdollObject::DropAssignedThing(RagdollPart aPart) {
    const RagdollItem* item = FindItem(aPart);
    if (item == nullptr || !item->isCanDrop)
        return *this;
    const float roll = Kelmont::KelRandom::Range(0.0f, 1.0f);
    // A roll equal to the chance still drops: with a chance of 0.25, a roll of 0.25 goes on, while
    // 0.3 ends the call with the part still showing.
    if (roll > item->dropChance)
        return *this;
    RagdollFragment& fragment = *item->fragment.Get();
    // Hidden before the thing and the dropper are checked, so the part disappears even when
    // nothing can be thrown out.
    fragment.GetSceneObject().SetActive(false);
    if (item->dropThing == nullptr) {
        Kelmont::K::Warning("The ragdoll `" + GetName() + "` drops its part `" + fragment.GetName() + "` without a thing", "RagdollObject",
                            this);
        return *this;
    }
    Dropper* dropper = RagdollDrop::TakeDropper(fragment.GetTransform().Position());
    if (dropper == nullptr)
        return *this;
    Inventory& things = RagdollDrop::ClearedInventory(*dropper);
    things.Give(item->dropThing, 1, 1.0f);
    RagdollDrop::Release(*dropper);
    return *this;
}

RagdollObject& RagdollObject::SetSkin(RagdollSkinMask aSkin) {
    Collect();
    // Remembered for FindItem even when no fragment has skins enabled.
    _currentSkin = aSkin;
    for (RagdollFragment* fragment : _fragments) {
        if (fragment->enableSkin)
            fragment->SetSkin(aSkin);
    }
    return *this;
}

RagdollObject& RagdollObject::SetSkin(RagdollPart aPart, RagdollSkinMask aSkin) {
    Collect();
    for (RagdollFragment* fragment : _fragments) {
        // Only the first matching fragment is changed, and `_currentSkin` stays as it was, so
        // later hides and drops still look up the skin of the whole ragdoll.
        if (fragment->enableSkin && fragment->part == aPart) {
            fragment->SetSkin(aSkin);
            break;
        }
    }
    return *this;
}

void RagdollObject::AddForce(const Platform::Vec2& aForce) {
    Collect();
    for (RagdollFragment* fragment : _fragments) {
        Platform::Body2D* body = fragment->Body();
        if (body == nullptr)
            continue;
        const Platform::Vec3 at = fragment->GetTransform().Position();
        // Scaling by mass gives light and heavy fragments the same acceleration: a force of (2, 0)
        // becomes (6, 0) on a body of mass 3 and (1, 0) on one of mass 0.5.
        body->AddForceAtPosition(aForce * body->Mass(), {at.x, at.y});
    }
}

RagdollObject& RagdollObject::PlayEffects() {
    Collect();
    for (const auto& ref : _effects) {
        if (Kelmont::KelEffectSpawner* spawner = ref.Get())
            spawner->AutoPlay();
    }
    return *this;
}

void RagdollObject::EffectItem::Describe(Platform::TypeBuilder<EffectItem>& aType) {
    aType.Name("RagdollObject.EffectItem");
    aType.Field("callFragment", &EffectItem::callFragment).Serialized();
    aType.Field("effectName", &EffectItem::effectName).Serialized();
}

void RagdollObject::RagdollItem::Describe(Platform::TypeBuilder<RagdollItem>& aType) {
    aType.Name("RagdollObject.RagdollItem");
    aType.Field("fragment", &RagdollItem::fragment).Serialized();
    aType.Field("callFragments", &RagdollItem::callFragments).Serialized();
    aType.Field("skin", &RagdollItem::skin).Serialized();
    aType.Field("isCanDrop", &RagdollItem::isCanDrop).Serialized();
    aType.Field("dropChance", &RagdollItem::dropChance).Serialized();
    aType.Field("dropThing", &RagdollItem::dropThing).Serialized();
}

// The lifetime, the disabled flag and the collected lists are not registered, since Spawn, Disable
// and Collect set them at run time.
void RagdollObject::Describe(Platform::TypeBuilder<RagdollObject>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("effect", &RagdollObject::effect).Serialized();
    aType.Field("autoHide", &RagdollObject::autoHide).Serialized();
    aType.Field("lowerLifeTime", &RagdollObject::lowerLifeTime).Serialized();
    aType.Field("upperLifeTime", &RagdollObject::upperLifeTime).Serialized();
    aType.Field("addChildEntities", &RagdollObject::addChildEntities).Serialized();
    aType.Field("fragments", &RagdollObject::fragments).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::RagdollObject)
