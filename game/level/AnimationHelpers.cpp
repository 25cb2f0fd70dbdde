/*
 * Turns a tween's factor into an angle, colour or scale on its target, and moves two simpler
 * components by speed times frame time. StateAnimation calls the Apply overrides from Play, with
 * the curve's value at 0, and then from each Advance. They keep no state, and a missing target is
 * skipped while its entry's time runs on. Spin and drift build on the transform's current value
 * instead, so they have no end.
 */
#include "game/level/AnimationHelpers.h"

#include "framework/utils/KelAngle.h"
#include "platform/core/Quat.h"

namespace Vexmire {

void AngleAnimation::Apply(AngleAnimationItem& aItem, float aFactor) {
    // From 350 to 10 degrees the turn passes through 0, not back through 180.
    if (auto* target = aItem.target.Get())
        target->SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, Kelmont::KelAngle::LerpDeg(aItem.from, aItem.to, aFactor)));
}

void AngleAnimation::Describe(Platform::TypeBuilder<AngleAnimation>& aType) {
    aType.Name("AngleAnimation");
    DescribeBase(aType);
}

void ColorAnimation::Apply(ColorAnimationItem& aItem, float aFactor) {
    if (auto* target = aItem.target.Get())
        target->SetColor(aItem.from * (1.0f - aFactor) + aItem.to * aFactor);
}

void ColorAnimation::Describe(Platform::TypeBuilder<ColorAnimation>& aType) {
    aType.Name("ColorAnimation");
    DescribeBase(aType);
}

void ScaleAnimation::Apply(ScaleAnimationItem& aItem, float aFactor) {
    if (auto* target = aItem.target.Get()) {
        // A curve may overshoot: from 1 to 2 with a factor of 1.25 gives -0.25 + 2.5 = 2.25.
        const float x = aItem.from.x * (1.0f - aFactor) + aItem.to.x * aFactor;
        const float y = aItem.from.y * (1.0f - aFactor) + aItem.to.y * aFactor;
        target->GetTransform().SetLocalScale({x, y, 0.0f});
    }
}

void ScaleAnimation::Describe(Platform::TypeBuilder<ScaleAnimation>& aType) {
    aType.Name("ScaleAnimation");
    DescribeBase(aType);
}

void RotationItem::Describe(Platform::TypeBuilder<RotationItem>& aType) {
    aType.Field("target", &RotationItem::target).Serialized();
    aType.Field("speed", &RotationItem::speed).Serialized();
}

void RotationAnimation::Advance(float aDeltaTime) {
    if (!_isAnimate)
        return;
    for (const RotationItem& item : animations) {
        if (auto* target = item.target.Get()) {
            // The angle is read back each step, so a rotation set elsewhere is carried on from; at
            // 90 degrees per second, 0.02 s adds 1.8.
            const float z = target->EulerAngles().z;
            target->SetRotation(Platform::Quat::Euler(0.0f, 0.0f, z + item.speed * aDeltaTime));
        }
    }
}

void RotationAnimation::Describe(Platform::TypeBuilder<RotationAnimation>& aType) {
    aType.Base<Platform::SceneComponent>().Name("RotationAnimation");
    aType.Field("animations", &RotationAnimation::animations).Serialized();
}

} // namespace Vexmire

// At 3 units per second, a frame of 0.02 s moves the object 0.06 units.
void Movement::OnFrame() { GetTransform().Translate(movementVector * Platform::Time::DeltaTime()); }

void Movement::Describe(Platform::TypeBuilder<Movement>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Movement");
    aType.Field("movementVector", &Movement::movementVector).Serialized();
}

PLATFORM_REGISTER_TYPE(Vexmire::AngleAnimation)
PLATFORM_REGISTER_TYPE(Vexmire::ColorAnimation)
PLATFORM_REGISTER_TYPE(Vexmire::ScaleAnimation)
PLATFORM_REGISTER_TYPE(Vexmire::RotationAnimation)
PLATFORM_REGISTER_TYPE(Movement)
