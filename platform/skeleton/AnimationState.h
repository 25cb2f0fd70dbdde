#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/skeleton/EventData.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace Platform {

class Skeleton;

/// Plays animations of one rig on numbered tracks. Tracks apply in ascending order; a higher
/// track overrides the properties it keys on the lower ones (weighted by its entry's Alpha).
/// Setting an animation on a busy track cross-fades from the old one over the mix time
/// (`SetMix`, else `DefaultMix`); `AddAnimation` queues an entry to follow the last one.
///
/// Events, completions, starts and ends are raised at the end of `Update` (and of the call that
/// caused them), never while the tracks are being walked, so handlers may set animations freely.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> aData);
    AnimationState(const AnimationState&) = delete; // entries refer to its tracks
    AnimationState& operator=(const AnimationState&) = delete;

    float TimeScale = 1.0f;  // >= 0
    float DefaultMix = 0.0f; // seconds
    /// Cross-fade time from one animation to another (by name), seconds.
    AnimationState& SetMix(const std::string& aFrom, const std::string& aTo, float aSeconds);
    [[nodiscard]] float GetMix(const Animation* aFrom, const Animation* aTo) const;

    /// Plays aName on the track now, ending what was queued there. An unknown name warns and
    /// changes nothing (null); the empty name is the empty animation.
    std::shared_ptr<TrackEntry> SetAnimation(int aTrack, const std::string& aName, bool aLoop);
    /// Queues aName after the track's last entry. aDelay > 0: seconds after that entry started;
    /// <= 0: at that entry's end (its loop's end when looping) minus the mix time, plus aDelay.
    /// On an empty track it plays at once.
    std::shared_ptr<TrackEntry> AddAnimation(int aTrack, const std::string& aName, bool aLoop, float aDelay);
    /// Fades the track out to the pose below it over aMixDuration, then clears it.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int aTrack, float aMixDuration);
    void ClearTrack(int aTrack);
    void ClearTracks();
    /// Null for an empty track.
    [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int aTrack) const;
    [[nodiscard]] int TrackCount() const { return static_cast<int>(_tracks.size()); }

    /// Advances every track by aDeltaTime seconds and raises what happened.
    void Update(float aDeltaTime);
    /// Poses the skeleton: bones start from their setup pose, then every track applies.
    void Apply(Skeleton& aSkeleton) const;

    HandlerList<TrackEntry&, const SkeletonEvent&> EventRaised; ///< a named animation event passed
    HandlerList<TrackEntry&> EventStarted;                      ///< an entry became current
    HandlerList<TrackEntry&> EventCompleted;                    ///< an entry reached its end (each loop)
    HandlerList<TrackEntry&> EventEnded;                        ///< an entry was replaced, cleared or faded out

private:
    struct Notice {
        enum class Kind { Started, Completed, Ended, Event } What;
        std::shared_ptr<TrackEntry> Entry;
        SkeletonEvent Event;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int aTrack, const Animation* aAnimation, bool aLoop, const TrackEntry* aLast);
    void SetCurrent(int aTrack, std::shared_ptr<TrackEntry> aEntry);
    void EndEntry(const std::shared_ptr<TrackEntry>& aEntry);
    void EndQueue(TrackEntry& aEntry);
    void Advance(std::shared_ptr<TrackEntry>& aSlot, float aDeltaTime);
    void PassTime(const std::shared_ptr<TrackEntry>& aEntry, float aDeltaTime);
    void Drain();
    [[nodiscard]] const Animation* Resolve(const std::string& aName) const;
    std::shared_ptr<TrackEntry>& Track(int aTrack);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
    std::vector<Notice> _notices;
    struct BonePose {
        float X, Y, Rotation, ScaleX, ScaleY;
    };
    mutable std::vector<BonePose> _before, _from, _to; // reused by Apply
    mutable std::vector<Color> _beforeColors, _fromColors, _toColors;
    bool _draining = false;
};

} // namespace Platform
