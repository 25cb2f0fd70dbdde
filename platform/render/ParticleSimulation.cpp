/*
 * Emits, moves and ages particles, then turns them into quads. Simulate emits for the elapsed
 * time, split where a cycle ends, then moves the particles, new ones included, and removes those
 * that have reached their lifetime; Build draws what is left. All random values come from one
 * sequence seeded from the settings, so the number and order of draws decide how a given seed
 * looks.
 */
#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/DataLimits.h"
#include "platform/core/MathFunctions.h"

namespace Platform {

void ParticleRange::Describe(TypeBuilder<ParticleRange>& aType) {
    aType.Field("Min", &ParticleRange::Min).Serialized();
    aType.Field("Max", &ParticleRange::Max).Serialized();
}

void ParticleSettings::Burst::Describe(TypeBuilder<Burst>& aType) {
    aType.Field("Time", &Burst::Time).Serialized();
    aType.Field("Count", &Burst::Count).Serialized();
    DataLimits::LimitField<Burst>("Count", 0, DataLimits::kMaxParticles);
}

void ParticleSettings::Describe(TypeBuilder<ParticleSettings>& aType) {
    aType.Field("Duration", &ParticleSettings::Duration).Serialized();
    aType.Field("Looping", &ParticleSettings::Looping).Serialized();
    aType.Field("StartLifetime", &ParticleSettings::StartLifetime).Serialized();
    aType.Field("StartSpeed", &ParticleSettings::StartSpeed).Serialized();
    aType.Field("StartSize", &ParticleSettings::StartSize).Serialized();
    aType.Field("StartRotation", &ParticleSettings::StartRotation).Serialized();
    aType.Field("AngularVelocity", &ParticleSettings::AngularVelocity).Serialized();
    aType.Field("StartColor", &ParticleSettings::StartColor).Serialized();
    aType.Field("EndColor", &ParticleSettings::EndColor).Serialized();
    aType.Field("EndSize", &ParticleSettings::EndSize).Serialized();
    aType.Field("GravityModifier", &ParticleSettings::GravityModifier).Serialized();
    aType.Field("RateOverTime", &ParticleSettings::RateOverTime).Serialized();
    aType.Field("Bursts", &ParticleSettings::Bursts).Serialized();
    aType.Field("MaxParticles", &ParticleSettings::MaxParticles).Serialized();
    DataLimits::LimitField<ParticleSettings>("MaxParticles", 0, DataLimits::kMaxParticles);
    aType.Field("ShapeAngle", &ParticleSettings::ShapeAngle).Serialized();
    aType.Field("ShapeRadius", &ParticleSettings::ShapeRadius).Serialized();
    aType.Field("WorldSpace", &ParticleSettings::WorldSpace).Serialized();
    // The seed passes through its accessors as a 64-bit number. SetSeed keeps the low 32 bits, so
    // 4294967297 becomes 1.
    aType.Property("Seed", &ParticleSettings::GetSeed, &ParticleSettings::SetSeed).Serialized();
}

// Returns a value in [0, 1). The state is seeded at the first draw after construction or Clear, so
// a seed changed later has no effect on the sequence until Clear is called.
float ParticleSimulation::Random01() {
    if (!_seeded) {
        _state = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(Settings.Seed) * 0xBF58476D1CE4E5B9ull);
        _seeded = true;
    }
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot produce 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSimulation::Play() { _playing = true; }

void ParticleSimulation::Stop() { _playing = false; }

// Leaves _playing alone, so a playing simulation carries on from the start of its cycle. Resetting
// _seeded makes the next draw rebuild the state from the current seed.
void ParticleSimulation::Clear() {
    _particles.clear();
    _time = 0;
    _emitDebt = 0;
    _seeded = false;
}

// The limit is tested before each particle, so a request that exceeds the free room is cut short;
// a negative MaxParticles counts as 0. Each particle takes eight draws, even from ranges where Min
// equals Max. Adding, removing or reordering draws changes the result for existing seeds.
void ParticleSimulation::Emit(int aCount, const Mat4& aEmitterToWorld) {
    for (int n = 0; n < aCount && static_cast<int>(_particles.size()) < std::max(0, Settings.MaxParticles); ++n) {
        Particle p;
        // Maps the draw to either side of the up axis: with a ShapeAngle of 25, a draw of 0.75
        // gives 12.5 degrees.
        const float angle = (Random01() * 2.0f - 1.0f) * Settings.ShapeAngle * Math::Deg2Rad;
        // The square root spreads the particles evenly over the disc; without it they would crowd
        // the centre. With a radius of 2, a draw of 0.25 gives a distance of 1.
        const float radius = Settings.ShapeRadius * std::sqrt(Random01());
        const float around = Random01() * 2.0f * Math::Pi;
        const Vec3 localDirection(std::sin(angle), std::cos(angle), 0.0f);
        const Vec3 localPosition(std::cos(around) * radius, std::sin(around) * radius, 0.0f);
        const float speed = Pick(Settings.StartSpeed);
        if (Settings.WorldSpace) {
            p.Position = aEmitterToWorld.MultiplyPoint3x4(localPosition);
            // Normalizing after the transform keeps the emitter's scale out of the speed.
            p.Velocity = aEmitterToWorld.MultiplyVector(localDirection).Normalized() * speed;
        } else {
            p.Position = localPosition;
            p.Velocity = localDirection * speed;
        }
        // The lower bound keeps the later Age / Lifetime from dividing by zero.
        p.Lifetime = std::max(0.001f, Pick(Settings.StartLifetime));
        p.Size = Pick(Settings.StartSize);
        p.Rotation = Pick(Settings.StartRotation);
        p.AngularVelocity = Pick(Settings.AngularVelocity);
        p.Colour = Settings.StartColor;
        _particles.push_back(p);
    }
}

void ParticleSimulation::Simulate(float aDeltaTime, const Mat4& aEmitterToWorld) {
    const float dt = std::max(0.0f, aDeltaTime);
    // 1. Emission over the cycle: the rate and any burst whose time falls in (time, time + dt].
    if (_playing && dt > 0.0f) {
        float remaining = dt;
        while (remaining > 0.0f && _playing) {
            // Time is used up in steps that stop at the end of the cycle. With a Duration of 5, a
            // _time of 4.5 and a dt of 0.75, the first step is 0.5 and a looping cycle then starts
            // again with 0.25 left. If nothing is left of the cycle, one step takes all the
            // remaining time, so the loop still advances.
            const float cycleLeft = std::max(0.0f, Settings.Duration - _time);
            const float step = std::min(remaining, cycleLeft > 0 ? cycleLeft : remaining);
            for (const ParticleSettings::Burst& burst : Settings.Bursts) {
                // The window excludes its start and includes its end, so a burst on the border of
                // two steps fires once. A burst at 0 needs its own test because no step ends
                // there.
                if ((burst.Time > _time || (burst.Time == 0.0f && _time == 0.0f)) && burst.Time <= _time + step)
                    Emit(burst.Count, aEmitterToWorld);
            }
            _emitDebt += Settings.RateOverTime * step;
            // Whole particles are emitted and the fraction is carried over. At a rate of 10 and
            // steps of 0.25, the debt is 2.5 and 2 are emitted; the next step has 0.5 + 2.5 and
            // emits 3.
            const int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            Emit(whole, aEmitterToWorld);
            _time += step;
            remaining -= step;
            if (_time >= Settings.Duration) {
                if (Settings.Looping) {
                    // Exactly zero, because the burst test compares with 0 to fire bursts at the
                    // start of the new cycle.
                    _time = 0.0f;
                    if (step <= 0.0f)
                        break;
                } else {
                    _playing = false;
                }
            }
            if (step <= 0.0f)
                break;
        }
    }
    // 2. Motion, ageing and death.
    const Vec3 gravity(0.0f, -9.81f * Settings.GravityModifier, 0.0f);
    for (Particle& p : _particles) {
        p.Age += dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        // The colour is worked out afresh from the settings, so changed colours also reach living
        // particles.
        p.Colour = Color::LerpUnclamped(Settings.StartColor, Settings.EndColor, t);
    }
    std::erase_if(_particles, [](const Particle& aParticle) { return aParticle.Age >= aParticle.Lifetime; });
}

void ParticleSimulation::Build(Geometry2D& aOut, const Rect& aUv) const {
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        // The multiplier runs from 1 to EndSize. With a Size of 2, an EndSize of 0.5 and t at 0.5,
        // half is 2 * 0.75 * 0.5 = 0.75.
        const float half = p.Size * (1.0f + (Settings.EndSize - 1.0f) * t) * 0.5f;
        const float c = std::cos(p.Rotation * Math::Deg2Rad), s = std::sin(p.Rotation * Math::Deg2Rad);
        const Color32 colour = Color32::FromColor(p.Colour);
        // Taken before the corners are added, so quads can share one buffer: with 4 vertices
        // present, the indices are 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<uint32_t>(aOut.Vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners) {
            Vertex v;
            const float x = corner[0] * half, y = corner[1] * half;
            // Rotates the corner about the particle's centre, then moves it into place.
            v.X = p.Position.x + x * c - y * s, v.Y = p.Position.y + x * s + y * c, v.Z = p.Position.z;
            v.U = corner[0] < 0 ? aUv.XMin() : aUv.XMax(), v.V = corner[1] < 0 ? aUv.YMin() : aUv.YMax();
            v.R = colour.r, v.G = colour.g, v.B = colour.b, v.A = colour.a;
            aOut.Vertices.push_back(v);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            aOut.Indices.push_back(base + i);
    }
}

} // namespace Platform
