#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace Platform {

class Skeleton;
struct EventData;

/// How a key eases towards the next one. Bezier uses the two control points of a cubic curve
/// from (0, 0) to (1, 1), x being time and y progress.
struct KeyCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind CurveKind = Kind::Linear;
    float Cx1 = 0.0f, Cy1 = 0.0f, Cx2 = 1.0f, Cy2 = 1.0f;

    /// Progress (usually 0..1) at the fraction aT (0..1) of the way to the next key.
    [[nodiscard]] float Evaluate(float aT) const;
};

template <typename TValue>
struct Keyframe {
    float Time = 0.0f; // seconds
    TValue Value{};
    KeyCurve Curve;
};

/// A named moment in an animation; its values default to the event's own.
struct EventKey {
    float Time = 0.0f;
    const EventData* Data = nullptr; // owned by the rig's data
    int Int = 0;
    float Float = 0.0f;
    std::string String;
};

/// The timelines of one animation. Rotation keys are degrees added to the bone's setup rotation,
/// translation keys are added to its setup position, scale keys multiply its setup scale;
/// colour keys replace the slot's colour, attachment keys the slot's attachment (empty: none).
class Animation {
public:
    enum class Property { Rotate = 0, Translate = 1, Scale = 2, Color = 3, Attachment = 4 };

    struct RotateTimeline {
        int Bone = 0;
        std::vector<Keyframe<float>> Keys;
    };
    struct VectorTimeline {
        int Bone = 0;
        std::vector<Keyframe<Vec2>> Keys;
    };
    struct ColorTimeline {
        int Slot = 0;
        std::vector<Keyframe<Platform::Color>> Keys;
    };
    struct AttachmentTimeline {
        int Slot = 0;
        std::vector<Keyframe<std::string>> Keys; // stepped by nature
    };

    std::string Name;
    float Duration = 0.0f; // seconds: the last key or event
    std::vector<RotateTimeline> Rotates;
    std::vector<VectorTimeline> Translates;
    std::vector<VectorTimeline> Scales;
    std::vector<ColorTimeline> Colors;
    std::vector<AttachmentTimeline> Attachments;
    std::vector<EventKey> Events; // by time

    /// Sets every bone and colour property this animation keys to its value at aTime (seconds,
    /// wrapped when aLoop). Attachments are left to ApplyAttachments.
    void Apply(Skeleton& aSkeleton, float aTime, bool aLoop) const;
    void ApplyAttachments(Skeleton& aSkeleton, float aTime, bool aLoop) const;
    /// The time inside the animation for a track time.
    [[nodiscard]] float LocalTime(float aTime, bool aLoop) const;
    /// Calls aFn for every event key passed when the track time goes from aFrom (exclusive) to
    /// aTo (inclusive), counting loops when aLoop: an event fires once per pass.
    template <typename Fn>
    void ForEachEvent(float aFrom, float aTo, bool aLoop, Fn&& aFn) const;
    /// Recomputes Duration from the keys and events.
    void UpdateDuration();
};

template <typename Fn>
void Animation::ForEachEvent(float aFrom, float aTo, bool aLoop, Fn&& aFn) const {
    if (Events.empty() || !(aTo > aFrom)) {
        return;
    }
    if (!aLoop || Duration <= 0.0f) {
        for (const EventKey& key : Events) {
            if (key.Time > aFrom && key.Time <= aTo) {
                aFn(key);
            }
        }
        return;
    }
    const int firstLoop = aFrom < 0.0f ? 0 : static_cast<int>(aFrom / Duration);
    const int lastLoop = static_cast<int>(aTo / Duration);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        const float base = static_cast<float>(loop) * Duration;
        for (const EventKey& key : Events) {
            const float at = base + key.Time;
            if (at > aFrom && at <= aTo) {
                aFn(key);
            }
        }
    }
}

} // namespace Platform
