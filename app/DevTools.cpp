/*
 * Attaches the developer overlay to a running game in two stages. Install only leaves a hook on
 * the Input phase; the hook waits for a booted Game, removes itself and calls Attach. Attach adds
 * the tools scenario to the engine, passes it to RegisterCheats and then puts a ToolsHandler on
 * the game's object. The command and cheat objects sit in a function static, so the raw pointers
 * handed out stay valid after the call.
 */
#include "app/DevTools.h"

#include <algorithm>
#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/tools/CheatPanel.h"
#include "framework/tools/Console.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsHandler.h"
#include "game/cheats/ConsoleCommands.h"
#include "game/cheats/GameCheats.h"
#include "game/core/boot/Game.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/menus/AdPopupController.h"
#include "platform/core/FrameHooks.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire::DevTools {

bool TakeFlag(std::vector<std::string>& aArguments) {
    // Only whole, equal arguments go: `--dev-tools=1` would stay in the list.
    const auto removed = std::erase(aArguments, std::string(Flag));
    return removed > 0;
}

void Install() {
    // Static, so that the captureless callback can still read the id after Install has returned.
    static int hook = 0;
    hook = Platform::FrameHooks::AddHook(Platform::FramePhase::Input, [] {
        const Game* game = Game::Current();
        if (game == nullptr || !game->IsBooted())
            return;
        // Removed before attaching, so the overlay is added once and not again on each later
        // frame.
        Platform::FrameHooks::RemoveHook(hook);
        Attach();
    });
}

namespace {

// The developer commands and cheats: made once, when the overlay is first attached, and kept for
// the rest of the run (the console and the panel hold them by reference).
struct DeveloperCheats {
    AmmoCommand ammo;
    WeaponCommand weapon;
    AmmoCheat ammoCheat;
    WeaponCheat weaponCheat;
    GodModeCheat godMode;
    UnlockAllLevelsCheat unlockAllLevels;
};

void RegisterCheats(Kelmont::Tools::Tools& aTools) {
    static std::unique_ptr<DeveloperCheats> cheats;
    if (cheats == nullptr)
        cheats = std::make_unique<DeveloperCheats>();
    // Either lookup may give null; that half of the registration is then skipped.
    if (Kelmont::Tools::Console* console = aTools.GetConsole())
        console->Register({&cheats->ammo, &cheats->weapon});
    if (Kelmont::Tools::CheatPanel* panel = aTools.GetCheatPanel()) {
        // A panel that already holds cheats is left as it is, so they are not listed twice.
        if (panel->Count() == 0)
            panel->Register(&cheats->ammoCheat)
                .Register(&cheats->weaponCheat)
                .Register(&cheats->godMode)
                .Register(&cheats->unlockAllLevels);
    }
}

} // namespace

void Attach() {
    Game* game = Game::Current();
    if (game == nullptr) {
        Kelmont::K::Warning("No composition root is running: the developer overlay is not attached.", "[DevTools]");
        return;
    }
    const auto tools = std::make_shared<Kelmont::Tools::Tools>();
    Kelmont::KelEngine::Add(tools, ToolsPriority);
    RegisterCheats(*tools);
    game->GetSceneObject().AddComponent<Kelmont::Tools::ToolsHandler>();
    // The ad notice, which the game itself never shows, tells developers when an ad would play.
    if (Menu* menu = Kelmont::KelEngine::Get<Menu>(); menu != nullptr && menu->Get<AdPopupController>() == nullptr) {
        menu->Create<AdPopupController>();
        Kelmont::K::Log("Ad notice popup added to Menu", "DevTools");
    }
    Kelmont::K::Log("Developer overlay attached", "DevTools");
}

} // namespace Vexmire::DevTools
