/*
 * Turns uniform draws from one shared generator into integer and float ranges, and joins the
 * clock's seconds with two such draws into an identifier.
 */
#include "framework/utils/KelRandom.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/Guid.h"
#include "platform/core/Random.h"

namespace Kelmont {
namespace {

float U() { return Platform::Random::Shared().Value(); }

} // namespace

int KelRandom::Range(int aLower, int aUpper) {
    // The span wraps as 32-bit arithmetic does; the draw is made in float and rounded in double.
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(aUpper) - static_cast<uint32_t>(aLower));
    const double drawn = static_cast<double>(U() * static_cast<float>(span));
    const auto whole = static_cast<int64_t>(std::nearbyint(drawn));
    // Unsigned addition also carries a negative step: Range(5, 2) has span -3, so u = 0.5 gives
    // -1.5, which rounds to -2, and the result is 3.
    return static_cast<int32_t>(static_cast<uint32_t>(aLower) + static_cast<uint32_t>(whole));
}

float KelRandom::Range(float aLower, float aUpper) { return aLower + U() * (aUpper - aLower); }

float KelRandom::Randomness(float aValue) { return U() * (aValue + aValue) - aValue; }

} // namespace Kelmont

namespace Kelmont {

std::string KelRandom::GetGuidDefault() { return Platform::Guid::New().ToString(); }

std::string KelRandom::GetGuid() {
    const auto seconds = static_cast<int32_t>(Platform::Clock::UnixSeconds());
    // Named locals fix the order of the two draws, so a replayed seed gives the same a and b.
    const int a = Range(0, 1000000);
    const int b = Range(0, 1000000);
    return std::to_string(seconds) + "-" + std::to_string(a) + "-" + std::to_string(b);
}

} // namespace Kelmont
