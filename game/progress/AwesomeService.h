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
    /// Counts one kill of a creature.
    AwesomeService& Kill() {
        ++_kills;
        return *this;
    }
    [[nodiscard]] int Kills() const { return _kills; }
    /// Counts one headshot kill.
    AwesomeService& Headshot() {
        ++_headshots;
        return *this;
    }
    [[nodiscard]] int Headshots() const { return _headshots; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

private:
    int _explosions = 0;
    int _kills = 0;
    int _headshots = 0;
};

} // namespace Vexmire
