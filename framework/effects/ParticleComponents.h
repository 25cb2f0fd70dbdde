#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/effects/IParticle.h"
#include "framework/effects/KelEmitterPreset.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Body2DComponent;
class Collider2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace Platform

namespace Kelmont {

class KelActor;

/// What every particle component shares: the preset, the activity flag and the particle.
class KelParticleComponent : public IComponent {
public:
    void Initialize(IParticle& aParticle) override { _particle = &aParticle; }
    void Reset(KelEmitter& /*aEmitter*/) override {}
    void Update(float /*aDeltaTime*/, float /*aTimeScale*/) override {}
    void Destroy() override { _particle = nullptr; }
    [[nodiscard]] const std::shared_ptr<KelEmitterPreset>& Preset() const override { return _preset; }
    void SetPreset(std::shared_ptr<KelEmitterPreset> aPreset) override { _preset = std::move(aPreset); }
    [[nodiscard]] bool IsActive() const override { return _isActive; }
    void SetIsActive(bool aActive) { _isActive = aActive; }

protected:
    /// False, with one warning per template and component, when a present section's part is missing.
    bool HasPart(bool aPresent, const char* aComponent, const char* aPart) const;
    /// The particle's age over its life (0 while it has no life).
    [[nodiscard]] float LifeFraction() const;
    /// The particle's angle and world position.
    [[nodiscard]] float ParticleAngle() const;
    void SetParticleAngle(float aDegrees) const;
    [[nodiscard]] Platform::Transform* ParticleTransform() const;
    /// The emitting effect's angle (0 without one).
    [[nodiscard]] float EffectAngle() const;

    IParticle* _particle = nullptr; // the particle that owns the component; null on an emitter's instance
    std::shared_ptr<KelEmitterPreset> _preset;
    bool _isActive = false;
};

/// A component configured by one section of the preset.
template <auto TSection>
class KelSectionComponent : public KelParticleComponent {
public:
    [[nodiscard]] bool IsExists() const override { return _preset != nullptr && ((*_preset).*TSection).isExists; }

protected:
    [[nodiscard]] const auto& Section() const { return (*_preset).*TSection; }
};

/// Timed bursts of particles (runs on the emitter). A started sequence runs to its end across resets.
class BurstComponent : public KelSectionComponent<&KelEmitterPreset::burst>, public IEmission {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] bool NewParticleIsReady() override;
    [[nodiscard]] int Count() override { return _count; }
    [[nodiscard]] bool IsActive() const override { return _isActive; }
    /// Off also forgets that the sequence started.
    void SetIsActive(bool aActive) {
        _isActive = aActive;
        if (!aActive)
            _isResetted = false;
    }

private:
    KelEmitterPreset::Burst _burst;
    int32_t _currentIndex = 0;
    int32_t _count = 0;
    float _delay = 0.0f;
    bool _isResetted = false;
};

/// Continuous emission (runs on the emitter); never turns itself off.
class EmissionComponent : public KelSectionComponent<&KelEmitterPreset::emission>, public IEmission {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] bool NewParticleIsReady() override;
    [[nodiscard]] int Count() override;
    [[nodiscard]] bool IsActive() const override { return _isActive; }

private:
    float _spawnInterval = 0.0f;
    KelEmitterPreset::Emission _emission;
};

/// Picks each particle's pool among the templates, in turn or at random (runs on the emitter).
class SourceComponent : public KelSectionComponent<&KelEmitterPreset::source>, public ISource {
public:
    void Reset(KelEmitter& aEmitter) override;
    [[nodiscard]] KelPoolContainer* PoolContainer() override;

private:
    int32_t _prevIndex = -1;
};

/// Places (and turns) the particle at birth.
class PositionComponent : public KelSectionComponent<&KelEmitterPreset::position> {
public:
    void Reset(KelEmitter& aEmitter) override;
    /// The signed span from aLower to aUpper in degrees, in (-180, 180]; a full circle gives 0.
    [[nodiscard]] static float Span(float aLower, float aUpper);
};

/// Draws the particle's life and kills it when the life has run down (frame time x time scale).
class LifeTimeComponent : public KelSectionComponent<&KelEmitterPreset::lifeTime> {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    float _duration = 0.0f;
};

