/*
 * Cross-fades mixer snapshots by computing their weights frame by frame. OnStart builds two
 * parallel arrays from the list, snapshots and weights, so a list position indexes both.
 * SetSnapshot picks the outgoing and incoming positions and restarts the progress value; OnFrame
 * feeds Advance, which moves that progress towards 1 and rewrites the two weights. Each change
 * reaches the mixer through Apply.
 */
#include "game/core/feedback/SnapshotManager.h"

#include <cmath>

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"

PLATFORM_REGISTER_TYPE(Vexmire::SnapshotManager)

namespace Vexmire {

namespace {
constexpr float kGroupSwitchSpeed = 4.0f;
// The eased progress only creeps towards 1, so a fade counts as done within this distance. At
// speed 4 and 60 frames per second that takes about 167 frames, or 2.8 s.
constexpr float kFadeEpsilon = 0.00001f;
} // namespace

void SnapshotManager::Describe(Platform::TypeBuilder<SnapshotManager>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("snapshotList", &SnapshotManager::snapshotList).Serialized();
    aType.Field("currentSnapshot", &SnapshotManager::currentSnapshot).Serialized();
}

void SnapshotManager::OnStart() {
    if (!snapshotList) {
        Kelmont::K::Assert(true, "`SnapshotList` is not assigned for the `SnapshotManager`!", "SnapshotManager", this, true);
        return;
    }
    if (!mixer)
        mixer = Platform::AudioEngine::Instance().MasterMixer();
    _weights.clear();
    _snapshots.clear();
    for (const SnapshotPreset::SnapshotItem& item : snapshotList->snapshots) {
        Platform::AudioMixerSnapshot* snapshot = mixer ? mixer->FindSnapshot(item.snapshot) : nullptr;
        if (snapshot == nullptr) {
            Kelmont::K::Warning("Snapshot `" + item.snapshot + "` is not in the mixer; its weight is ignored.", "SnapshotManager", this);
        }
        // A snapshot that was not found is pushed as null too; leaving it out would shift later
        // entries away from their list positions.
        _snapshots.push_back(snapshot);
        _weights.push_back(item.id == currentSnapshot ? 1.0f : 0.0f);
    }
    Apply();
}

int SnapshotManager::GetIndex(SnapshotId aId) const {
    if (!snapshotList)
        return -1;
    const auto& items = snapshotList->snapshots;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == aId)
            return static_cast<int>(i);
    }
    return -1;
}

SnapshotManager& SnapshotManager::SetLastGameplaySnapshot(SnapshotId aId) {
    // Menu ids are ignored, so opening a menu keeps the environment to return to.
    if (static_cast<int>(aId) >= static_cast<int>(SnapshotId::EnvironmentRegularOutdoor))
        _lastGameplaySnapshot = aId;
    return *this;
}

SnapshotManager& SnapshotManager::SetSnapshot(SnapshotId aId, float aSwitchSpeed) {
    // currentSnapshot already names the target while a fade runs, so repeating the request does
    // not restart the fade.
    if (aId == currentSnapshot)
        return *this;
    const int next = GetIndex(aId);
    // An id the list lacks (or a list never set up) changes nothing: there is no weight to write.
    if (next < 0 || static_cast<size_t>(next) >= _weights.size())
        return *this;
    SetLastGameplaySnapshot(aId);
    // Has to be read before currentSnapshot is overwritten below. It is -1 when the list lacks the
    // old id, and then only the new weight is animated.
    _prevIndex = GetIndex(currentSnapshot);
    _curIndex = next;
    _delta = 0.0f;
    _switchSpeed = aSwitchSpeed;
    _isAnimate = true;
    if (_prevIndex >= 0)
        _weights[static_cast<size_t>(_prevIndex)] = 1.0f;
    _weights[static_cast<size_t>(_curIndex)] = 0.0f;
    Apply();
    currentSnapshot = aId;
    return *this;
}

SnapshotManager& SnapshotManager::SetGroup(SnapshotGroup aGroup) {
    switch (aGroup) {
    case SnapshotGroup::GameMenu: return SetSnapshot(SnapshotId::GameMenu, kGroupSwitchSpeed);
    case SnapshotGroup::InventoryMenu: return SetSnapshot(SnapshotId::InventoryMenu, kGroupSwitchSpeed);
    // Until an environment has been recorded this is GameMenu, the member's initial value.
    case SnapshotGroup::Gameplay: return SetSnapshot(_lastGameplaySnapshot, kGroupSwitchSpeed);
    }
    return *this;
}

void SnapshotManager::OnFrame() { Advance(Platform::Time::DeltaTime()); }

void SnapshotManager::Advance(float aDeltaTime) {
    if (!_isAnimate)
        return;
    // Closes a share of the remaining gap, so the fade starts fast and slows down. With speed 4
    // and steps of 0.05 s the share is 0.2, and progress goes 0.2, 0.36, 0.488.
    _delta += (1.0f - _delta) * _switchSpeed * aDeltaTime;
    if (std::fabs(1.0f - _delta) <= kFadeEpsilon) {
        // Snapping to 1 gives the final weights exactly 1 and 0; they are still written and
        // applied below in this last step.
        _delta = 1.0f;
        _isAnimate = false;
    }
    if (_prevIndex >= 0)
        _weights[static_cast<size_t>(_prevIndex)] = 1.0f - _delta;
    _weights[static_cast<size_t>(_curIndex)] = _delta;
    Apply();
}

void SnapshotManager::Apply() {
    // The transition time is 0 because the easing is already in the weights.
    if (mixer)
        mixer->TransitionToSnapshots(_snapshots, _weights, 0.0f);
}

} // namespace Vexmire
