#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Mat4.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/render/SpriteGeometry.h"

namespace Platform {

/// A value drawn uniformly from [Min, Max] for each particle.
struct ParticleRange {
    float Min = 0;
    float Max = 0;

    static void Describe(TypeBuilder<ParticleRange>& aType);
};

/// How a particle system emits and moves its particles.
struct ParticleSettings {
    float Duration = 5.0f;                   // seconds of one emission cycle
    bool Looping = true;                     // start the cycle again when it ends
    ParticleRange StartLifetime{5.0f, 5.0f}; // seconds
    ParticleRange StartSpeed{5.0f, 5.0f};    // world units per second
    ParticleRange StartSize{1.0f, 1.0f};     // world units
    ParticleRange StartRotation{0, 0};       // degrees
    ParticleRange AngularVelocity{0, 0};     // degrees per second
    Color StartColor = Color::White();
    Color EndColor = Color::White(); // the colour is blended towards it over the lifetime
    float EndSize = 1.0f;            // size multiplier at the end of the lifetime
    float GravityModifier = 0.0f;    // times 9.81 units/s^2 downwards
    float RateOverTime = 10.0f;      // particles per second
    struct Burst {
        float Time = 0; // seconds into the cycle
        int Count = 0;

        static void Describe(TypeBuilder<Burst>& aType);
    };
    std::vector<Burst> Bursts;
    int MaxParticles = 1000;
    float ShapeAngle = 25.0f; // degrees either side of the emitter's up axis
    float ShapeRadius = 0.0f; // particles start within this distance of the emitter
    bool WorldSpace = true;   // particles stay where they were emitted when the emitter moves
    uint32_t Seed = 1;        // same seed, same particles

    // Data files hold the seed as a whole number.
    [[nodiscard]] int64_t GetSeed() const { return Seed; }
    ParticleSettings& SetSeed(int64_t aSeed) {
        Seed = static_cast<uint32_t>(aSeed);
        return *this;
    }

    /// Data files name every member as it is called here; `Bursts` is a list of {"Time", "Count"}.
    static void Describe(TypeBuilder<ParticleSettings>& aType);
};

/// One living particle.
struct Particle {
    Vec3 Position;
    Vec3 Velocity;
    float Rotation = 0;        // degrees
    float AngularVelocity = 0; // degrees per second
    float Size = 1;
    float Lifetime = 1; // seconds it lives in all
    float Age = 0;      // seconds it has lived
    Color Colour = Color::White();
};

/// The simulation behind a particle system: deterministic for a seed and a time step.
class ParticleSimulation {
public:
    ParticleSettings Settings;

    void Play();
    /// Ends emission; the living particles play out.
    void Stop();
    /// Removes every particle and rewinds the cycle and the random sequence.
    void Clear();
    /// Emits aCount particles at once (within MaxParticles).
    void Emit(int aCount, const Mat4& aEmitterToWorld);
    /// Advances by aDeltaTime seconds: emission, bursts, motion and death.
    void Simulate(float aDeltaTime, const Mat4& aEmitterToWorld);

    [[nodiscard]] bool IsPlaying() const { return _playing; }
    /// Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return _playing || !_particles.empty(); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }
    [[nodiscard]] float CycleTime() const { return _time; }
    /// Camera-facing quads (in the xy plane) in world space, or emitter space when !WorldSpace.
    void Build(Geometry2D& aOut, const Rect& aUv) const;

private:
    float Random01();
    float Pick(const ParticleRange& aRange) { return aRange.Min + (aRange.Max - aRange.Min) * Random01(); }

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;     // seconds into the cycle
    float _emitDebt = 0; // particles owed by the rate, fractional
    uint64_t _state = 0; // random state, from the seed
    bool _seeded = false;
};

} // namespace Platform
