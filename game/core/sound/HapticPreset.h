#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/core/sound/HapticId.h"
#include "game/core/sound/HapticPresetData.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// One row of a haptic table.
struct HapticItem {
    std::shared_ptr<HapticPresetData> preset; // {"asset": "Data/Haptics/…"}
    HapticId hapticId = HapticId::None;

    static void Describe(Platform::TypeBuilder<HapticItem>& aType);
};

/// The table that maps an object's vibration slots to haptic patterns. Every vibration of the game
/// goes through the static `MakeHaptic`, which obeys the player's vibration setting; that setting
/// is read from the shared settings record, which the first `HapticPreset` to wake loads (the last
/// one to wake is the current one).
class HapticPreset : public Platform::SceneComponent {
public:
    std::vector<HapticItem> haptics; // first matching row wins
    bool getFromRoot = false;        // kept for data files; the table is never copied from the parent

    /// (found, data) for the first row of aId; (false, nullptr) when absent.
    [[nodiscard]] std::pair<bool, std::shared_ptr<HapticPresetData>> GetHaptic(HapticId aId) const;
    /// Plays the device's form of aId's pattern; nothing when absent.
    void MakeHaptic(HapticId aId) const;
    /// Plays one item: a warning before any preset woke; nothing with vibrations off or the item disabled.
    static void MakeHaptic(const HapticPresetData::Item& aItem);

    /// The preset that woke last; nullptr before any (or after it was destroyed).
    [[nodiscard]] static HapticPreset* Current();
    /// Whether a preset woke and the settings record allows vibrations.
    [[nodiscard]] static bool VibrationsEnabled();
    /// Forgets the current preset (tests, a new run).
    static void ResetCurrent();

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<HapticPreset>& aType);
};

} // namespace Vexmire
