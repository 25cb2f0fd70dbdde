#pragma once
#include "framework/core/ISystem.h"

namespace Vexmire {

/// The achievements statistics of the player, tracked by the game's events.
class AchievementsService : public Kelmont::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

} // namespace Vexmire