/// Flips the sprite at birth; its section also drives the draw ordering.
class ImageComponent : public KelSectionComponent<&KelEmitterPreset::image> {
public:
    void Reset(KelEmitter& aEmitter) override;

private:
    Platform::Ref<Platform::SpriteRenderer> _sprite;
};

/// Sets up and starts the particle's sprite-frame animation.
class ActorComponent : public KelSectionComponent<&KelEmitterPreset::actor> {
public:
    void Reset(KelEmitter& aEmitter) override;

private:
    Platform::Ref<KelActor> _actor;
};

/// Start colour, or colour over life from a gradient.
class ColourComponent : public KelSectionComponent<&KelEmitterPreset::colour> {
public:
    void Initialize(IParticle& aParticle) override;
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    Platform::Ref<Platform::SpriteRenderer> _sprite;
    Platform::Ref<Platform::SpriteRenderer> _childSprite;
    Platform::Ref<Platform::SpriteRenderer> _targetSprite;
    bool _isGradientColor = false;
    float _delta = 0.0f;
};

/// Start scale, or scale over life along two curves.
class ScaleComponent : public KelSectionComponent<&KelEmitterPreset::scale> {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    void Apply(float aX, float aY) const;

    Platform::Vec2 _startScale;
    Platform::Vec2 _endScale;
    float _delta = 0.0f;
    float _dx = 0.0f;
    float _dy = 0.0f;
    bool _proportional = false;
};

/// Start angle, spin, or angle over life.
class RotationComponent : public KelSectionComponent<&KelEmitterPreset::rotation> {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float AngularSpeed() const { return _angularSpeed; }

private:
    float _startAngle = 0.0f;
    float _endAngle = 0.0f;
    float _angularSpeed = 0.0f;
    bool _enableRotation = false;
    bool _animateAngle = false;
    float _accel = 0.0f;
    float _drag = 1.0f;
};

/// Kinematic motion along the particle's angle, or ballistic under a gravity of its own.
class MovementComponent : public KelSectionComponent<&KelEmitterPreset::movement> {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float Speed() const { return _speed; }
    [[nodiscard]] Platform::Vec2 Velocity() const { return _velocity; }

private:
    Platform::Vec3 _position;
    float _speed = 0.0f;
    float _startSpeed = 0.0f;
    float _endSpeed = 0.0f;
    Platform::Vec2 _velocity;
    float _angle = 0.0f; // radians
    float _delta = 0.0f;
};

/// Rigid-body settings at birth; with age loss, each contact ages the particle.
class PhysicSettingsComponent : public KelSectionComponent<&KelEmitterPreset::physicSettings> {
public:
    void Initialize(IParticle& aParticle) override;
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    Platform::Ref<Platform::Body2DComponent> _body;
};

/// One impulse (and torque) at birth; optionally turns the body along its velocity.
class PhysicImpulseComponent : public KelSectionComponent<&KelEmitterPreset::physicImpulse> {
public:
    void Initialize(IParticle& aParticle) override;
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    Platform::Ref<Platform::Body2DComponent> _body;
    Platform::Transform* _childTransform = nullptr;
    bool _hasChild = false;
};

/// One radial push of the bodies around the particle, in its first frame.
class PhysicExplosionComponent : public KelSectionComponent<&KelEmitterPreset::physicExplosion> {
public:
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;
    /// The fall-off divisor of a body aDistance units away.
    [[nodiscard]] static float Divisor(float aDistance, const KelEmitterPreset::PhysicExplosion& aExplosion);

private:
    std::array<Platform::Collider2D*, 64> _hits{};
    int _hitCount = 0;
    KelEmitterPreset::PhysicExplosion _explosion;
};

/// Sets up the particle's trail and animates its time over life.
class TrailComponent : public KelSectionComponent<&KelEmitterPreset::trail> {
public:
    void Initialize(IParticle& aParticle) override;
    void Reset(KelEmitter& aEmitter) override;
    void Update(float aDeltaTime, float aTimeScale) override;

private:
    Platform::Ref<Platform::TrailRenderer> _trail;
    float _startTime = 0.0f;
    float _delta = 0.0f;
    bool _needToInit = false;
};

} // namespace Kelmont
