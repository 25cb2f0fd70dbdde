#pragma once
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

class CreatureSkin;
class EffectPreset;
class Health;
class SoundPreset;

/// On a creature's head collider: a heavy object (a thing whose health is of kind Object) or a
/// collider of `criticalMask` landing on the head kills the creature at once. A helmet stops
/// heavy objects, not critical hits.
class HeadTrigger : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    Platform::Ref<Platform::SceneObject> owner; // the creature
    Platform::Ref<CreatureSkin> creatureSkin;   // the creature's skin; no skin, no helmet
    Platform::LayerMask criticalMask;

    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<HeadTrigger>& aType);

private:
    Health* _health = nullptr;
    EffectPreset* _effects = nullptr;
    SoundPreset* _sounds = nullptr;
};

} // namespace Vexmire
