/*
 * Decides whether an animation request reaches the play handler at once or waits in a queue shared
 * by both tracks. PlayAnimation either plays the request and records it in its track, or defers
 * it; UnlockAnim sends the newest deferred one back through PlayAnimation. Start must come first,
 * since requests made before it are ignored.
 */
#include "game/creatures/CreatureTracks.h"

#include <algorithm>

#include "framework/log/K.h"

namespace Vexmire {

void CreatureTracks::Start() {
    _tracks = {};
    _queue.clear();
    _started = true;
}

const CreatureTracks::Track* CreatureTracks::Get(int aTrackIndex) const {
    if (aTrackIndex < 0 || aTrackIndex >= Count) {
        return nullptr;
    }
    return &_tracks[static_cast<size_t>(aTrackIndex)];
}

void CreatureTracks::PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce) {
    if (!_started) {
        return;
    }
    if (aTrackIndex < 0 || aTrackIndex >= Count) {
        Kelmont::K::Warning("no track " + std::to_string(aTrackIndex) + " for \"" + aAnimName + "\"", "CreatureAnimation");
        return;
    }
    Track& track = _tracks[static_cast<size_t>(aTrackIndex)];
    // A forced request passes even a locked track and replaces its lock with aLock. On an unlocked
    // track playing "idle", "run" plays at once, while a second "idle" is queued.
    if (aForce || (!track.isLock && track.currentAnimation != aAnimName)) {
        if (_play) {
            _play(aTrackIndex, aAnimName, aLoop);
        }
        track.isLock = aLock;
        track.currentAnimation = aAnimName;
        return;
    }
    _queue.push_back(Track{aTrackIndex, aLoop, aLock, aAnimName});
}

void CreatureTracks::UnlockAnim(int aTrackIndex) {
    if (aTrackIndex < 0 || aTrackIndex >= Count) {
        return;
    }
    _tracks[static_cast<size_t>(aTrackIndex)].isLock = false;
    const auto newest =
        std::find_if(_queue.rbegin(), _queue.rend(), [aTrackIndex](const Track& aEntry) { return aEntry.trackIndex == aTrackIndex; });
    if (newest == _queue.rend()) {
        return;
    }
    // Copied first, because the erase below destroys the entry that newest points at.
    const Track request = *newest;
    std::erase_if(_queue, [aTrackIndex](const Track& aEntry) { return aEntry.trackIndex == aTrackIndex; });
    PlayAnimation(aTrackIndex, request.currentAnimation, request.isLoop, request.isLock, false);
}

} // namespace Vexmire
