#pragma once
#include <memory>
#include <string>

namespace Platform {

class Animation;

/// One animation playing (or waiting) on a track of an AnimationState. Held by shared pointer:
/// callers may keep an entry after it ended; it then no longer changes.
class TrackEntry {
public:
    /// Null for an empty entry (the track mixing back to the pose below it).
    [[nodiscard]] const Animation* GetAnimation() const { return _animation; }
    [[nodiscard]] const std::string& AnimationName() const;
    [[nodiscard]] int TrackIndex() const { return _track; }
    /// Seconds since the entry started playing (scaled by the time scales).
    [[nodiscard]] float TrackTime() const { return _trackTime; }
    /// Moves the entry to a time; the events before it are not raised.
    TrackEntry& SetTrackTime(float aTime) {
        _trackTime = aTime;
        _lastTime = aTime;
        return *this;
    }
    /// The time inside the animation (wrapped when looping).
    [[nodiscard]] float AnimationTime() const;
    [[nodiscard]] float Duration() const;
    /// A non-looping entry that reached its end (it keeps showing its last pose).
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool HasEnded() const { return _ended; }

    bool Loop = false;
    float TimeScale = 1.0f;   // speed of this entry, >= 0
    float Alpha = 1.0f;       // weight over the tracks below, 0..1
    float MixDuration = 0.0f; // seconds of cross-fade from the entry before it
    float Delay = 0.0f;       // for a queued entry: track time of the previous entry at which it starts

    /// Cross-fade progress 0..1 (1 when there is nothing to fade from).
    [[nodiscard]] float MixAlpha() const;
    [[nodiscard]] const std::shared_ptr<TrackEntry>& MixingFrom() const { return _mixingFrom; }
    [[nodiscard]] const std::shared_ptr<TrackEntry>& Next() const { return _next; }

private:
    friend class AnimationState;
    const Animation* _animation = nullptr;
    int _track = 0;
    float _trackTime = 0.0f;
    float _lastTime = -1.0f; // before the first update, so keys at 0 are passed
    float _mixTime = 0.0f;
    bool _ended = false;
    bool _completed = false;
    std::shared_ptr<TrackEntry> _mixingFrom;
    std::shared_ptr<TrackEntry> _next;
};

} // namespace Platform
