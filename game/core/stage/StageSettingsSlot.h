#pragma once
#include "platform/core/Ref.h"

namespace Vexmire {

class StageSettings;

/// Where the running game keeps the current level's `StageSettings` (what `Game.StageSettings`
/// reads). The composition root registers one slot as a singleton; every level's `StageSettings`
/// is injected with it, fills it when it starts and empties it when it is destroyed.
///
/// The slot holds the settings weakly: it reads as none once their level is gone.
class StageSettingsSlot {
public:
    /// The current level's settings; nullptr while no level with settings is loaded.
    [[nodiscard]] StageSettings* Get() const { return _current.Get(); }
    StageSettingsSlot& Set(StageSettings* aSettings);
    /// Empties the slot only while it holds aSettings, so an old level going after a new one
    /// started leaves the new level's settings in place.
    StageSettingsSlot& Clear(const StageSettings* aSettings);

private:
    Platform::Ref<StageSettings> _current;
};

} // namespace Vexmire
