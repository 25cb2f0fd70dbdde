#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {

/// A seedable pseudo-random generator (xorshift128): the same seed gives the same sequence on
/// every machine. Not for cryptography. `Shared()` is the one generator the engine and the game
/// draw from on the main thread; a run's seed (`--seed`) is installed there. A subsystem whose
/// draws must not move the others' (the creatures' minds, ragdolls, loot, elimination) draws from
/// a named stream of its own (`Stream`), usually by running inside a `StreamDraws` scope: then a
/// new draw in one subsystem leaves every other outcome of a seeded run as it was. `Cosmetic()` is
/// the stream of draws that only change what the player sees and never the play (the loading
/// cover's picture and tip).
class Random {
public:
    /// The whole generator state; restore it with SetState to replay a sequence.
    struct State {
        std::array<uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    explicit Random(uint32_t aSeed = 0) { InitState(aSeed); }

    [[nodiscard]] static Random& Shared();
    /// The stream of look-only draws, seeded apart from `Shared()`.
    [[nodiscard]] static Random& Cosmetic();
    /// The generator of the stream named aName (made on first use, lives for the process), seeded
    /// from the run's seed and the name alone: the same run gives the same stream whatever other
    /// streams exist or were drawn from.
    [[nodiscard]] static Random& Stream(std::string_view aName);
    /// Installs a run's seed: `Shared()` from aSeed, `Cosmetic()` and every named stream (also
    /// those made later) from seeds made from aSeed, so all replay with the run and never share draws.
    static void SeedRun(uint32_t aSeed);

    /// While one lives, every draw from `Shared()` (through any helper: integer picks, a sound's
    /// clip and pitch, a particle's spread) comes from aStream's sequence, and the shared sequence
    /// waits where it was. Scopes nest; a scope of the stream already drawn from changes nothing.
    /// Main thread only.
    class StreamDraws {
    public:
        explicit StreamDraws(Random& aStream);
        ~StreamDraws();
        StreamDraws(const StreamDraws&) = delete;
        StreamDraws& operator=(const StreamDraws&) = delete;

    private:
        Random* _stream = nullptr;   // none when the scope changed nothing
        Random* _previous = nullptr; // the stream drawn from before; none for the shared sequence
    };
    /// The scope of the cosmetic stream's draws.
    class CosmeticDraws : public StreamDraws {
    public:
        CosmeticDraws();
    };

    void InitState(uint32_t aSeed);
    [[nodiscard]] State GetState() const { return _state; }
    /// An all-zero state cannot advance; it is replaced by the state of seed 0.
    void SetState(const State& aState);

    /// 32 random bits.
    uint32_t NextUInt();
    /// A float in [0, 1], both ends possible.
    float Value();
    /// A float in [aMin, aMax], both ends possible (aMin > aMax draws between them too).
    float Range(float aMin, float aMax);
    /// An int in [aMin, aMaxExclusive); aMin when the two are equal; for aMin > aMaxExclusive an int
    /// in (aMaxExclusive, aMin]. Unbiased.
    int Range(int aMin, int aMaxExclusive);
    /// An int in [aMin, aMax], every value equally likely.
    int RangeInclusive(int aMin, int aMax);
    /// True with probability aChance (clamped to [0, 1]).
    bool Chance(float aChance);

    /// A point inside the unit circle / sphere (uniform over the area / volume).
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    /// A unit vector in a uniformly random direction.
    Vec2 OnUnitCircle();
    Vec3 OnUnitSphere();
    /// A uniformly random rotation.
    Quat Rotation();

private:
    /// Draws below aBound (> 0) without modulo bias.
    uint32_t Below(uint32_t aBound);

    State _state;
};

} // namespace Platform
