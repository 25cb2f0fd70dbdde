#pragma once
#include <memory>
#include <vector>

#include "game/core/feedback/SnapshotId.h"
#include "game/core/feedback/SnapshotPreset.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class AudioMixer;
class AudioMixerSnapshot;
} // namespace Platform

namespace Vexmire {

/// Blends the audio mixer among a list of named snapshots: one at full weight at start, then an
/// eased fade from the current one to the next on each `SetSnapshot` (per frame, scaled time).
class SnapshotManager : public Platform::SceneComponent {
public:
    std::shared_ptr<Platform::AudioMixer> mixer;  // none: the game's master mixer at start
    std::shared_ptr<SnapshotPreset> snapshotList; // {"asset": "Data/…"}
    SnapshotId currentSnapshot = SnapshotId::GameMenu;

    /// Fades to aId at aSwitchSpeed (rate per second); nothing for the current id or one the list lacks.
    SnapshotManager& SetSnapshot(SnapshotId aId, float aSwitchSpeed);
    /// Menus fade to the snapshot of the same number, `Gameplay` to the last environment; speed 4.
    SnapshotManager& SetGroup(SnapshotGroup aGroup);
    [[nodiscard]] SnapshotId LastGameplaySnapshot() const { return _lastGameplaySnapshot; }
    /// Only environment ids (2 and above) are taken.
    SnapshotManager& SetLastGameplaySnapshot(SnapshotId aId);
    /// List position of the first item of aId, or -1.
    [[nodiscard]] int GetIndex(SnapshotId aId) const;
    [[nodiscard]] const std::vector<float>& Weights() const { return _weights; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void OnStart() override;
    void OnFrame() override;
    /// One fade step of aDeltaTime seconds (OnFrame calls it with the frame time).
    void Advance(float aDeltaTime);

    static void Describe(Platform::TypeBuilder<SnapshotManager>& aType);

private:
    void Apply();

    std::vector<float> _weights;                           // one per list entry
    std::vector<Platform::AudioMixerSnapshot*> _snapshots; // the list's, in list order; owned by the mixer
    SnapshotId _lastGameplaySnapshot = SnapshotId::GameMenu;
    int _prevIndex = -1;
    int _curIndex = -1;
    float _delta = 0.0f;
    float _switchSpeed = 0.0f;
    bool _isAnimate = false;
};

} // namespace Vexmire
