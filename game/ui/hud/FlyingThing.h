#pragma once
#include <functional>
#include <memory>

#include "game/ui/base/UIElement.h"
#include "game/core/data/ChallengeEnums.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Kelmont {
template <class... TArgs>
class DelayedCall;
}

namespace Platform {
class ParticleSystem;
class SpriteWidget;
class TrailRenderer;
} // namespace Platform

namespace Vexmire {

/// What a flying thing is spawned with.
struct FlyingThingData {
    FlyingThingKing kind = FlyingThingKing::None;
    Platform::Vec3 worldPosition;  // where it starts, in the level
    Platform::Vec3 targetPosition; // where it flies to, in the UI root's space
    float spriteAngle = 0.0f;      // degrees: the sprite's first tilt
    float rotation = 0.0f;         // degrees: the first direction of flight
};

/// A small HUD sprite that flies, curving, from a point of the level to a HUD target and there
/// runs its one-shot callback. It may carry a trail and particles. After landing it is free again
/// 0.45 s later (game time), so its trail can fade first. Its template carries a `KelEntity`:
/// while it flies the thing is an engine entity.
class FlyingThing : public UIElement {
public:
    static constexpr float kFreeDelay = 0.45f; // seconds after landing

    // --- designer fields (each optional) ---
    Platform::Ref<Platform::SpriteWidget> sprite;
    Platform::Ref<Platform::TrailRenderer> trail;
    Platform::Ref<Platform::ParticleSystem> particles;

    /// The callback run once, when the thing arrives (or is hidden at the engine's clean-up).
    FlyingThing& OnHide(std::function<void()> aCallback) {
        _callback = std::move(aCallback);
        return *this;
    }
    /// Sprite opaque, trail cleared, particles playing; visible, busy and active.
    void Show();
    /// Not visible; sprite transparent, particles stopped, the callback run and cleared; free and
    /// inactive 0.45 s later.
    void Hide();

    FlyingThingKing Kind = FlyingThingKing::None;
    bool IsVisible = false;
    bool IsFree = true;
    Platform::Vec3 WorldPosition;
    Platform::Vec3 Offset;
    Platform::Vec3 TargetPosition;
    float Rotation = 0.0f; // degrees: the direction of flight
    /// The object's own tilt about the view axis, in degrees.
    [[nodiscard]] float SpriteAngle() const;
    void SetSpriteAngle(float aDegrees);

    ~FlyingThing() override;
    static void Describe(Platform::TypeBuilder<FlyingThing>& aType);

private:
    std::function<void()> _callback;
    std::shared_ptr<Kelmont::DelayedCall<>> _free;
    float _spriteAngle = 0.0f;
};

} // namespace Vexmire
