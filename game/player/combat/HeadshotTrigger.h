#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

class CreatureSkin;
class Health;

/// On a creature's head trigger zone: a bullet entering it becomes a headshot (the bullet damage
/// turns it into a kill), once in the head's life, unless the creature wears a helmet. A head
/// with its own health takes the bullets' damage first and marks the headshot only once that is
/// gone.
class HeadshotTrigger : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    Platform::Ref<Platform::SceneObject> owner;
    Platform::Ref<CreatureSkin> creatureSkin;

    [[nodiscard]] bool IsActivated() const { return _isActivated; }

    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<HeadshotTrigger>& aType);

private:
    Health* _selfHealth = nullptr;
    bool _isHasHealth = false;
    bool _isActivated = false;
};

} // namespace Vexmire
