#pragma once

namespace Vexmire {

/// The engine priorities of the game's four scenarios. Higher runs earlier in every phase, so a
/// frame goes Player, Gameplay, Service, Menu, and then the framework's own scenarios (pool
/// loader 0, delayed calls and task chains -1, tweens -2).
struct Priority {
    static constexpr int Menu = 1;
    static constexpr int Services = 2;
    static constexpr int Gameplay = 3;
    static constexpr int Player = 4;
};

} // namespace Vexmire
