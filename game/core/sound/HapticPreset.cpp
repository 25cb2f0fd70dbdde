/*
 * Turns a slot id into a device vibration. The member MakeHaptic finds the row, lets the row's
 * data choose the form for this device, and hands that item to the static MakeHaptic, which checks
 * the shared state and settings before it calls the haptics service. OnWake must have run on some
 * preset first, as it sets the process-wide flag that the static calls test.
 */
#include "game/core/sound/HapticPreset.h"

#include "framework/log/K.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/Ref.h"

PLATFORM_REGISTER_TYPE(Vexmire::HapticPreset)

namespace Vexmire {

namespace {

// Process-wide: the preset that woke last, and whether one woke (and read the settings) yet.
Platform::Ref<HapticPreset> current;
// Stays true when the preset that woke is destroyed; ResetCurrent is what clears it here.
bool initialized = false;

} // namespace

void HapticItem::Describe(Platform::TypeBuilder<HapticItem>& aType) {
    aType.Field("preset", &HapticItem::preset).Serialized();
    aType.Field("hapticId", &HapticItem::hapticId).Serialized();
}

void HapticPreset::Describe(Platform::TypeBuilder<HapticPreset>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("haptics", &HapticPreset::haptics).Serialized();
    aType.Field("getFromRoot", &HapticPreset::getFromRoot).Serialized();
}

std::pair<bool, std::shared_ptr<HapticPresetData>> HapticPreset::GetHaptic(HapticId aId) const {
    for (const HapticItem& item : haptics) {
        // The first row with the id decides: if its preset is null the result is (false, nullptr),
        // even when a later row with the same id has data.
        if (item.hapticId == aId)
            return {item.preset != nullptr, item.preset};
    }
    return {false, nullptr};
}

void HapticPreset::MakeHaptic(HapticId aId) const {
    const auto [found, data] = GetHaptic(aId);
    if (found)
        MakeHaptic(data->GetPreset());
}

void HapticPreset::MakeHaptic(const HapticPresetData::Item& aItem) {
    if (!initialized) {
        Kelmont::K::Warning("HapticPreset not initialized yet!", "HapticPreset");
        return;
    }
    // Read on each call, so a changed setting counts from the next vibration.
    if (!aItem.enabled || !SettingsBoxLoader::Shared().vibrations)
        return;
    Platform::Haptics& haptics = Platform::Haptics::Instance();
    switch (aItem.kind) {
    case HapticKind::Simple: haptics.PlayPreset(aItem.simpleHaptic); break;
    case HapticKind::Emphasis: haptics.PlayEmphasis(aItem.amplitude, aItem.frequency); break;
    case HapticKind::Constant: haptics.PlayConstant(aItem.amplitude, aItem.frequency, aItem.duration); break;
    }
}

HapticPreset* HapticPreset::Current() { return current.Get(); }

bool HapticPreset::VibrationsEnabled() { return initialized && SettingsBoxLoader::Shared().vibrations; }

void HapticPreset::ResetCurrent() {
    current = {};
    initialized = false;
}

void HapticPreset::OnWake() {
    current = Platform::Ref<HapticPreset>(this);
    initialized = true;
    (void)SettingsBoxLoader::Shared();
}

} // namespace Vexmire
