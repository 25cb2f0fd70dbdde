#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/MathFunctions.h"

namespace Platform {
namespace {

// The cosmetic stream's seed: the run's seed mixed (golden-ratio constant, then a 32-bit
// finaliser), so the two streams of one run start from unrelated states.
uint32_t CosmeticSeed(uint32_t aSeed) {
    uint32_t x = aSeed ^ 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

} // namespace

Random& Random::Shared() {
    static Random shared(0);
    return shared;
}

Random& Random::Cosmetic() {
    static Random cosmetic(CosmeticSeed(0));
    return cosmetic;
}

void Random::SeedRun(uint32_t aSeed) {
    Shared().InitState(aSeed);
    Cosmetic().InitState(CosmeticSeed(aSeed));
}

namespace {
int gCosmeticDepth = 0; // live CosmeticDraws scopes (main thread only)

// Swaps the shared and cosmetic generators' states: the shared one then draws the other's sequence.
void SwapStreams() {
    const Random::State shared = Random::Shared().GetState();
    Random::Shared().SetState(Random::Cosmetic().GetState());
    Random::Cosmetic().SetState(shared);
}
} // namespace

Random::CosmeticDraws::CosmeticDraws() {
    if (gCosmeticDepth++ == 0)
        SwapStreams();
}

Random::CosmeticDraws::~CosmeticDraws() {
    if (--gCosmeticDepth == 0)
        SwapStreams();
}

void Random::InitState(uint32_t aSeed) {
    // Each word from the one before, by the Mersenne-Twister initialisation multiplier.
    uint32_t word = aSeed;
    for (uint32_t& w : _state.words) {
        w = word;
        word = 1812433253u * (word ^ (word >> 30)) + 1u;
    }
    if (_state.words == std::array<uint32_t, 4>{}) {
        _state.words[3] = 1u;
    }
}

void Random::SetState(const State& aState) {
    if (aState.words == std::array<uint32_t, 4>{}) {
        InitState(0);
        return;
    }
    _state = aState;
}

uint32_t Random::NextUInt() {
    auto& s = _state.words;
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float aMin, float aMax) {
    const float t = Value();
    if (t >= 1.0f) {
        return aMax;
    }
    const float value = aMin + (aMax - aMin) * t;
    // Rounding may step a hair past the far end; keep the result between the two.
    return aMin <= aMax ? Math::Clamp(value, aMin, aMax) : Math::Clamp(value, aMax, aMin);
}

uint32_t Random::Below(uint32_t aBound) {
    const uint32_t limit = UINT32_MAX - UINT32_MAX % aBound;
    uint32_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return draw % aBound;
}

int Random::Range(int aMin, int aMaxExclusive) {
    if (aMin == aMaxExclusive) {
        return aMin;
    }
    if (aMin < aMaxExclusive) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(aMaxExclusive) - aMin);
        return static_cast<int>(aMin + static_cast<int64_t>(Below(span)));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(aMin) - aMaxExclusive);
    return static_cast<int>(aMin - static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int aMin, int aMax) {
    const int64_t low = aMin < aMax ? aMin : aMax;
    const int64_t high = aMin < aMax ? aMax : aMin;
    const int64_t span = high - low + 1;
    if (span > UINT32_MAX) {
        return static_cast<int>(static_cast<int32_t>(NextUInt()));
    }
    return static_cast<int>(low + Below(static_cast<uint32_t>(span)));
}

bool Random::Chance(float aChance) {
    if (aChance <= 0.0f) {
        return false;
    }
    if (aChance >= 1.0f) {
        return true;
    }
    return Value() < aChance;
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * Math::Pi;
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec2 Random::OnUnitCircle() {
    const float angle = Value() * 2.0f * Math::Pi;
    return {std::cos(angle), std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Math::Pi;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Quat Random::Rotation() {
    // Shoemake's uniform quaternion from three draws.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Math::Pi;
    const float u3 = Value() * 2.0f * Math::Pi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

} // namespace Platform
