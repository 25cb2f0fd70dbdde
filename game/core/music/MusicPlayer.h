#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/music/MusicPlaylist.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class AudioSourceComponent;
}

namespace Vexmire {

/// The game's music (a component of the boot scene, with two audio sources on its object). It
/// loads tracks of the playlist on demand and keeps them, cross-fades between its two sources,
/// keeps a current theme (an action and an idle track) and a queue of themes that follow, and
/// pauses, resumes and stops with fades. Fades run on unscaled time, so they also run while the
/// game is paused.
class MusicPlayer : public Platform::SceneComponent {
public:
    /// A pair of tracks: one while fighting, one while calm; a single theme plays one for both.
    struct ThemeItem {
        int actionId = 0;
        int idleId = 0;
        bool isSingle = false;

        friend bool operator==(const ThemeItem&, const ThemeItem&) = default;
        static void Describe(Platform::TypeBuilder<ThemeItem>& aType);
    };

    static constexpr const char* kPlaylistPath = "Data/music_playlist";

    float actionFadeDuration = 0.2f; // seconds of cross-fade into an action track
    float idleFadeDuration = 1.2f;   // seconds of cross-fade into an idle track
    float stopFadeDuration = 1.0f;   // seconds of the stop, pause and resume fades
    float masterVolume = 1.0f;       // 0..1, the volume a track fades up to
    float delayBeforeIdle = 2.0f;    // seconds without creatures on screen before idle mode
    std::string mainMenuTheme;       // song name of the lobby track
    int countToAction = 1;           // creatures on screen that start action mode, >= 1

    /// Loads and copies the playlist at a resource path; a missing one leaves an empty playlist.
    void LoadData(const std::string& aPath);
    /// Starts loading a track unless it is loaded or loading.
    void PreloadTrack(int aId);
    /// With aForceSwitch or while nothing plays, the theme plays at once and the queue empties;
    /// otherwise it is queued and plays when the current track ends.
    void AddTheme(int aActionTrackId, int aIdleTrackId, bool aForceSwitch = false, bool aSingle = false);
    /// Makes the theme current and plays its track for the current mode; the queue stays.
    void PlayTheme(const ThemeItem& aTheme);
    /// The lobby track as a single theme, at once; a warning when the playlist has no such song.
    void PlayMainTheme();
    /// Cross-fades to a loaded track; a track still loading plays when a load completes.
    void Play(int aId);
    /// The next queued theme, or the current theme again.
    void PlayNext();
    void ActionMode();
    void IdleMode();
    void Stop();
    void Pause();
    void Resume();
    /// Fades the current source out (and stops it) and the other in with aClip, after aDelay
    /// seconds of game time; a cross-fade asked for earlier and still waiting is dropped.
    void CrossFade(Platform::AudioClipPtr aClip, float aMaxVolume, float aFadingTime, float aDelay);

    [[nodiscard]] bool IsMute() const { return _isMute; }
    /// Muting stops the music; unmuting does not restart it.
    MusicPlayer& SetMute(bool aMute);
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    [[nodiscard]] bool IsActionMode() const { return _isActionMode; }
    [[nodiscard]] int CurrentSongId() const { return _currentSongId; }
    [[nodiscard]] const ThemeItem& CurrentTheme() const { return _currentTheme; }
    [[nodiscard]] const std::vector<ThemeItem>& CurrentPlaylist() const { return _playlist; }
    [[nodiscard]] const MusicPlaylist& Playlist() const { return _musicPlaylist; }
    [[nodiscard]] int MainMenuTrackId() const { return _mainMenuTrackId; }
    /// The fraction of the current track played, 0..1.
    [[nodiscard]] float PlayTime() const { return _clipLength > 0.0f ? _currentTime / _clipLength : 0.0f; }
    [[nodiscard]] bool IsLoaded(int aId) const;
    [[nodiscard]] bool IsLoading(int aId) const;
    /// The source that plays the current track (nullptr before the first); owned by this object.
    [[nodiscard]] Platform::AudioSourceComponent* CurrentSource() const { return _currentSource; }

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<MusicPlayer>& aType);

private:
    struct Fade {
        int id = 0;
        Platform::AudioSourceComponent* source = nullptr; // one of this object's two
        float start = 0.0f;
        float end = 0.0f;
        float duration = 0.0f; // seconds of unscaled time
        double begin = 0.0;    // unscaled time it started
        bool stop = false;     // stop the source when the fade ends
    };
    struct PendingCrossFade {
        Platform::AudioClipPtr clip;
        float maxVolume = 0.0f;
        float fadingTime = 0.0f;
        float delay = 0.0f; // seconds of game time still to wait
    };

    void OnLoadDone(const std::string& aRequested, const std::shared_ptr<Platform::Object>& aAsset);
    [[nodiscard]] Platform::AudioClipPtr FindClip(int aId) const;
    [[nodiscard]] int ModeTrack(const ThemeItem& aTheme) const { return _isActionMode ? aTheme.actionId : aTheme.idleId; }
    void RunCrossFade(const PendingCrossFade& aFade);
    /// Starts a fade; any fade still running on the same source ends first, so a newer fade
    /// (a resume after a pause) is never cut off by an older one's stop.
    int StartFade(Platform::AudioSourceComponent* aSource, float aStart, float aEnd, float aDuration, bool aStop);
    void StopFade(int aId);
    void StepFades();
    bool StepFade(Fade& aFade);
    void DetectTrackEnd();

    bool _isInit = false;
    MusicPlaylist _musicPlaylist;
    std::unordered_map<std::string, Platform::AudioClipPtr> _clips; // by clip name
    int _mainMenuTrackId = -1;
    Platform::AudioSourceComponent* _primary = nullptr;   // same object's
    Platform::AudioSourceComponent* _secondary = nullptr; // same object's
    ThemeItem _currentTheme;
    std::vector<ThemeItem> _playlist;
    Platform::AudioSourceComponent* _currentSource = nullptr;
    float _clipLength = 0.0f;
    bool _curIsPrimary = true;
    std::vector<Fade> _fades;
    int _curFade = 0; // ids in _fades; 0 for none
    int _newFade = 0;
    int _lastFadeId = 0;
    bool _hasPendingCrossFade = false;
    PendingCrossFade _pendingCrossFade;
    int _currentSongId = -1;
    float _currentTime = 0.0f;
    bool _isPlaying = false;
    bool _isPaused = false;
    float _pausedTime = 0.0f;
    bool _isActionMode = false;
    bool _isMute = false;
    std::vector<std::string> _loading;
    std::vector<int> _playPending;
};

} // namespace Vexmire
