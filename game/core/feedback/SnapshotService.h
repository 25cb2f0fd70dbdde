#pragma once
#include <array>
#include <memory>

#include "framework/core/ISystem.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class AudioMixer;
class AudioMixerSnapshot;
} // namespace Platform

namespace Vexmire {

/// Switches the game's sound between everything and UI sounds only (pause and level-end
/// screens), by blending the master mixer's "Main" and "UiSoundsOnly" snapshots.
class SnapshotService : public Kelmont::ISystem {
public:
    /// Takes the mixer and snapshots from the audio engine's master mixer unless set before.
    void AddedToEngine() override;
    void RemovedFromEngine() override {}

    /// Uses this mixer and these snapshots (owned by the mixer); null snapshots are looked up by name.
    SnapshotService& SetMixer(std::shared_ptr<Platform::AudioMixer> aMixer, Platform::AudioMixerSnapshot* aMain = nullptr,
                              Platform::AudioMixerSnapshot* aUiSoundsOnly = nullptr);

    /// Weights 1 for the main snapshot and 0 for UI-only over aTransitionTime seconds (0: at once).
    SnapshotService& ToAllSounds(float aTransitionTime);
    /// Weights 0 for the main snapshot and 1 for UI-only over aTransitionTime seconds (0: at once).
    SnapshotService& ToUiSoundsOnly(float aTransitionTime);
    /// The weights last asked for: main, UI-only.
    [[nodiscard]] const std::array<float, 2>& Weights() const { return _weights; }

    static void Describe(Platform::TypeBuilder<SnapshotService>& aType) { (void)aType; }

private:
    void Transition(float aMain, float aUiOnly, float aSeconds);

    std::shared_ptr<Platform::AudioMixer> _masterMixer;
    Platform::AudioMixerSnapshot* _snapshotMain = nullptr;         // owned by _masterMixer
    Platform::AudioMixerSnapshot* _snapshotUiSoundsOnly = nullptr; // owned by _masterMixer
    std::array<float, 2> _weights{1.0f, 0.0f};
};

} // namespace Vexmire
