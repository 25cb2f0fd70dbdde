/*
 * Controls one piece of a ragdoll: its transparency, skin, effects and physics body. The methods
 * work on component references that Cache collects once, whichever comes first, waking or first
 * use. Switching the fragment off stops its effects, and a breaking joint can start effects on the
 * fragments listed for it.
 */
#include "game/creatures/RagdollFragment.h"

#include "framework/effects/KelEffectSpawner.h"
#include "framework/log/K.h"
#include "game/core/sound/EffectPreset.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void RagdollFragment::Cache() {
    // A pooled ragdoll sleeps until it is spawned, yet its owner may dress it before: the
    // references are taken on first use as well as at wake.
    if (_isCached)
        return;
    // Set before the lookups and not reset here, so a component that is missing now is not
    // searched for again, and one added later goes unnoticed.
    _isCached = true;
    // An assigned sprite takes precedence over the renderer on the fragment's own object.
    _spriteRenderer = sprite.Get() != nullptr ? sprite.Get() : GetComponent<Platform::SpriteRenderer>();
    _effectSpawner = GetComponent<Kelmont::KelEffectSpawner>();
    _hasEffectSpawner = _effectSpawner.Get() != nullptr;
    _effectPreset = GetComponent<EffectPreset>();
    _body = GetComponent<Platform::Body2DComponent>();
}

void RagdollFragment::OnWake() { Cache(); }

void RagdollFragment::OnSwitchOff() { StopAllEffects(); }

// The cast lets a const getter fill the cache, which relies on the fragment not being a const
// object. Returns null without a body component.
Platform::Body2D* RagdollFragment::Body() const {
    const_cast<RagdollFragment*>(this)->Cache();
    Platform::Body2DComponent* body = _body.Get();
    return body != nullptr ? &body->Body() : nullptr;
}

// Without a renderer the result is 0, the same as for a fully transparent sprite.
float RagdollFragment::Alpha() const {
    const_cast<RagdollFragment*>(this)->Cache();
    const Platform::SpriteRenderer* renderer = _spriteRenderer.Get();
    return renderer != nullptr ? renderer->color.a : 0.0f;
}

RagdollFragment& RagdollFragment::SetAlpha(float aAlpha) {
    Cache();
    if (Platform::SpriteRenderer* renderer = _spriteRenderer.Get()) {
        // Changes a copy and hands it over through SetColor, so red, green and blue stay as they
        // are.
        Platform::Color color = renderer->color;
        color.a = aAlpha;
        renderer->SetColor(color);
    }
    return *this;
}

void RagdollFragment::PlayEffect(std::string_view aEffectName) {
    Cache();
    Kelmont::KelEffectSpawner* spawner = _effectSpawner.Get();
    // The flag tells whether a spawner was found when caching; the pointer can still be null later
    // if that spawner has been destroyed.
    if (!_hasEffectSpawner || spawner == nullptr) {
        Kelmont::K::Warning("Fragment `" + GetName() + "` don't have a KelParticleEffect!", "RagdollFragment", this);
        return;
    }
    spawner->Play(aEffectName);
}

// Does not need to fill the cache: until that has happened, PlayEffect cannot have started
// anything here.
void RagdollFragment::StopAllEffects() {
    if (Kelmont::KelEffectSpawner* spawner = _effectSpawner.Get())
        spawner->StopAll();
}

// Skins are compared for equality, and the first match ends the search. Without a match the sprite
// and the kill effect stay unchanged; a match without a killEffect changes the sprite alone.
RagdollFragment& RagdollFragment::SetSkin(RagdollSkinMask aSkin) {
    Cache();
    for (const SkinItem& item : skins) {
        if (item.skin != aSkin)
            continue;
        if (Platform::SpriteRenderer* renderer = _spriteRenderer.Get())
            renderer->SetSprite(item.sprite);
        if (item.killEffect != nullptr) {
            if (EffectPreset* preset = _effectPreset.Get())
                preset->ReplaceEffect(EffectId::Kill, item.killEffect);
        }
        break;
    }
    return *this;
}

// Plays each listed effect on the fragment named beside it, which may be a different one from
// this. Entries whose fragment is gone are skipped, and which joint broke makes no difference.
void RagdollFragment::OnJointBreak2D(Platform::Joint2D& /*aJoint*/) {
    if (!effectOnJointBreak)
        return;
    for (const EffectItem& item : effects) {
        if (RagdollFragment* fragment = item.fragment.Get())
            fragment->PlayEffect(item.effectName);
    }
}

void RagdollFragment::SkinItem::Describe(Platform::TypeBuilder<SkinItem>& aType) {
    aType.Name("RagdollFragment.SkinItem");
    aType.Field("skin", &SkinItem::skin).Serialized();
    aType.Field("killEffect", &SkinItem::killEffect).Serialized();
    aType.Field("sprite", &SkinItem::sprite).Serialized();
}

void RagdollFragment::EffectItem::Describe(Platform::TypeBuilder<EffectItem>& aType) {
    aType.Name("RagdollFragment.EffectItem");
    aType.Field("fragment", &EffectItem::fragment).Serialized();
    aType.Field("effectName", &EffectItem::effectName).Serialized();
}

// Covers the configured fields only; the references that Cache finds are left out and looked up at
// run time.
void RagdollFragment::Describe(Platform::TypeBuilder<RagdollFragment>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("sprite", &RagdollFragment::sprite).Serialized();
    aType.Field("enableSkin", &RagdollFragment::enableSkin).Serialized();
    aType.Field("part", &RagdollFragment::part).Serialized();
    aType.Field("skins", &RagdollFragment::skins).Serialized();
    aType.Field("effectOnJointBreak", &RagdollFragment::effectOnJointBreak).Serialized();
    aType.Field("effects", &RagdollFragment::effects).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::RagdollFragment)
