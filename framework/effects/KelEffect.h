#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelEmitter.h"
#include "framework/effects/KelEmitterPreset.h"
#include "framework/pools/KelPoolable.h"
#include "framework/utils/KelSorter.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

class KelEntity;
class KelParticle;

/// A pooled sprite-particle effect: the pooled component of an effect template (beside its
/// `KelEntity`). It owns one emitter per emitter preset, counts its own clock on frame time,
/// emits the emitters' batches from the particle pools and orders their draw. It starts when
/// taken from its pool (with `isAutoPlay`) and, with `isAutoReturnToPool`, goes back when it
/// completes. Ticked by `KelEffectSystem` only.
class KelEffect : public KelPoolable {
public:
    enum class State : int32_t { Idle = 0, Playing = 1, Waiting = 2, Completed = 3 };
    using EventEmitterDelegate = KelEvent<KelEffect*>;

    float startDelay = 0.0f;                                 // seconds after Play before emitting
    float lifeTime = 0.0f;                                   // seconds a non-looping effect plays
    bool isLooping = true;                                   // never completes by itself
    bool isAutoPlay = true;                                  // plays when taken from its pool
    bool isAutoReturnToPool = false;                         // leaves the engine and returns to its pool on completion
    bool isAutoRepeat = false;                               // a completed effect plays again on its next tick
    std::vector<std::shared_ptr<KelEmitterPreset>> emitters; // {"asset": "Data/Effects/…"}; one emitter each

    EventEmitterDelegate EventPlay;
    EventEmitterDelegate EventStop;
    EventEmitterDelegate EventComplete;

    [[nodiscard]] float TotalDuration() const { return lifeTime; }
    /// Seconds played since the last reset.
    [[nodiscard]] float Duration() const { return _duration; }
    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] bool IsPlaying() const { return _state == State::Playing || _state == State::Waiting; }
    [[nodiscard]] bool IsCompleted() const { return _state == State::Completed; }
    [[nodiscard]] Platform::Vec3 Position() const;
    KelEffect& SetPosition(const Platform::Vec3& aPosition);
    /// Degrees about z, 0 to 360.
    [[nodiscard]] float Angle() const;
    KelEffect& SetAngle(float aDegrees);
    /// The emitters, parallel to `emitters` (made at wake).
    [[nodiscard]] const std::vector<std::unique_ptr<KelEmitter>>& Emitters() const { return _emitters; }
    /// Emitted particles registered for draw ordering; empty slots are free for reuse.
    [[nodiscard]] const std::vector<Platform::Ref<KelParticle>>& Particles() const { return _particles; }

    void Play();
    void Stop();
    void Complete();
    void Reset();
    /// The per-frame tick: aDeltaTime of frame time (scaled already) at global time scale aTimeScale.
    void Process(float aDeltaTime, float aTimeScale);

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<KelEffect>& aType);

private:
    void Emit(KelEmitter& aEmitter);
    void Register(KelParticle& aParticle);
    void Order(KelEmitter& aEmitter);
    void TakenHandler();
    void CompleteHandler();

    Platform::Ref<KelEntity> _entity;
    std::vector<Platform::Ref<KelParticle>> _particles;
    KelSorter<KelParticle*> _sorter;
    float _duration = 0.0f;
    float _startDelay = 0.0f;
    State _state = State::Idle;
    std::vector<std::unique_ptr<KelEmitter>> _emitters;
    KelEvent<>::HandlerId _takenId = 0;
    bool _isAwake = false;
};

} // namespace Kelmont
