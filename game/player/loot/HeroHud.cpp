/*
 * Passes one visibility switch on to three screen controllers, looking each up on every call and
 * skipping those that are absent, so no pointer is kept between calls.
 */
#include "game/player/loot/HeroHud.h"

#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/menus/touch/TouchInputController.h"

namespace Vexmire {

void ShowHeroHud(bool aVisible) {
    if (auto* hud = MenuController<IngameController>())
        aVisible ? hud->Show() : hud->Hide();
    if (auto* bars = MenuController<HealthBarController>())
        aVisible ? bars->Show() : bars->Hide();
    if (auto* touch = MenuController<TouchInputController>())
        aVisible ? touch->Show() : touch->Hide();
}

} // namespace Vexmire
