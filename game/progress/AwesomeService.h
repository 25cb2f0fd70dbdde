#pragma once
#include "framework/core/ISystem.h"

namespace Vexmire {

/// Counts the deeds (explosions, headshots, kills) that earn the hero a speech-bubble cheer.
class AwesomeService : public Kelmont::ISystem {
public:
    /// Counts one explosion.
    AwesomeService& Explosion() {
        ++_explosions;
        return *this;
    }
    [[nodiscard]] int Explosions() const { return _explosions; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

private:
    int _explosions = 0;
};

} // namespace Vexmire
