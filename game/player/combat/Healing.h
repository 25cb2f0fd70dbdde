#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Slow regeneration of the `Health` beside it after a quiet time, run by `HealingSystem`: one
/// heal step of `healPerSec` x `healInterval` once the value has not changed for `healDelay`
/// seconds. The object also needs a `SoundPreset` and an `EffectPreset` (the heal sound and effect).
class Healing : public Platform::SceneComponent {
public:
    float healDelay = 5.0f;    // seconds without a change of health before one heal step, > 0
    float healPerSec = 0.2f;   // heal rate, health per second
    float healInterval = 2.0f; // seconds of healing granted per step

    float LastHealth = -1.0f; // health value last seen
    float HealDelay = 0.0f;   // seconds left before the next step

    static void Describe(Platform::TypeBuilder<Healing>& aType);
};

} // namespace Vexmire
