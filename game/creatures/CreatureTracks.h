#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Vexmire {

/// The two animation tracks of a creature with their lock and queue of deferred requests.
/// A request on a locked track, or for the animation already current on an unlocked one, waits
/// in the queue; unlocking a track plays its newest waiting request and drops the older ones.
/// Nothing plays before `Start`: earlier requests are dropped, not queued.
class CreatureTracks {
public:
    /// Plays an animation on the runtime's track (track index, name, loop).
    using PlayHandler = std::function<void(int, const std::string&, bool)>;

    struct Track {
        int trackIndex = -1;
        bool isLoop = true;
        bool isLock = false;
        std::string currentAnimation;
    };

    static constexpr int Count = 2;

    CreatureTracks& SetPlayHandler(PlayHandler aHandler) {
        _play = std::move(aHandler);
        return *this;
    }
    /// Resets both tracks and empties the queue; requests are served from now on.
    void Start();
    [[nodiscard]] bool IsStarted() const { return _started; }

    void PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce);
    void UnlockAnim(int aTrackIndex);

    /// Null for a track index other than 0 or 1.
    [[nodiscard]] const Track* Get(int aTrackIndex) const;
    [[nodiscard]] const std::vector<Track>& Queue() const { return _queue; }

private:
    PlayHandler _play;
    std::array<Track, Count> _tracks{};
    std::vector<Track> _queue;
    bool _started = false;
};

} // namespace Vexmire
