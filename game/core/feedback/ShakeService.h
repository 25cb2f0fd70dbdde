#pragma once
#include <string_view>

#include "framework/core/ISystem.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
class KelCameraShake;
class KelCameraShakePreset;
} // namespace Kelmont

namespace Vexmire {

/// Camera shakes of the game (damage, explosions, weapon fire), obeying the player's
/// camera-shake setting, which is read once when the service is added and followed from then on.
class ShakeService : public Kelmont::ISystem {
public:
    Kelmont::KelCameraShake* ShakeCamera = nullptr; // injected; the boot scene's shaker

    /// Reads the shared settings record ("settings_slot_0"); shakes are allowed from now on.
    void AddedToEngine() override;
    /// No shake is allowed from now on.
    void RemovedFromEngine() override;

    /// Shakes by preset name; nothing with the setting off, an empty name or no shaker.
    ShakeService& Shake(std::string_view aShakeName);
    /// Shakes with a preset; nothing with the setting off, no preset or no shaker.
    ShakeService& Shake(const Kelmont::KelCameraShakePreset* aPreset);

    static void Describe(Platform::TypeBuilder<ShakeService>& aType);

private:
    [[nodiscard]] bool Allowed() const;

    bool _inEngine = false; // between AddedToEngine and RemovedFromEngine
};

} // namespace Vexmire
