/*
 * Answers timing questions about one entry from its own clock and its animation, with neutral
 * values when the animation is null.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>

#include "platform/skeleton/Animation.h"

namespace Platform {

const std::string& TrackEntry::AnimationName() const {
    static const std::string empty;
    return _animation != nullptr ? _animation->Name : empty;
}

float TrackEntry::AnimationTime() const { return _animation != nullptr ? _animation->LocalTime(_trackTime, Loop) : 0.0f; }

float TrackEntry::Duration() const { return _animation != nullptr ? _animation->Duration : 0.0f; }

// An empty entry has duration 0, so unless it loops it counts as complete from time 0.
bool TrackEntry::IsComplete() const { return !Loop && _trackTime >= Duration(); }

float TrackEntry::MixAlpha() const {
    // Ruling out a zero duration keeps the division below defined; 0.1 s into a 0.4 s fade gives
    // 0.25.
    if (_mixingFrom == nullptr || MixDuration <= 0.0f) {
        return 1.0f;
    }
    return std::min(1.0f, _mixTime / MixDuration);
}

} // namespace Platform
