#pragma once
#include <memory>
#include <string>

namespace Platform {
class SceneObject;
}

namespace Kelmont {

class KelEffect;
class KelEmitter;
class KelEmitterPreset;
class KelPoolContainer;

/// A pooled particle as its components see it.
class IParticle {
public:
    virtual ~IParticle() = default;
    virtual void Activate(KelEffect* aEffect, KelEmitter& aEmitter) = 0;
    virtual void Kill() = 0;
    [[nodiscard]] virtual int EffectID() const = 0;
    virtual void SetEffectID(int aId) = 0;
    [[nodiscard]] virtual float BirthTime() const = 0;
    virtual void SetBirthTime(float aTime) = 0;
    [[nodiscard]] virtual std::string SortingLayer() const = 0;
    virtual void SetSortingLayer(const std::string& aLayer) = 0;
    [[nodiscard]] virtual int SortingOrder() const = 0;
    virtual void SetSortingOrder(int aOrder) = 0;
    [[nodiscard]] virtual Platform::SceneObject& SceneObject() const = 0;
    /// The emitting effect; null once the particle is killed.
    [[nodiscard]] virtual KelEffect* Effect() const = 0;
    [[nodiscard]] virtual float LifeTime() const = 0;
    virtual void SetLifeTime(float aSeconds) = 0;
    [[nodiscard]] virtual float CurrentLifeTime() const = 0;
    virtual void SetCurrentLifeTime(float aSeconds) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool aActive) = 0;
    [[nodiscard]] virtual bool IsHasCollision() const = 0;
    virtual void SetIsHasCollision(bool aHasCollision) = 0;
};

/// One of the fifteen particle component types. Each particle and each emitter holds one
/// instance of every type; a component runs only while its preset section is present.
class IComponent {
public:
    virtual ~IComponent() = default;
    /// Once, when the particle object is made (not on an emitter's instances): caches the parts.
    virtual void Initialize(IParticle& aParticle) = 0;
    /// At each activation of the particle (burst, emission, source: at each emitter reset).
    virtual void Reset(KelEmitter& aEmitter) = 0;
    /// Each frame while present and active; per-frame steps take aDeltaTime x aTimeScale.
    virtual void Update(float aDeltaTime, float aTimeScale) = 0;
    /// Drops the references to the particle and its parts.
    virtual void Destroy() = 0;
    [[nodiscard]] virtual const std::shared_ptr<KelEmitterPreset>& Preset() const = 0;
    virtual void SetPreset(std::shared_ptr<KelEmitterPreset> aPreset) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    /// The component's preset section is present (false without a preset).
    [[nodiscard]] virtual bool IsExists() const = 0;
};

/// An emitter-side component that signals batches.
class IEmission {
public:
    virtual ~IEmission() = default;
    virtual void Reset(KelEmitter& aEmitter) = 0;
    virtual void Update(float aDeltaTime, float aTimeScale) = 0;
    [[nodiscard]] virtual bool NewParticleIsReady() = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    /// The size of the batch signalled last (emission: drawn anew on every read).
    [[nodiscard]] virtual int Count() = 0;
};

/// The emitter-side component that picks each particle's pool.
class ISource {
public:
    virtual ~ISource() = default;
    virtual void Reset(KelEmitter& aEmitter) = 0;
    /// The pool of the next particle; null when the section names no template or its pool is
    /// not loaded.
    [[nodiscard]] virtual KelPoolContainer* PoolContainer() = 0;
};

} // namespace Kelmont
