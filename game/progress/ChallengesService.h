#pragma once
#include "framework/core/ISystem.h"

namespace Vexmire {

/// The current level's challenges and their stars.
class ChallengesService : public Kelmont::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

} // namespace Vexmire
