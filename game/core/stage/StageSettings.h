#pragma once
#include <memory>

#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class StageSettingsSlot;

/// One level's tuning values, on one object of every level scene. While its level is loaded it is
/// the game's current stage settings (`Game.StageSettings`): it registers itself in the injected
/// slot when it starts and takes itself out when it is destroyed.
class StageSettings : public Platform::SceneComponent {
public:
    float healthCoef = 1.0f;      // multiplies a creature's health range, > 0
    float damageCoef = 1.0f;      // multiplies a creature's damage, >= 0
    float moneyDropChance = 0.0f; // extra chance of money drops, 0..1
    float ammoDropChance = 0.0f;  // extra chance of ammunition drops, 0..1

    std::shared_ptr<StageSettingsSlot> Game; // injected: the game's slot for the current settings

    void OnStart() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<StageSettings>& aType);
};

} // namespace Vexmire
