#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/creatures/RagdollPart.h"
#include "game/creatures/RagdollSkinMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2D;
class Body2DComponent;
class Sprite;
class SpriteRenderer;
class Template;
} // namespace Platform

namespace Kelmont {
class KelEffectSpawner;
}

namespace Vexmire {

class EffectPreset;

/// One loose piece of a ragdoll (head, arm, helmet, a plank of a crate): every child of a ragdoll
/// template carries one. It knows its part, the sprite it shows for each skin, and the effects it
/// plays on other fragments when one of its joints breaks.
class RagdollFragment : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    struct SkinItem {
        RagdollSkinMask skin = RagdollSkinMask::None;
        std::shared_ptr<Platform::Template> killEffect; // replaces the fragment's Kill effect, optional
        std::shared_ptr<Platform::Sprite> sprite;
        static void Describe(Platform::TypeBuilder<SkinItem>& aType);
    };
    struct EffectItem {
        Platform::Ref<RagdollFragment> fragment;
        std::string effectName;
        static void Describe(Platform::TypeBuilder<EffectItem>& aType);
    };

    Platform::Ref<Platform::SpriteRenderer> sprite; // the renderer; the own one when unset
    bool enableSkin = false;
    RagdollPart part = RagdollPart::Default;
    std::vector<SkinItem> skins;
    bool effectOnJointBreak = false;
    std::vector<EffectItem> effects;

    /// The fragment's rigid body; none without one.
    [[nodiscard]] Platform::Body2D* Body() const;
    [[nodiscard]] float Alpha() const;
    /// The alpha of the renderer's colour.
    RagdollFragment& SetAlpha(float aAlpha);
    /// Plays the named effect of the fragment's spawner; warns without a spawner.
    void PlayEffect(std::string_view aEffectName);
    void StopAllEffects();
    /// Shows the sprite of the first skin item of exactly that skin (nothing without one) and, when
    /// the item has a kill effect, makes it the Kill effect of the fragment's effect table.
    RagdollFragment& SetSkin(RagdollSkinMask aSkin);
    [[nodiscard]] Platform::SpriteRenderer* Renderer() const { return _spriteRenderer.Get(); }

    void OnWake() override;
    void OnSwitchOff() override;
    void OnJointBreak2D(Platform::Joint2D& aJoint) override;

    static void Describe(Platform::TypeBuilder<RagdollFragment>& aType);

private:
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    Platform::Ref<Kelmont::KelEffectSpawner> _effectSpawner;
    Platform::Ref<EffectPreset> _effectPreset;
    bool _hasEffectSpawner = false;
    Platform::Ref<Platform::Body2DComponent> _body;
    bool _isCached = false;
    void Cache();
};

} // namespace Vexmire
