#pragma once
#include <vector>

namespace Platform {

/// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent on
/// either side of a segment makes it a step that holds the left key's value.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap {
    Clamp,    // hold the end key's value
    Loop,     // repeat the keyed span
    PingPong, // repeat it forwards, then backwards
};

/// A keyed float curve: cubic Hermite between keys, keys kept sorted by time. Evaluating an
/// empty curve gives 0; a single key gives its value everywhere.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> aKeys);

    /// A straight line from (aTimeStart, aValueStart) to (aTimeEnd, aValueEnd).
    [[nodiscard]] static Curve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    /// An S-shaped ease with flat tangents at both ends.
    [[nodiscard]] static Curve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    [[nodiscard]] static Curve Constant(float aTimeStart, float aTimeEnd, float aValue);

    [[nodiscard]] float Evaluate(float aTime) const;

    /// Inserts a key in time order and returns its index; -1 (and no change) when a key already
    /// has that time.
    int AddKey(const CurveKey& aKey);
    int AddKey(float aTime, float aValue);
    /// Replaces key aIndex and re-sorts; returns the key's new index, or -1 for a bad index or a time
    /// another key already has.
    int MoveKey(int aIndex, const CurveKey& aKey);
    void RemoveKey(int aIndex);
    /// Sets the key's tangents from its neighbours (the average slope), flattened by aWeight in [0, 1].
    void SmoothTangents(int aIndex, float aWeight = 0.0f);

    [[nodiscard]] const std::vector<CurveKey>& Keys() const { return _keys; }
    [[nodiscard]] int KeyCount() const { return static_cast<int>(_keys.size()); }
    Curve& SetKeys(std::vector<CurveKey> aKeys);

    [[nodiscard]] CurveWrap PreWrap() const { return _preWrap; }
    [[nodiscard]] CurveWrap PostWrap() const { return _postWrap; }
    Curve& SetPreWrap(CurveWrap aWrap) {
        _preWrap = aWrap;
        return *this;
    }
    Curve& SetPostWrap(CurveWrap aWrap) {
        _postWrap = aWrap;
        return *this;
    }

private:
    [[nodiscard]] float EvaluateInside(float aTime) const;

    std::vector<CurveKey> _keys; // sorted by time, no two equal times
    CurveWrap _preWrap = CurveWrap::Clamp;
    CurveWrap _postWrap = CurveWrap::Clamp;
};

} // namespace Platform
