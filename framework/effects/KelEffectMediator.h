#pragma once
#include <array>
#include <string>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelEffectSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/physics/PhysicsTypes.h"

namespace Platform {
class Transform;
}

namespace Kelmont {

class KelEffect;

/// Drives one playing effect of an effect spawner's entry: takes it from the effect pools, gives
/// it the entry's offset, angle, delay and life, keeps it on the owner each frame when asked, and
/// frees itself when the effect completes or goes back to its pool. The effect belongs to its
/// pool; the mediator only holds it while playing. Made and owned by `KelEffectSpawner`.
class KelEffectMediator {
public:
    /// aSettings is copied; aOwnerTransform is held weakly.
    KelEffectMediator(std::string aName, Platform::Transform& aOwnerTransform, const KelEffectSettings& aSettings);
    ~KelEffectMediator();
    KelEffectMediator(const KelEffectMediator&) = delete; // the effect's events point back here
    KelEffectMediator& operator=(const KelEffectMediator&) = delete;

    void Reset();
    /// Takes a new effect and plays it. Without a template or a pooled copy it stays idle.
    void Play();
    /// Completes a playing effect (a waiting one plays out alone) and lets go of it.
    void Stop();
    /// Follows the owner with the effect's position and angle, as the entry asks.
    void Process(float aDeltaTime);
    /// A contact of the owner: plays a matching Physic entry, or stops a disable-on-impact one.
    void HandleContact(const Platform::Collision2D& aCollision);

    [[nodiscard]] const Platform::Vec2& Offset() const { return _positionOffset; }
    /// Stores the offset; while playing also moves the effect to the owner plus the offset, z 0.
    void SetOffset(const Platform::Vec2& aOffset);
    [[nodiscard]] float Angle() const { return _angle; }
    /// Stores the angle (degrees); while playing also turns the effect to it, without the owner's.
    void SetAngle(float aDegrees);
    [[nodiscard]] const Platform::Vec2& Position() const { return _position; }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const KelEffectSettings& Settings() const { return _settings; }
    /// The effect being played; none while idle.
    [[nodiscard]] KelEffect* Effect() const { return _effect.Get(); }

private:
    void Release();
    /// Moves a playing effect to the owner's x and y plus aOffset, z 0.
    void PlaceOnOwner(const Platform::Vec2& aOffset);
    [[nodiscard]] float OwnerAngle() const;

    KelEffectSettings _settings;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<KelEffect> _effect;
    Platform::Vec2 _positionOffset;
    Platform::Vec2 _position;
    Platform::Vec2 _zeroPivot;
    Platform::Vec2 _offset;
    float _angle = 0.0f;
    std::string _name;
    bool _isPlaying = false;
    bool _isCollided = false;
    std::array<Platform::ContactPoint2D, 1> _contacts{};
    KelEvent<>::HandlerId _completeId = 0;
    KelEvent<>::HandlerId _returnedId = 0;
};

} // namespace Kelmont
