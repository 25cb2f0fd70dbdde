#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Random.h"
#include "platform/core/Vec2.h"

namespace Kelmont {

/// Random draws over ranges, from the engine's shared generator (seeded by the run, so a fixed
/// seed replays the same draws). Each draw takes one uniform u in [0, 1], both ends possible.
struct KelRandom {
    /// aLower + round-half-to-even(u x (aUpper - aLower)): both ends possible, each with half the
    /// weight of an inner value, so Range(0, 2) gives 0, 1, 2 with chances 1/4, 1/2, 1/4. Works
    /// the same with aLower > aUpper. Every integer pick of the framework goes through it.
    [[nodiscard]] static int Range(int aLower, int aUpper);
    /// aLower + u x (aUpper - aLower); both ends possible.
    [[nodiscard]] static float Range(float aLower, float aUpper);
    /// Between aValue.x (lower) and aValue.y (upper).
    [[nodiscard]] static float Range(const Platform::Vec2& aValue) { return Range(aValue.x, aValue.y); }
    /// Uniform in [-aValue, aValue].
    [[nodiscard]] static float Randomness(float aValue);
    [[nodiscard]] static int Randomness(int aValue) { return Range(-aValue, aValue); }

    /// A new random GUID: 36 lowercase characters, hex digits in groups of 8-4-4-4-12.
    [[nodiscard]] static std::string GetGuidDefault();
    /// A time-based identifier: the whole UTC seconds since 1970, "-", then two draws of
    /// Range(0, 1000000), all in plain decimal: "1798372800-41234-998".
    [[nodiscard]] static std::string GetGuid();
};

/// While one lives, the shared draws (every `KelRandom` helper among them) come from the stream
/// named aName (`Platform::Random::Stream`); an empty name leaves them on the shared sequence.
class KelStreamDraws {
public:
    explicit KelStreamDraws(std::string_view aName) {
        if (!aName.empty())
            _draws.emplace(Platform::Random::Stream(aName));
    }

private:
    std::optional<Platform::Random::StreamDraws> _draws;
};

} // namespace Kelmont
