/*
 * Plays the game's music by fading between two audio sources, with one track selected by the
 * current theme and the action or idle mode. Tracks are loaded asynchronously by PreloadTrack and
 * kept by clip name. Play needs a loaded clip, and otherwise notes the request for OnLoadDone to
 * try again. Theme and mode calls all end in Play, which starts a cross-fade and resets the
 * playback state. Each frame then starts a delayed cross-fade when due, steps the running fades
 * and watches the current source for its end, which leads to the next queued theme.
 */
#include "game/core/music/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::MusicPlayer)

namespace Vexmire {

using Kelmont::K;

namespace {
constexpr const char* kSender = "[MusicPlayer]";
// Tolerance for both fade volumes and playback positions.
constexpr float kEpsilon = 0.00001f;
} // namespace

void MusicPlayer::ThemeItem::Describe(Platform::TypeBuilder<ThemeItem>& aType) {
    aType.Field("actionId", &ThemeItem::actionId).Serialized();
    aType.Field("idleId", &ThemeItem::idleId).Serialized();
    aType.Field("isSingle", &ThemeItem::isSingle).Serialized();
}

// Registers the settings only; the queue, the current theme and the fades are runtime state and
// start afresh.
void MusicPlayer::Describe(Platform::TypeBuilder<MusicPlayer>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("actionFadeDuration", &MusicPlayer::actionFadeDuration).Serialized();
    aType.Field("idleFadeDuration", &MusicPlayer::idleFadeDuration).Serialized();
    aType.Field("stopFadeDuration", &MusicPlayer::stopFadeDuration).Serialized();
    aType.Field("masterVolume", &MusicPlayer::masterVolume).Serialized();
    aType.Field("delayBeforeIdle", &MusicPlayer::delayBeforeIdle).Serialized();
    aType.Field("mainMenuTheme", &MusicPlayer::mainMenuTheme).Serialized();
    aType.Field("countToAction", &MusicPlayer::countToAction).Serialized();
}

// ---- start-up and loading ----

void MusicPlayer::OnWake() {
    // A repeated wake must not empty the queue or reload the playlist under a running track.
    if (_isInit)
        return;
    _isInit = true;
    _playlist.clear();
    const std::vector<Platform::AudioSourceComponent*> sources = GetSceneObject().GetComponents<Platform::AudioSourceComponent>();
    K::Assert(sources.size() < 2, "MusicData component requires two AudioSources!", kSender, this, true);
    LoadData(kPlaylistPath);
    // With fewer than two sources both pointers stay null; RunCrossFade then does nothing, while
    // Play still updates its state.
    if (sources.size() >= 2) {
        _primary = sources[0];
        _secondary = sources[1];
        for (Platform::AudioSourceComponent* source : {_primary, _secondary}) {
            source->SetPlayOnAwake(false);
            source->SetLoop(false); // a track's end moves on to the next one
        }
    }
}

// The old playlist is dropped before the result is checked, so a failed load leaves no old songs
// behind. The main menu id is looked up again because it is an index into the new list.
void MusicPlayer::LoadData(const std::string& aPath) {
    auto asset = Platform::Assets::Load<MusicPlaylist>(aPath);
    _musicPlaylist = MusicPlaylist();
    if (asset) {
        _musicPlaylist.path = asset->path;
        _musicPlaylist.songs = asset->songs;
    } else {
        K::Warning("Playlist `" + aPath + "` is missing; there is no music.", kSender, this);
    }
    _mainMenuTrackId = _musicPlaylist.IndexOf(mainMenuTheme);
}

bool MusicPlayer::IsLoaded(int aId) const { return FindClip(aId) != nullptr; }

bool MusicPlayer::IsLoading(int aId) const {
    return _musicPlaylist.IsValid(aId) &&
           std::find(_loading.begin(), _loading.end(), _musicPlaylist.songs[static_cast<size_t>(aId)].name) != _loading.end();
}

// Ids are playlist indices, but clips are stored by name, so the id is turned into a song name
// first. Null means either an invalid id or a clip that is not loaded.
Platform::AudioClipPtr MusicPlayer::FindClip(int aId) const {
    if (!_musicPlaylist.IsValid(aId))
        return nullptr;
    const auto found = _clips.find(_musicPlaylist.songs[static_cast<size_t>(aId)].name);
    return found != _clips.end() ? found->second : nullptr;
}

void MusicPlayer::PreloadTrack(int aId) {
    if (!_musicPlaylist.IsValid(aId)) {
        K::Warning("Music track " + std::to_string(aId) + " is not in the playlist!", kSender, this);
        return;
    }
    const std::string& name = _musicPlaylist.songs[static_cast<size_t>(aId)].name;
    if (_clips.contains(name) || std::find(_loading.begin(), _loading.end(), name) != _loading.end())
        return;
    const int index = _musicPlaylist.IndexOf(name);
    if (index < 0) {
        K::Warning("Music track `" + name + "` not found!", kSender, this);
        return;
    }
    // The name is entered before the request starts, so the completion finds it to remove, and a
    // second preload in the meantime returns early.
    _loading.push_back(name);
    // The load can outlast this component, so the callback goes through a Ref and checks it. It
    // also holds its own copy of the name, since the playlist may be replaced before it runs.
    Platform::Ref<MusicPlayer> self(this);
    Platform::Assets::LoadAsync(_musicPlaylist.path + _musicPlaylist.songs[static_cast<size_t>(index)].path,
                                [self, name](const std::shared_ptr<Platform::Object>& aAsset) {
                                    if (MusicPlayer* player = self.Get())
                                        player->OnLoadDone(name, aAsset);
                                });
}

void MusicPlayer::OnLoadDone(const std::string& aRequested, const std::shared_ptr<Platform::Object>& aAsset) {
    _loading.erase(std::remove(_loading.begin(), _loading.end(), aRequested), _loading.end());
    auto clip = std::dynamic_pointer_cast<const Platform::AudioClip>(aAsset);
    if (clip) {
        // Stored under the clip's own name while FindClip searches by song name, hence the warning
        // below when the two differ.
        _clips[clip->GetName()] = clip;
        if (clip->GetName() != aRequested) {
            K::Warning("Music track `" + aRequested + "` loaded the clip `" + clip->GetName() + "`; song names must match their clips.",
                       kSender, this);
        }
    } else {
        K::Warning("Music track `" + aRequested + "` could not be loaded.", kSender, this);
    }
    if (_playPending.empty())
        return;
    // The first request plays if its clip is here by now; the others are dropped either way.
    const int first = _playPending.front();
    // Emptied before Play, which may itself add to this list.
    _playPending.clear();
    if (IsLoaded(first))
        Play(first);
}

// ---- playing ----

void MusicPlayer::Play(int aId) {
    // A muted, invalid or unloaded request returns before any state changes, so a track already
    // playing carries on and stays the current one.
    if (_isMute)
        return;
    if (!_musicPlaylist.IsValid(aId)) {
        K::Warning("Music track " + std::to_string(aId) + " is not in the playlist!", kSender, this);
        return;
    }
    Platform::AudioClipPtr clip = FindClip(aId);
    if (!clip) {
        K::Warning("Track `" + _musicPlaylist.songs[static_cast<size_t>(aId)].name + "` not loaded!", kSender, this);
        // Only the wish is recorded here; loading is started by PreloadTrack.
        _playPending.push_back(aId);
        return;
    }
    CrossFade(std::move(clip), masterVolume, _isActionMode ? actionFadeDuration : idleFadeDuration, 0.0f);
    _currentSongId = aId;
    // Zero tells DetectTrackEnd that the new track has not advanced yet. Left at, say, 180 from
    // the old track, the new source's position of 0 would count as an end.
    _currentTime = 0.0f;
    _isPlaying = true;
    _isPaused = false;
}

// The latest request wins: a waiting cross-fade is cancelled even when the new one starts at once,
// as those from Play do with their delay of 0.
void MusicPlayer::CrossFade(Platform::AudioClipPtr aClip, float aMaxVolume, float aFadingTime, float aDelay) {
    _hasPendingCrossFade = false;
    PendingCrossFade fade{std::move(aClip), aMaxVolume, aFadingTime, aDelay};
    if (aDelay > 0.0f) {
        _pendingCrossFade = std::move(fade);
        _hasPendingCrossFade = true;
        return;
    }
    RunCrossFade(fade);
}

void MusicPlayer::RunCrossFade(const PendingCrossFade& aFade) {
    if (_primary == nullptr || _secondary == nullptr)
        return; // no sources: silent
    // The sources swap roles on every run. _curIsPrimary starts as true, so the first track plays
    // on the secondary source, the second on the primary, and so on.
    Platform::AudioSourceComponent* previous = _curIsPrimary ? _primary : _secondary;
    Platform::AudioSourceComponent* next = _curIsPrimary ? _secondary : _primary;
    next->SetClip(aFade.clip);
    next->SetTime(0.0);
    // Silent before it starts, so the track is not heard at the source's previous volume.
    next->SetVolume(0.0f);
    next->Play();
    _clipLength = aFade.clip ? static_cast<float>(aFade.clip->Length()) : 0.0f;
    _currentSource = next;
    StopFade(_curFade);
    StopFade(_newFade);
    // Starts from the volume actually reached, so an interrupted fade-in causes no jump: a track
    // that had got to 0.4 fades from 0.4 down to 0, then its source stops.
    _curFade = StartFade(previous, previous->Volume(), 0.0f, aFade.fadingTime, true);
    _newFade = StartFade(next, next->Volume(), aFade.maxVolume, aFade.fadingTime, false);
    _curIsPrimary = !_curIsPrimary;
}

void MusicPlayer::PlayTheme(const ThemeItem& aTheme) {
    _currentTheme = aTheme;
    Play(ModeTrack(aTheme));
}

void MusicPlayer::AddTheme(int aActionTrackId, int aIdleTrackId, bool aForceSwitch, bool aSingle) {
    const ThemeItem theme{aActionTrackId, aIdleTrackId, aSingle};
    if (aForceSwitch || !_isPlaying) {
        _currentTheme = theme;
        Play(ModeTrack(theme));
        _playlist.clear();
    } else {
        _playlist.push_back(theme);
    }
}

void MusicPlayer::PlayMainTheme() {
    if (_mainMenuTrackId < 0) {
        K::Warning("Main theme `" + mainMenuTheme + "` is not in the playlist; no lobby music.", kSender, this);
        return;
    }
    AddTheme(_mainMenuTrackId, _mainMenuTrackId, true, true);
}

// The queue is consumed from the front. When it is empty the current theme starts over, which is
// how music repeats although the sources do not loop.
void MusicPlayer::PlayNext() {
    if (_playlist.empty()) {
        Play(ModeTrack(_currentTheme));
        return;
    }
    _currentTheme = _playlist.front();
    _playlist.erase(_playlist.begin());
    Play(ModeTrack(_currentTheme));
}

// The mode is set before Play because it selects the fade duration. A single theme keeps its track
// running, but the new mode still applies to whichever theme follows.
void MusicPlayer::ActionMode() {
    if (!_isPlaying)
        return;
    _isActionMode = true;
    if (!_currentTheme.isSingle)
        Play(_currentTheme.actionId);
}

// Unlike action mode, calming down moves on to the next queued theme if there is one. The flag is
// already false by then, so PlayNext picks that theme's idle track.
void MusicPlayer::IdleMode() {
    if (!_isPlaying)
        return;
    _isActionMode = false;
    if (_currentTheme.isSingle)
        return;
    if (_playlist.empty()) {
        Play(_currentTheme.idleId);
    } else {
        PlayNext();
    }
}

// ---- stop, pause, resume, mute ----

void MusicPlayer::Stop() {
    if (!_isPlaying)
        return;
    // A cross-fade still waiting would otherwise bring music back after the stop.
    _hasPendingCrossFade = false;
    if (_currentSource != nullptr)
        _curFade = StartFade(_currentSource, _currentSource->Volume(), 0.0f, stopFadeDuration, true);
    _isPlaying = false;
}

void MusicPlayer::Pause() {
    if (!_isPlaying || _isPaused)
        return;
    if (_currentSource != nullptr) {
        // The position is saved before the fade, because the source is stopped when the fade ends.
        _pausedTime = static_cast<float>(_currentSource->Time());
        _curFade = StartFade(_currentSource, _currentSource->Volume(), 0.0f, stopFadeDuration, true);
    }
    _isPaused = true;
}

void MusicPlayer::Resume() {
    if (!_isPlaying || !_isPaused)
        return;
    if (_currentSource != nullptr) {
        // Starting the resume fade ends a pause fade still running on this source, which would
        // otherwise stop the music when it ran out.
        _curFade = StartFade(_currentSource, _currentSource->Volume(), masterVolume, stopFadeDuration, false);
        // A resume within the pause fade finds the source still running, so moving it back is
        // enough. Paused at 42 s and resumed half a second later, it returns to 42 s and fades up
        // from its present volume.
        if (_currentSource->IsPlaying()) {
            _currentSource->SetTime(_pausedTime);
        } else {
            _currentSource->SetTime(_pausedTime);
            _currentSource->Play();
        }
        _currentTime = _pausedTime;
    }
    _isPaused = false;
}

MusicPlayer& MusicPlayer::SetMute(bool aMute) {
    _isMute = aMute;
    // Play refuses while muted, so later theme calls change the current theme without making a
    // sound.
    if (aMute)
        Stop();
    return *this;
}

// ---- per frame ----

void MusicPlayer::OnFrame() {
    // The wait is counted down by frame time: a delay of 1 s with frames of 0.4 s goes 0.6, 0.2,
    // -0.2 and starts in the third frame.
    if (_hasPendingCrossFade) {
        _pendingCrossFade.delay -= Platform::Time::DeltaTime();
        if (_pendingCrossFade.delay <= 0.0f) {
            _hasPendingCrossFade = false;
            RunCrossFade(_pendingCrossFade);
        }
    }
    StepFades();
    DetectTrackEnd();
}

void MusicPlayer::DetectTrackEnd() {
    if (!_isPlaying || _isPaused || _currentSource == nullptr)
        return;
    const float time = static_cast<float>(_currentSource->Time());
    if (_currentTime > 0.0f && std::fabs(time) <= kEpsilon) {
        PlayNext();
    } else {
        _currentTime = time;
    }
}

int MusicPlayer::StartFade(Platform::AudioSourceComponent* aSource, float aStart, float aEnd, float aDuration, bool aStop) {
    if (aSource == nullptr)
        return 0;
    _fades.erase(std::remove_if(_fades.begin(), _fades.end(), [aSource](const Fade& aFade) { return aFade.source == aSource; }),
                 _fades.end());
    // Ids start at 1, leaving 0 for no fade. The target is clamped because StepFade clamps the
    // volume: a target of 1.5 could never be reached and the fade would never finish.
    Fade fade{++_lastFadeId, aSource, aStart, std::clamp(aEnd, 0.0f, 1.0f), aDuration, Platform::Time::UnscaledSinceStart(), aStop};
    // A routine does its first step when it starts.
    if (!StepFade(fade))
        _fades.push_back(fade);
    return fade.id;
}

void MusicPlayer::StopFade(int aId) {
    if (aId == 0)
        return;
    _fades.erase(std::remove_if(_fades.begin(), _fades.end(), [aId](const Fade& aFade) { return aFade.id == aId; }), _fades.end());
}

void MusicPlayer::StepFades() {
    _fades.erase(std::remove_if(_fades.begin(), _fades.end(), [this](Fade& aFade) { return StepFade(aFade); }), _fades.end());
}

// Interpolates linearly over unscaled time and returns true once the target is reached: from 1 to
// 0 over 1 s, the volume is 0.75 after 0.25 s. A duration of zero jumps to the target on the first
// step, so StartFade never stores that fade.
bool MusicPlayer::StepFade(Fade& aFade) {
    const double elapsed = Platform::Time::UnscaledSinceStart() - aFade.begin;
    const float t = aFade.duration > 0.0f ? std::clamp(static_cast<float>(elapsed / aFade.duration), 0.0f, 1.0f) : 1.0f;
    const float volume = std::clamp(aFade.start + (aFade.end - aFade.start) * t, 0.0f, 1.0f);
    aFade.source->SetVolume(volume);
    if (std::fabs(volume - aFade.end) > kEpsilon)
        return false;
    if (aFade.stop)
        aFade.source->Stop();
    return true;
}

} // namespace Vexmire
