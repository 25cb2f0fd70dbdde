/*
 * Plays animations on numbered tracks, with queues and cross-fades, and writes the blended pose to
 * a skeleton. A track's current entry holds its queue through _next and the entry it fades from
 * through _mixingFrom. Update moves the clocks, promotes queued entries and finishes fades; Apply
 * turns the result into a pose without advancing time. State changes append to _notices, and Drain
 * raises them once the tracks are consistent, so handlers may call back into this object.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/skeleton/Skeleton.h"

namespace Platform {

namespace {

constexpr int MaxTracks = 64; // a sanity bound on track numbers

float LerpAngle(float aFrom, float aTo, float aT) {
    // The rounding removes whole turns: from 170 to -170 the difference of -340 becomes 20, so
    // halfway is 180 and not 0.
    const float delta = aTo - aFrom;
    return aFrom + (delta - 360.0f * std::round(delta / 360.0f)) * aT;
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> aData) : _data(std::move(aData)) {
    // An empty rig stands in for null, so the other methods can use _data unchecked.
    if (_data == nullptr) {
        _data = std::make_shared<SkeletonData>();
    }
}

AnimationState& AnimationState::SetMix(const std::string& aFrom, const std::string& aTo, float aSeconds) {
    const Animation* from = Resolve(aFrom);
    const Animation* to = Resolve(aTo);
    if (from == nullptr || to == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[AnimationState] Mix `" + aFrom + "` to `" + aTo + "` names an unknown animation; ignored");
        return *this;
    }
    // The pair is ordered, so a mix from A to B says nothing about B to A. A negative time is
    // stored as 0, a hard cut.
    _mixes[{from, to}] = std::max(0.0f, aSeconds);
    return *this;
}

float AnimationState::GetMix(const Animation* aFrom, const Animation* aTo) const {
    // SetMix refuses unknown names, so pairs with the empty animation (null) are not stored and
    // get DefaultMix.
    auto found = _mixes.find({aFrom, aTo});
    return found != _mixes.end() ? found->second : DefaultMix;
}

const Animation* AnimationState::Resolve(const std::string& aName) const { return _data->FindAnimation(aName); }

std::shared_ptr<TrackEntry>& AnimationState::Track(int aTrack) {
    // Callers check the range first, as a negative number would turn into a huge size. Growing may
    // move the slots and invalidate references returned earlier.
    if (static_cast<size_t>(aTrack) >= _tracks.size()) {
        _tracks.resize(static_cast<size_t>(aTrack) + 1);
    }
    return _tracks[static_cast<size_t>(aTrack)];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int aTrack, const Animation* aAnimation, bool aLoop, const TrackEntry* aLast) {
    auto entry = std::make_shared<TrackEntry>();
    entry->_animation = aAnimation;
    entry->_track = aTrack;
    entry->Loop = aLoop;
    // Without a predecessor there is nothing to fade from, so the entry starts at full strength.
    entry->MixDuration = aLast != nullptr ? GetMix(aLast->_animation, aAnimation) : 0.0f;
    return entry;
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& aEntry) {
    // The flag keeps Ended to one notice per entry, and accepting null lets callers pass
    // _mixingFrom unchecked.
    if (aEntry != nullptr && !aEntry->_ended) {
        aEntry->_ended = true;
        _notices.push_back({Notice::Kind::Ended, aEntry, {}});
    }
}

void AnimationState::EndQueue(TrackEntry& aEntry) {
    std::shared_ptr<TrackEntry> next = std::move(aEntry._next);
    aEntry._next = nullptr;
    // Unlinks the entries one by one, so a handle kept by a caller does not hold the rest of the
    // queue alive. They report Ended even though they never started; aEntry itself is not ended.
    while (next != nullptr) {
        EndEntry(next);
        std::shared_ptr<TrackEntry> after = std::move(next->_next);
        next->_next = nullptr;
        next = std::move(after);
    }
}

void AnimationState::SetCurrent(int aTrack, std::shared_ptr<TrackEntry> aEntry) {
    std::shared_ptr<TrackEntry>& slot = Track(aTrack);
    if (std::shared_ptr<TrackEntry> old = slot) {
        // Only one fade per track: an interrupted fade lets go of its oldest entry.
        EndEntry(old->_mixingFrom);
        // If A is fading into B when C arrives, A ends here and C fades from B alone.
        old->_mixingFrom = nullptr;
        // With a fade, the old entry lives on in _mixingFrom and ends when Advance finishes the
        // mix. Without one it ends now, so its Ended notice precedes the new entry's Started.
        if (aEntry->MixDuration > 0.0f) {
            aEntry->_mixingFrom = old;
        } else {
            EndEntry(old);
        }
    }
    slot = aEntry;
    _notices.push_back({Notice::Kind::Started, aEntry, {}});
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int aTrack, const std::string& aName, bool aLoop) {
    if (aTrack < 0 || aTrack >= MaxTracks) {
        LogSink::Write(LogSeverity::Warning,
                       "[AnimationState] Track " + std::to_string(aTrack) + " is out of range; `" + aName + "` not played");
        return nullptr;
    }
    // An empty name fades the track out; on a track with nothing playing this returns null.
    if (aName.empty()) {
        return SetEmptyAnimation(aTrack, DefaultMix);
    }
    const Animation* animation = Resolve(aName);
    if (animation == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[AnimationState] Rig `" + _data->Name + "` has no animation `" + aName + "`; track " +
                                                 std::to_string(aTrack) + " unchanged");
        return nullptr;
    }
    std::shared_ptr<TrackEntry>& current = Track(aTrack);
    if (current != nullptr) {
        // The queue hangs on the entry being replaced. It must be ended before SetCurrent, because
        // a replaced entry's _next is no longer followed.
        EndQueue(*current);
    }
    auto entry = MakeEntry(aTrack, animation, aLoop, current.get());
    SetCurrent(aTrack, entry);
    // Handlers run before the caller receives the entry, unless this call came from a handler;
    // then the outer Drain delivers the notices.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int aTrack, const std::string& aName, bool aLoop, float aDelay) {
    if (aTrack < 0 || aTrack >= MaxTracks) {
        LogSink::Write(LogSeverity::Warning,
                       "[AnimationState] Track " + std::to_string(aTrack) + " is out of range; `" + aName + "` not queued");
        return nullptr;
    }
    // An empty name queues an empty entry, which later fades the track out; an unknown name is
    // refused.
    const Animation* animation = aName.empty() ? nullptr : Resolve(aName);
    if (!aName.empty() && animation == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[AnimationState] Rig `" + _data->Name + "` has no animation `" + aName + "`; not queued");
        return nullptr;
    }
    std::shared_ptr<TrackEntry>& current = Track(aTrack);
    // On an idle track the entry starts at once and aDelay is ignored.
    if (current == nullptr) {
        auto entry = MakeEntry(aTrack, animation, aLoop, nullptr);
        SetCurrent(aTrack, entry);
        Drain();
        return entry;
    }
    TrackEntry* last = current.get();
    while (last->_next != nullptr) {
        last = last->_next.get();
    }
    auto entry = MakeEntry(aTrack, animation, aLoop, last);
    float delay = aDelay;
    // A positive delay is used as given. Otherwise the start is worked out from the end of the
    // last queued entry, with a negative delay moving it earlier.
    if (delay <= 0.0f || !std::isfinite(delay)) {
        const float duration = last->Duration();
        // A one-shot that is already past its end counts as ending now.
        float end = std::max(duration, last->_trackTime);
        if (last->Loop && duration > 0.0f) {
            // With a duration of 2 and a track time of 5, two loops are done and the third ends at
            // 6.
            end = duration * (1.0f + std::floor(last->_trackTime / duration)); // the end of the loop under way
        }
        // Subtracting the mix makes the fade finish at that end: 6 with a mix of 0.5 gives 5.5.
        // Changing MixDuration afterwards does not move the delay.
        delay = std::max(0.0f, end + (std::isfinite(aDelay) ? aDelay : 0.0f) - entry->MixDuration);
    }
    entry->Delay = delay;
    last->_next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int aTrack, float aMixDuration) {
    if (aTrack < 0 || aTrack >= MaxTracks) {
        return nullptr;
    }
    std::shared_ptr<TrackEntry>& current = Track(aTrack);
    if (current == nullptr) {
        return nullptr; // already empty
    }
    EndQueue(*current);
    auto entry = MakeEntry(aTrack, nullptr, false, current.get());
    // Replaces the time that MakeEntry looked up. With 0 the old entry ends at once and the empty
    // one goes at the next Update.
    entry->MixDuration = std::max(0.0f, aMixDuration);
    SetCurrent(aTrack, entry);
    Drain();
    return entry;
}

void AnimationState::ClearTrack(int aTrack) {
    if (aTrack < 0 || static_cast<size_t>(aTrack) >= _tracks.size() || _tracks[static_cast<size_t>(aTrack)] == nullptr) {
        return;
    }
    // The local pointer keeps the entry alive while the track is emptied. No fade takes place: the
    // queue, the entry being faded from and the entry itself end in that order.
    std::shared_ptr<TrackEntry> entry = std::move(_tracks[static_cast<size_t>(aTrack)]);
    _tracks[static_cast<size_t>(aTrack)] = nullptr;
    EndQueue(*entry);
    EndEntry(entry->_mixingFrom);
    entry->_mixingFrom = nullptr;
    EndEntry(entry);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        ClearTrack(i);
    }
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int aTrack) const {
    return aTrack >= 0 && static_cast<size_t>(aTrack) < _tracks.size() ? _tracks[static_cast<size_t>(aTrack)] : nullptr;
}

void AnimationState::PassTime(const std::shared_ptr<TrackEntry>& aEntry, float aDeltaTime) {
    TrackEntry& entry = *aEntry;
    // The window runs from here, exclusive, to the new time, inclusive, so adjoining updates
    // report no key twice. A negative start lets a key at time 0 fire.
    const float from = entry._lastTime;
    entry._trackTime += aDeltaTime;
    const float to = entry._trackTime;
    entry._lastTime = to;
    const Animation* animation = entry._animation;
    // An empty entry counts time, which its queue needs, but has no events and never completes.
    if (animation == nullptr) {
        return;
    }
    animation->ForEachEvent(from, to, entry.Loop, [&](const EventKey& aKey) {
        _notices.push_back({Notice::Kind::Event, aEntry, SkeletonEvent{aKey.Data, aKey.Time, aKey.Int, aKey.Float, aKey.String}});
    });
    const float duration = animation->Duration;
    if (entry.Loop && duration > 0.0f) {
        // Counts the loop ends crossed: with a duration of 2, going from 1.5 to 6.5 gives 0 and 3,
        // so Completed is reported three times.
        const int before = from < 0.0f ? 0 : static_cast<int>(std::floor(from / duration));
        const int after = static_cast<int>(std::floor(to / duration));
        for (int i = before; i < after; ++i) {
            _notices.push_back({Notice::Kind::Completed, aEntry, {}});
        }
    } else if (!entry._completed && to >= duration) {
        // The clock runs on past the end of a one-shot, so without this flag each later update
        // would report completion again.
        entry._completed = true;
        _notices.push_back({Notice::Kind::Completed, aEntry, {}});
    }
}

void AnimationState::Advance(std::shared_ptr<TrackEntry>& aSlot, float aDeltaTime) {
    // This copy keeps the entry alive when the slot is overwritten below. aSlot points into
    // _tracks, so nothing here may grow that vector; handlers, which could, wait for Drain.
    std::shared_ptr<TrackEntry> entry = aSlot;
    // A negative scale stops the entry instead of playing it backwards.
    PassTime(entry, aDeltaTime * std::max(0.0f, entry->TimeScale));
    if (const std::shared_ptr<TrackEntry>& from = entry->_mixingFrom) {
        from->_trackTime += aDeltaTime * std::max(0.0f, from->TimeScale); // fading out: no events
        // The fade ignores the entry's own TimeScale, so a slowed or stopped animation still fades
        // in on schedule.
        entry->_mixTime += aDeltaTime;
        if (entry->_mixTime >= entry->MixDuration) {
            // The name from refers to the field itself, so the entry must be ended before the
            // field is cleared.
            EndEntry(from);
            entry->_mixingFrom = nullptr;
        }
    }
    if (std::shared_ptr<TrackEntry> next = entry->_next; next != nullptr && entry->_trackTime >= next->Delay) {
        entry->_next = nullptr;
        // Time beyond the delay goes to the next entry, so start times do not drift with frame
        // length: delay 1 reached at 1.25 starts it at 0.25. One queued entry at most starts per
        // update.
        const float overflow = entry->_trackTime - next->Delay;
        SetCurrent(entry->_track, next);
        PassTime(next, overflow);
        return;
    }
    // An empty entry stays while its fade or its queue still needs it.
    if (entry->_animation == nullptr && entry->_mixingFrom == nullptr && entry->_next == nullptr) {
        EndEntry(entry); // the empty entry has faded the track out
        aSlot = nullptr;
    }
}

void AnimationState::Update(float aDeltaTime) {
    // Written as a negated comparison so that NaN is refused too. Zero passes and still delivers
    // notices.
    if (!(aDeltaTime >= 0.0f) || !std::isfinite(aDeltaTime)) {
        return;
    }
    const float delta = aDeltaTime * std::max(0.0f, TimeScale);
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (_tracks[i] != nullptr) {
            Advance(_tracks[i], delta);
        }
    }
    Drain();
}

void AnimationState::Drain() {
    if (_draining) {
        return; // the walk below picks up what handlers add
    }
    _draining = true;
    // Handlers may append while this runs, so the size is read again each round and an index is
    // used instead of an iterator.
    for (size_t i = 0; i < _notices.size(); ++i) {
        // Copied because an append may move the stored notice while its handler still uses it.
        const Notice notice = _notices[i];
        switch (notice.What) {
        case Notice::Kind::Started: EventStarted.Raise(*notice.Entry); break;
        case Notice::Kind::Completed: EventCompleted.Raise(*notice.Entry); break;
        case Notice::Kind::Ended: EventEnded.Raise(*notice.Entry); break;
        case Notice::Kind::Event: EventRaised.Raise(*notice.Entry, notice.Event); break;
        }
    }
    _notices.clear();
    _draining = false;
}

void AnimationState::Apply(Skeleton& aSkeleton) const {
    // Without the reset, bones that no playing animation keys would keep their values from the
    // last call.
    aSkeleton.SetBonesToSetupPose();
    const auto& bones = aSkeleton.Bones();
    const auto& slots = aSkeleton.Slots();
    auto capture = [&](std::vector<BonePose>& aPose, std::vector<Color>& aColors) {
        aPose.resize(bones.size());
        aColors.resize(slots.size());
        for (size_t i = 0; i < bones.size(); ++i) {
            aPose[i] = {bones[i]->X, bones[i]->Y, bones[i]->Rotation, bones[i]->ScaleX, bones[i]->ScaleY};
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            aColors[i] = slots[i]->SlotColor;
        }
    };
    auto restore = [&](const std::vector<BonePose>& aPose, const std::vector<Color>& aColors) {
        for (size_t i = 0; i < bones.size(); ++i) {
            Bone& bone = *bones[i];
            bone.X = aPose[i].X;
            bone.Y = aPose[i].Y;
            bone.Rotation = aPose[i].Rotation;
            bone.ScaleX = aPose[i].ScaleX;
            bone.ScaleY = aPose[i].ScaleY;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->SlotColor = aColors[i];
        }
    };
    // The skeleton gets a + (b - a) * t, per property.
    auto blend = [&](const std::vector<BonePose>& aA, const std::vector<BonePose>& aB, const std::vector<Color>& aColorsA,
                     const std::vector<Color>& aColorsB, float aT) {
        for (size_t i = 0; i < bones.size(); ++i) {
            Bone& bone = *bones[i];
            bone.X = aA[i].X + (aB[i].X - aA[i].X) * aT;
            bone.Y = aA[i].Y + (aB[i].Y - aA[i].Y) * aT;
            bone.Rotation = LerpAngle(aA[i].Rotation, aB[i].Rotation, aT);
            bone.ScaleX = aA[i].ScaleX + (aB[i].ScaleX - aA[i].ScaleX) * aT;
            bone.ScaleY = aA[i].ScaleY + (aB[i].ScaleY - aA[i].ScaleY) * aT;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->SlotColor = Color::LerpUnclamped(aColorsA[i], aColorsB[i], aT);
        }
    };

    // Tracks go from low to high, each starting from the pose the lower ones left.
    for (const auto& entry : _tracks) {
        if (entry == nullptr) {
            continue;
        }
        const TrackEntry* from = entry->_mixingFrom.get();
        const float alpha = std::clamp(entry->Alpha, 0.0f, 1.0f);
        const float mix = entry->MixAlpha();
        // The buffers are members reused between calls, so two Apply calls on one state must not
        // overlap.
        capture(_before, _beforeColors);
        // 1. The pose of the entry fading out, over what the tracks below left.
        if (from != nullptr && from->_animation != nullptr) {
            from->_animation->Apply(aSkeleton, from->_trackTime, from->Loop);
        }
        capture(_from, _fromColors);
        // Undoes the first pose so that the second does not inherit its keys. A property keyed
        // only by the fading entry then returns to the pose below: 10 over 0 at mix 0.3 gives 7.
        restore(_before, _beforeColors);
        // 2. The pose of the entry fading in.
        if (entry->_animation != nullptr) {
            entry->_animation->Apply(aSkeleton, entry->_trackTime, entry->Loop);
        }
        capture(_to, _toColors);
        // 3. Cross-fade the two, then weigh the result over the tracks below.
        if (from != nullptr) {
            blend(_from, _to, _fromColors, _toColors, mix);
            // The blend wrote to the skeleton, so _to is captured again for the alpha step.
            capture(_to, _toColors);
        }
        // At full alpha the skeleton already holds the result. Otherwise alpha 0.25 moves a value
        // of 4 below towards 8 above as far as 5.
        if (alpha < 1.0f) {
            blend(_before, _to, _beforeColors, _toColors, alpha);
        }
        // Attachments cannot be blended, so they switch at the middle of the fade, and a track
        // below half alpha leaves them to the lower tracks.
        const TrackEntry* shown = from != nullptr && mix < 0.5f ? from : entry.get();
        if (shown->_animation != nullptr && alpha >= 0.5f) {
            shown->_animation->ApplyAttachments(aSkeleton, shown->_trackTime, shown->Loop);
        }
    }
}

} // namespace Platform
