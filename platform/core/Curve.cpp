/*
 * Stores keys sorted by time and evaluates a cubic Hermite spline through them. The editing
 * methods keep the times distinct and ascending, which the binary searches and the division by
 * segment length depend on. Evaluate first brings a time outside the key range back in by the wrap
 * mode of that side, then EvaluateInside finds the two surrounding keys and blends their values
 * and tangents.
 */
#include "platform/core/Curve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathFunctions.h"

namespace Platform {
namespace {

// With keys from 1 to 3, a time of 3.5 becomes 1.5 for Loop and 2.5 for PingPong. Evaluate calls
// this with at least two keys, so the length is not zero.
float Wrap(float aTime, float aStart, float aEnd, CurveWrap aWrap) {
    const float length = aEnd - aStart;
    switch (aWrap) {
    case CurveWrap::Loop: return aStart + Math::Repeat(aTime - aStart, length);
    case CurveWrap::PingPong: return aStart + Math::PingPong(aTime - aStart, length);
    case CurveWrap::Clamp: break;
    }
    return Math::Clamp(aTime, aStart, aEnd);
}

} // namespace

Curve::Curve(std::vector<CurveKey> aKeys) { SetKeys(std::move(aKeys)); }

Curve Curve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    // Equal times would divide by zero. SetKeys then drops the second key, leaving a constant
    // aValueStart.
    const float slope = aTimeEnd == aTimeStart ? 0.0f : (aValueEnd - aValueStart) / (aTimeEnd - aTimeStart);
    return Curve({{aTimeStart, aValueStart, 0.0f, slope}, {aTimeEnd, aValueEnd, slope, 0.0f}});
}

Curve Curve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    // Flat tangents at both ends give a slow start and finish: from 0 to 1, a quarter of the way
    // in time yields 0.15625.
    return Curve({{aTimeStart, aValueStart, 0.0f, 0.0f}, {aTimeEnd, aValueEnd, 0.0f, 0.0f}});
}

Curve Curve::Constant(float aTimeStart, float aTimeEnd, float aValue) {
    return Curve({{aTimeStart, aValue, 0.0f, 0.0f}, {aTimeEnd, aValue, 0.0f, 0.0f}});
}

Curve& Curve::SetKeys(std::vector<CurveKey> aKeys) {
    // The sort must be stable: it keeps keys of equal time in the order given, so the duplicate
    // removal below retains the first.
    std::stable_sort(aKeys.begin(), aKeys.end(), [](const CurveKey& aA, const CurveKey& aB) { return aA.time < aB.time; });
    // Of keys sharing a time the first given wins, as AddKey would keep it.
    aKeys.erase(std::unique(aKeys.begin(), aKeys.end(), [](const CurveKey& aA, const CurveKey& aB) { return aA.time == aB.time; }),
                aKeys.end());
    _keys = std::move(aKeys);
    return *this;
}

float Curve::Evaluate(float aTime) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // NaN fails every comparison, so it would slip past the range checks; it gets the first value
    // instead.
    if (_keys.size() == 1 || std::isnan(aTime)) {
        return _keys.front().value;
    }
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    float time = aTime;
    // A time exactly on the last key is not wrapped, so a looping curve returns the last key's
    // value there, not the first's.
    if (time < start) {
        time = Wrap(time, start, end, _preWrap);
    } else if (time > end) {
        time = Wrap(time, start, end, _postWrap);
    }
    return EvaluateInside(time);
}

float Curve::EvaluateInside(float aTime) const {
    // The first key strictly after aTime ends the segment.
    const auto after = std::upper_bound(_keys.begin(), _keys.end(), aTime, [](float aT, const CurveKey& aKey) { return aT < aKey.time; });
    if (after == _keys.begin()) {
        return _keys.front().value;
    }
    // Reached at exactly the last key's time, as no key lies strictly after it.
    if (after == _keys.end()) {
        return _keys.back().value;
    }
    const CurveKey& left = *(after - 1);
    const CurveKey& right = *after;
    // An infinite tangent on either side makes a step: the left value holds until the right key's
    // time. It also keeps infinity out of the products below, where zero times infinity would give
    // NaN.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) {
        return left.value;
    }
    const float dt = right.time - left.time;
    const float t = (aTime - left.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four Hermite weights. At t = 0 only h00 is 1 and at t = 1 only h01 is, so the curve
    // passes through its keys. Tangents are slopes per unit of time, hence their scaling by dt.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * left.value + h10 * dt * left.outTangent + h01 * right.value + h11 * dt * right.inTangent;
}

// Returns the new key's index, or -1 when a key already has that time; the existing key is then
// left as it is.
int Curve::AddKey(const CurveKey& aKey) {
    const auto position =
        std::lower_bound(_keys.begin(), _keys.end(), aKey.time, [](const CurveKey& aK, float aT) { return aK.time < aT; });
    if (position != _keys.end() && position->time == aKey.time) {
        return -1;
    }
    const auto inserted = _keys.insert(position, aKey);
    return static_cast<int>(inserted - _keys.begin());
}

int Curve::AddKey(float aTime, float aValue) { return AddKey(CurveKey{aTime, aValue, 0.0f, 0.0f}); }

// The key is taken out first so that it cannot collide with itself when its time stays the same.
// The index can change: with times 0, 1 and 2, moving key 0 to 1.5 returns 1. If another key has
// the new time, the old key goes back in its place and the result is -1.
int Curve::MoveKey(int aIndex, const CurveKey& aKey) {
    if (aIndex < 0 || aIndex >= KeyCount()) {
        return -1;
    }
    const CurveKey previous = _keys[static_cast<size_t>(aIndex)];
    _keys.erase(_keys.begin() + aIndex);
    const int index = AddKey(aKey);
    if (index < 0) {
        _keys.insert(_keys.begin() + aIndex, previous);
    }
    return index;
}

void Curve::RemoveKey(int aIndex) {
    if (aIndex >= 0 && aIndex < KeyCount()) {
        _keys.erase(_keys.begin() + aIndex);
    }
}

// Gives both tangents the slope between the neighbouring keys, reduced by the weight: neighbours
// (0, 0) and (2, 4) have slope 2, which a weight of 0.25 lowers to 1.5 and a weight of 1 to 0. An
// end key stands in for its missing neighbour. Later changes to the neighbours do not update the
// tangents.
void Curve::SmoothTangents(int aIndex, float aWeight) {
    if (aIndex < 0 || aIndex >= KeyCount() || _keys.size() < 2) {
        return;
    }
    const auto i = static_cast<size_t>(aIndex);
    const CurveKey& before = _keys[i == 0 ? 0 : i - 1];
    const CurveKey& after = _keys[i + 1 < _keys.size() ? i + 1 : i];
    const float dt = after.time - before.time;
    const float slope = dt == 0.0f ? 0.0f : (after.value - before.value) / dt;
    const float tangent = slope * (1.0f - Math::Clamp01(aWeight));
    _keys[i].inTangent = tangent;
    _keys[i].outTangent = tangent;
}

} // namespace Platform
