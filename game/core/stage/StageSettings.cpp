/*
 * Ties a level's tuning values to the game's shared slot for as long as the component lives,
 * filling the slot on start and emptying it on destruction.
 */
#include "game/core/stage/StageSettings.h"

#include "framework/inject/DI.h"
#include "game/core/stage/StageSettingsSlot.h"

namespace Vexmire {

void StageSettings::OnStart() {
    // Injection has to come first: it fills Game, which the next test reads.
    Kelmont::DI::InjectMono(this);
    if (Game != nullptr) {
        Game->Set(this);
    }
}

void StageSettings::OnDestroyed() {
    // Game is still null when OnStart never ran or the injection supplied no slot, and then there
    // is nothing to clear.
    if (Game != nullptr) {
        Game->Clear(this);
    }
}

void StageSettings::Describe(Platform::TypeBuilder<StageSettings>& aType) {
    aType.Base<Platform::SceneComponent>().Name("StageSettings");
    aType.Field("healthCoef", &StageSettings::healthCoef).Serialized();
    aType.Field("damageCoef", &StageSettings::damageCoef).Serialized();
    aType.Field("moneyDropChance", &StageSettings::moneyDropChance).Serialized();
    aType.Field("ammoDropChance", &StageSettings::ammoDropChance).Serialized();
    aType.Field("Game", &StageSettings::Game).Inject();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::StageSettings)
