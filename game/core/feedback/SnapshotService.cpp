/*
 * Blends two mixer snapshots, one for the full mix and one for UI sounds only. SetMixer stores the
 * mixer and resolves both snapshots, either when called directly or through AddedToEngine. The two
 * public switches differ only in the weights they pass to Transition, which leaves the fade over
 * time to the mixer.
 */
#include "game/core/feedback/SnapshotService.h"

#include "framework/log/K.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"

PLATFORM_REGISTER_TYPE(Vexmire::SnapshotService)

namespace Vexmire {

void SnapshotService::AddedToEngine() {
    // A mixer set beforehand is kept, along with its snapshots.
    if (!_masterMixer)
        SetMixer(Platform::AudioEngine::Instance().MasterMixer());
}

SnapshotService& SnapshotService::SetMixer(std::shared_ptr<Platform::AudioMixer> aMixer, Platform::AudioMixerSnapshot* aMain,
                                           Platform::AudioMixerSnapshot* aUiSoundsOnly) {
    _masterMixer = std::move(aMixer);
    // Both pointers are overwritten even when null, so none from the previous mixer stays behind;
    // the lookups below then fill the gaps.
    _snapshotMain = aMain;
    _snapshotUiSoundsOnly = aUiSoundsOnly;
    if (_masterMixer) {
        if (_snapshotMain == nullptr)
            _snapshotMain = _masterMixer->FindSnapshot("Main");
        if (_snapshotUiSoundsOnly == nullptr)
            _snapshotUiSoundsOnly = _masterMixer->FindSnapshot("UiSoundsOnly");
    }
    return *this;
}

SnapshotService& SnapshotService::ToAllSounds(float aTransitionTime) {
    Transition(1.0f, 0.0f, aTransitionTime);
    return *this;
}

SnapshotService& SnapshotService::ToUiSoundsOnly(float aTransitionTime) {
    Transition(0.0f, 1.0f, aTransitionTime);
    return *this;
}

void SnapshotService::Transition(float aMain, float aUiOnly, float aSeconds) {
    // Stored before the check, so Weights() reports the last request even when the mix could not
    // be changed.
    _weights = {aMain, aUiOnly};
    if (!_masterMixer || _snapshotMain == nullptr || _snapshotUiSoundsOnly == nullptr) {
        Kelmont::K::Warning("No mixer with the \"Main\" and \"UiSoundsOnly\" snapshots; the sound mix is unchanged.", "SnapshotService");
        return;
    }
    // The order must match _weights: main first, UI-only second.
    const std::array<Platform::AudioMixerSnapshot*, 2> snapshots{_snapshotMain, _snapshotUiSoundsOnly};
    _masterMixer->TransitionToSnapshots(snapshots, _weights, aSeconds);
}

} // namespace Vexmire
