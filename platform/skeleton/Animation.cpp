/*
 * Samples keyframed timelines and writes the values to a skeleton's bones and slots. Apply and
 * ApplyAttachments map the track time through LocalTime, then look up the key at or before it;
 * Apply eases from there towards the next key, while attachments take the key's value as it is. A
 * timeline leaves its target alone before its first key and holds its last value afterwards. Keys
 * and events must be sorted by time, and UpdateDuration must run after they change because
 * LocalTime relies on Duration.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Skeleton.h"

namespace Platform {

namespace {

/// Index of the last key at or before aTime; -1 before the first key.
template <typename T>
int KeyAt(const std::vector<Keyframe<T>>& aKeys, float aTime) {
    // Finds the first key later than aTime and steps back one. With keys at 0, 1 and 2, time 1
    // finds index 2 and returns 1; of keys sharing a time, the last wins.
    auto after = std::upper_bound(aKeys.begin(), aKeys.end(), aTime, [](float aT, const Keyframe<T>& aKey) { return aT < aKey.Time; });
    return static_cast<int>(after - aKeys.begin()) - 1;
}

/// Progress between key aIndex and the next at aTime.
template <typename T>
float Progress(const std::vector<Keyframe<T>>& aKeys, int aIndex, float aTime) {
    const Keyframe<T>& key = aKeys[static_cast<size_t>(aIndex)];
    // Needs a key after aIndex; Sample handles the last key before calling this.
    const Keyframe<T>& next = aKeys[static_cast<size_t>(aIndex) + 1];
    const float span = next.Time - key.Time;
    // Time 1.5 between keys at 1 and 3 gives 0.25. A zero span counts as finished, which avoids
    // dividing by zero.
    const float t = span > 0.0f ? std::clamp((aTime - key.Time) / span, 0.0f, 1.0f) : 1.0f;
    return key.Curve.Evaluate(t);
}

// Brings an angle into -180..180. Going from 10 to 350, the difference of 340 becomes -20, so
// halfway is 0 rather than 180.
float WrapDegrees(float aDegrees) { return aDegrees - 360.0f * std::round(aDegrees / 360.0f); }

/// Rotations go the short way round.
float Lerp(float aFrom, float aTo, float aT) { return aFrom + WrapDegrees(aTo - aFrom) * aT; }
Vec2 Lerp(const Vec2& aA, const Vec2& aB, float aT) { return Vec2::LerpUnclamped(aA, aB, aT); }
Color Lerp(const Color& aA, const Color& aB, float aT) { return Color::LerpUnclamped(aA, aB, aT); }

/// The value of a timeline at aTime; false before its first key.
template <typename T>
bool Sample(const std::vector<Keyframe<T>>& aKeys, float aTime, T& aOut) {
    const int i = KeyAt(aKeys, aTime);
    if (i < 0) {
        return false;
    }
    // At or past the last key there is no next key to ease towards, so its value holds.
    if (static_cast<size_t>(i) + 1 >= aKeys.size()) {
        aOut = aKeys.back().Value;
        return true;
    }
    aOut = Lerp(aKeys[static_cast<size_t>(i)].Value, aKeys[static_cast<size_t>(i) + 1].Value, Progress(aKeys, i, aTime));
    return true;
}

template <typename T>
float LastTime(const std::vector<T>& aTimelines) {
    float last = 0.0f;
    for (const T& timeline : aTimelines) {
        if (!timeline.Keys.empty()) {
            last = std::max(last, timeline.Keys.back().Time);
        }
    }
    return last;
}

} // namespace

float KeyCurve::Evaluate(float aT) const {
    switch (CurveKind) {
    // Holds the old value for the whole span and jumps at its end.
    case Kind::Stepped: return aT >= 1.0f ? 1.0f : 0.0f;
    case Kind::Bezier: {
        // Find the curve parameter whose x is aT by bisection, then read its y.
        auto coordinate = [](float aS, float aP1, float aP2) {
            const float inv = 1.0f - aS;
            // One axis of the cubic; the term for the start point is missing because that point is
            // 0.
            return 3.0f * inv * inv * aS * aP1 + 3.0f * inv * aS * aS * aP2 + aS * aS * aS;
        };
        float low = 0.0f;
        float high = 1.0f;
        // Each round halves the interval, so 24 rounds leave about 0.00000006. The search relies
        // on x rising with the parameter, which holds while Cx1 and Cx2 lie in 0..1.
        for (int i = 0; i < 24; ++i) {
            const float mid = (low + high) * 0.5f;
            (coordinate(mid, Cx1, Cx2) < aT ? low : high) = mid;
        }
        return coordinate((low + high) * 0.5f, Cy1, Cy2);
    }
    case Kind::Linear: break;
    }
    return aT;
}

float Animation::LocalTime(float aTime, bool aLoop) const {
    // A zero duration would make fmod return NaN.
    if (Duration <= 0.0f) {
        return 0.0f;
    }
    if (aLoop) {
        // With a duration of 2, time 5 becomes 1 and time 2 becomes 0, so a loop lands on its
        // start, not its end. Negative times count as 0.
        const float wrapped = std::fmod(std::max(0.0f, aTime), Duration);
        return wrapped;
    }
    return std::clamp(aTime, 0.0f, Duration);
}

void Animation::Apply(Skeleton& aSkeleton, float aTime, bool aLoop) const {
    const float time = LocalTime(aTime, aLoop);
    const auto& bones = aSkeleton.Bones();
    for (const RotateTimeline& timeline : Rotates) {
        float value = 0.0f;
        if (Sample(timeline.Keys, time, value)) {
            Bone& bone = *bones[static_cast<size_t>(timeline.Bone)];
            // Built from the setup rotation, not the current one, so repeated calls do not add up:
            // setup 30 with a key of 15 gives 45 each time.
            bone.Rotation = bone.Data().Rotation + value;
        }
    }
    for (const VectorTimeline& timeline : Translates) {
        Vec2 value;
        if (Sample(timeline.Keys, time, value)) {
            Bone& bone = *bones[static_cast<size_t>(timeline.Bone)];
            bone.X = bone.Data().X + value.x;
            bone.Y = bone.Data().Y + value.y;
        }
    }
    for (const VectorTimeline& timeline : Scales) {
        Vec2 value;
        if (Sample(timeline.Keys, time, value)) {
            Bone& bone = *bones[static_cast<size_t>(timeline.Bone)];
            // A key of 1 keeps the setup scale.
            bone.ScaleX = bone.Data().ScaleX * value.x;
            bone.ScaleY = bone.Data().ScaleY * value.y;
        }
    }
    const auto& slots = aSkeleton.Slots();
    for (const ColorTimeline& timeline : Colors) {
        Color value;
        if (Sample(timeline.Keys, time, value)) {
            slots[static_cast<size_t>(timeline.Slot)]->SlotColor = value;
        }
    }
}

void Animation::ApplyAttachments(Skeleton& aSkeleton, float aTime, bool aLoop) const {
    const float time = LocalTime(aTime, aLoop);
    for (const AttachmentTimeline& timeline : Attachments) {
        const int i = KeyAt(timeline.Keys, time);
        if (i >= 0) {
            aSkeleton.SetAttachment(timeline.Slot, timeline.Keys[static_cast<size_t>(i)].Value);
        }
    }
}

void Animation::UpdateDuration() {
    // Reads just the last key of each timeline, hence the need for sorted keys. With nothing keyed
    // the result is 0.
    Duration = std::max({LastTime(Rotates), LastTime(Translates), LastTime(Scales), LastTime(Colors), LastTime(Attachments),
                         Events.empty() ? 0.0f : Events.back().Time});
}

} // namespace Platform
