/*
 * Evaluates a colour ramp whose colour and alpha tracks are keyed separately. Keys are sorted by
 * time in SetKeys, which the constructor and Between also go through, and Evaluate runs the same
 * Sample search over both tracks. Sample relies on that sorting, as it takes the first key at or
 * after the time.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace Platform {
namespace {

// Interpolates keyed values of type V (read through aValueOf) at aTime.
template <typename Key, typename V, typename ValueOf, typename Mix>
V Sample(const std::vector<Key>& aKeys, float aTime, GradientMode aMode, V aEmpty, ValueOf aValueOf, Mix aMix) {
    if (aKeys.empty()) {
        return aEmpty;
    }
    if (aTime <= aKeys.front().time) {
        return aValueOf(aKeys.front());
    }
    // Earlier passes have ruled out every key before i, so left.time < aTime <= right.time here.
    // With keys at 0 and 0.5, time 0.3 gives t = 0.6 in Blend, while Fixed returns the key at 0.5.
    for (size_t i = 1; i < aKeys.size(); ++i) {
        if (aTime <= aKeys[i].time) {
            if (aMode == GradientMode::Fixed) {
                return aValueOf(aKeys[i]);
            }
            const Key& left = aKeys[i - 1];
            const Key& right = aKeys[i];
            const float span = right.time - left.time;
            const float t = span <= 0.0f ? 1.0f : (aTime - left.time) / span;
            return aMix(aValueOf(left), aValueOf(right), t);
        }
    }
    return aValueOf(aKeys.back());
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> aColorKeys, std::vector<GradientAlphaKey> aAlphaKeys, GradientMode aMode) : _mode(aMode) {
    SetKeys(std::move(aColorKeys), std::move(aAlphaKeys));
}

Gradient Gradient::Between(const Color& aFrom, const Color& aTo) {
    // The alphas need keys of their own, because Evaluate overwrites the alpha that comes from the
    // colour keys.
    return Gradient({{aFrom, 0.0f}, {aTo, 1.0f}}, {{aFrom.a, 0.0f}, {aTo.a, 1.0f}});
}

Gradient& Gradient::SetKeys(std::vector<GradientColorKey> aColorKeys, std::vector<GradientAlphaKey> aAlphaKeys) {
    auto byTime = [](const auto& aA, const auto& aB) { return aA.time < aB.time; };
    // The sort is stable, so keys with equal times keep the caller's order. Two colour keys at 0.5
    // make a hard step: 0.5 itself reads the first, and later times blend from the second.
    std::stable_sort(aColorKeys.begin(), aColorKeys.end(), byTime);
    std::stable_sort(aAlphaKeys.begin(), aAlphaKeys.end(), byTime);
    _colorKeys = std::move(aColorKeys);
    _alphaKeys = std::move(aAlphaKeys);
    return *this;
}

Color Gradient::Evaluate(float aTime) const {
    const float time = Math::Clamp01(aTime);
    Color color = Sample(
        _colorKeys, time, _mode, Color::White(), [](const GradientColorKey& aKey) { return aKey.color; },
        [](const Color& aA, const Color& aB, float aT) { return Color::LerpUnclamped(aA, aB, aT); });
    color.a = Sample(
        _alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& aKey) { return aKey.alpha; },
        [](float aA, float aB, float aT) { return Math::LerpUnclamped(aA, aB, aT); });
    return color;
}

} // namespace Platform
