#pragma once
#include <string>
#include <vector>

namespace Vexmire::DevTools {

/// The command-line flag of a developer build that attaches the overlay.
inline constexpr const char* Flag = "--dev-tools";
/// The overlay scenario's engine priority: above the game's four scenarios (Player is 4), so its
/// monitors take each frame's figures before the game's systems run.
inline constexpr int ToolsPriority = 5;

/// Removes every `--dev-tools` from aArguments; true when there was one.
bool TakeFlag(std::vector<std::string>& aArguments);
/// Attaches the overlay once the composition root has booted to the lobby.
void Install();
/// Adds the `Tools` scenario to the engine and a `ToolsHandler` to the composition root's object,
/// and registers the developer commands ("ammo", "weapon") with its console and the four cheats
/// with its cheat panel. Nothing else registers them.
void Attach();

} // namespace Vexmire::DevTools
