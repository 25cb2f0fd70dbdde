#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelCameraShakePreset.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// Shakes the cameras by named presets. For now it takes the requests (finds the preset, counts
/// it and raises `EventShakeRequested`) so the game's shake service can be wired and tested; the
/// oscillation of the cameras is still to come.
class KelCameraShake : public Platform::SceneComponent {
public:
    using ShakeDelegate = KelEvent<const KelCameraShakePreset&>;

    ShakeDelegate EventShakeRequested; // every accepted shake, with its preset

    std::vector<std::shared_ptr<KelCameraShakePreset>> presets; // {"asset": "Data/Shakes/…"}, by asset name

    /// Shakes with the preset whose asset name is aPresetName; false (warning) when none has it.
    bool Shake(std::string_view aPresetName);
    void Shake(const KelCameraShakePreset& aPreset);
    /// Shakes accepted so far.
    [[nodiscard]] int ShakeCount() const { return _shakeCount; }

    static void Describe(Platform::TypeBuilder<KelCameraShake>& aType);

private:
    int _shakeCount = 0;
};

} // namespace Kelmont
