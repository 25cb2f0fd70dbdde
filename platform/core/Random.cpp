#include "platform/core/Random.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/core/MathFunctions.h"

namespace Platform {
namespace {

// A 32-bit finaliser: seeds mixed through it start unrelated streams.
uint32_t Mix(uint32_t aValue) {
    uint32_t x = aValue;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

// The cosmetic stream's seed: the run's seed mixed with the golden-ratio constant.
uint32_t CosmeticSeed(uint32_t aSeed) { return Mix(aSeed ^ 0x9E3779B9u); }

} // namespace

Random& Random::Shared() {
    static Random shared(0);
    return shared;
}

Random& Random::Cosmetic() {
    static Random cosmetic(CosmeticSeed(0));
    return cosmetic;
}

namespace {

uint32_t gRunSeed = 0;
Random* gDrawing = nullptr;   // the stream whose sequence `Shared()` holds now; none for its own
Random::State gSharedWaiting; // the shared sequence while a stream's scope holds `Shared()`

std::map<std::string, std::unique_ptr<Random>, std::less<>>& Streams() {
    static std::map<std::string, std::unique_ptr<Random>, std::less<>> streams;
    return streams;
}

// A named stream's seed: the name's FNV-1a hash mixed into the run's seed.
uint32_t StreamSeed(uint32_t aRunSeed, std::string_view aName) {
    uint32_t hash = 2166136261u;
    for (const char c : aName) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return Mix(aRunSeed ^ hash);
}

// Where the sequence of `Shared()` is kept while another one is drawn: in its stream, or aside.
void Park(Random* aStream, const Random::State& aState) {
    if (aStream != nullptr) {
        aStream->SetState(aState);
    } else {
        gSharedWaiting = aState;
    }
}

Random::State Parked(const Random* aStream) { return aStream != nullptr ? aStream->GetState() : gSharedWaiting; }

} // namespace

Random& Random::Stream(std::string_view aName) {
    auto& streams = Streams();
    const auto found = streams.find(aName);
    if (found != streams.end()) {
        return *found->second;
    }
    auto made = std::make_unique<Random>(StreamSeed(gRunSeed, aName));
    Random& stream = *made;
    streams.emplace(std::string(aName), std::move(made));
    return stream;
}

void Random::SeedRun(uint32_t aSeed) {
    gRunSeed = aSeed;
    Cosmetic().InitState(CosmeticSeed(aSeed));
    for (auto& [name, stream] : Streams()) {
        stream->InitState(StreamSeed(aSeed, name));
    }
    if (gDrawing != nullptr) {
        // Inside a scope: the stream's own sequence is the one `Shared()` holds.
        Shared().SetState(gDrawing->GetState());
        gSharedWaiting = Random(aSeed).GetState();
    } else {
        Shared().InitState(aSeed);
    }
}

Random::StreamDraws::StreamDraws(Random& aStream) {
    if (&aStream == gDrawing || &aStream == &Shared()) {
        return;
    }
    _stream = &aStream;
    _previous = gDrawing;
    Park(_previous, Shared().GetState());
    Shared().SetState(aStream.GetState());
    gDrawing = &aStream;
}

Random::StreamDraws::~StreamDraws() {
    if (_stream == nullptr) {
        return;
    }
    _stream->SetState(Shared().GetState());
    Shared().SetState(Parked(_previous));
    gDrawing = _previous;
}

Random::CosmeticDraws::CosmeticDraws() : StreamDraws(Cosmetic()) {}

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
