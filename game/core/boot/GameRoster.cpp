/*
 * Builds the boot's services and screen controllers from two hard-coded sequences, each entry
 * going through a small template that creates the object in its scenario and then records its type
 * name. Services get one step more: when a dependency injector exists, each is fetched back from
 * the scenario and injected before the next is created. The scenarios hold the created objects,
 * and nothing is stored here, so the caller's name list is the only record this code leaves. Names
 * are appended and the list is never cleared, so it mirrors creation order after whatever it
 * already held.
 */
#include "game/core/boot/GameRoster.h"

#include "game/core/feedback/TimeScaleService.h"
#include "game/core/feedback/LutEffectService.h"
#include "game/core/feedback/VignetteService.h"
#include "game/core/feedback/SnapshotService.h"
#include "game/core/feedback/ShakeService.h"
#include "game/core/input/InputService.h"
#include "game/core/input/InputMapperService.h"
#include "game/core/input/InputChangeService.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/AwesomeService.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/PhraseService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/DialogueController.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "game/ui/hud/FlyingThingsController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GiveThingController.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/NotificationsController.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/hud/WideScreenController.h"
#include "game/ui/menus/AchievementsController.h"
#include "game/ui/menus/AuthorsController.h"
#include "game/ui/menus/GDPRPopupController.h"
#include "game/ui/menus/controls/GamepadControlsEditorController.h"
#include "game/ui/menus/controls/KeyHandlePopupController.h"
#include "game/ui/menus/controls/KeyboardControlsEditorController.h"
#include "game/ui/menus/LanguagePopupController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/menus/controls/MobileControlsEditorController.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "game/ui/screens/ChapterFinalController.h"
#include "game/ui/screens/DebriefingController.h"
#include "game/ui/screens/HardModeDebriefingController.h"
#include "game/ui/screens/HardModeFinalController.h"
#include "game/ui/screens/HardModePauseController.h"
#include "game/ui/screens/HardModeReviveController.h"
#include "game/ui/screens/PauseController.h"
#include "game/ui/screens/ReviveController.h"
#include "framework/inject/DI.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

namespace {

// Creates one service, injects it and records its name, in that order. Because this finishes
// before the next service is created, a later service that looks up an earlier one finds it
// already injected, provided an injector was present. With no injector the service still exists
// and is still recorded, but its injected members are not filled here.
template <class T>
void CreateService(Service& aService, std::vector<std::string>& aNames) {
    aService.Create<T>();
    // Services take their shared objects by injection, filled as soon as they are made.
    if (Kelmont::DI::Injector() != nullptr) {
        // The scenario is asked for the object by type, since the result of Create is not used. If
        // the lookup gives null, injection is skipped without a message and boot goes on.
        if (T* created = aService.Get<T>())
            Kelmont::DI::Inject<T>(created);
    }
    // Runs whether or not injection took place, so a name in the list shows that creation was
    // requested, not that the service was injected.
    aNames.push_back(Platform::TypeInfo::Get<T>().Name());
}

// The controller counterpart of CreateService, without the injection step: the code here neither
// fetches the controller back nor passes it to the injector. A controller that needs injected
// members must therefore get them by another route.
template <class T>
void CreateController(Menu& aMenu, std::vector<std::string>& aNames) {
    aMenu.Create<T>();
    aNames.push_back(Platform::TypeInfo::Get<T>().Name());
}

} // namespace

// The sequence is a dependency order, so a new service belongs after those it looks up when added.
// Starting from an empty list, the names fill indices 0 to 14, with PhraseService at index 5. A
// second call would request every service again and append the same names again.
void GameRoster::CreateServices(Service& aService, std::vector<std::string>& aNames) {
    CreateService<GameStateService>(aService, aNames);
    CreateService<GameModeService>(aService, aNames);
    CreateService<TimeScaleService>(aService, aNames);
    CreateService<LutEffectService>(aService, aNames);
    CreateService<VignetteService>(aService, aNames);
    CreateService<PhraseService>(aService, aNames);
    CreateService<AwesomeService>(aService, aNames);
    CreateService<SnapshotService>(aService, aNames);
    CreateService<ShakeService>(aService, aNames);
    CreateService<AchievementsService>(aService, aNames);
    CreateService<TrackService>(aService, aNames);
    CreateService<ChallengesService>(aService, aNames);
    CreateService<InputService>(aService, aNames);
    CreateService<InputMapperService>(aService, aNames);
    CreateService<InputChangeService>(aService, aNames);
}

// Position matters here as well: move an entry only after checking which controllers it looks up
// when added. If the same list is passed after CreateServices has filled indices 0 to 14,
// WideScreenController lands at index 15 and LanguagePopupController at 47.
void GameRoster::CreateControllers(Menu& aMenu, std::vector<std::string>& aNames) {
    CreateController<WideScreenController>(aMenu, aNames);
    CreateController<IngameWideScreenController>(aMenu, aNames);
    CreateController<BlurController>(aMenu, aNames);
    CreateController<TransitionController>(aMenu, aNames);
    CreateController<LobbyController>(aMenu, aNames);
    CreateController<DebriefingController>(aMenu, aNames);
    CreateController<IngameController>(aMenu, aNames);
    CreateController<HealthBarController>(aMenu, aNames);
    CreateController<PauseController>(aMenu, aNames);
    CreateController<FlyingLabelsController>(aMenu, aNames);
    CreateController<FlyingThingsController>(aMenu, aNames);
    CreateController<TouchInputController>(aMenu, aNames);
    CreateController<ReviveController>(aMenu, aNames);
    CreateController<DialogueController>(aMenu, aNames);
    CreateController<SettingsController>(aMenu, aNames);
    CreateController<AchievementsController>(aMenu, aNames);
    CreateController<CursorController>(aMenu, aNames);
    CreateController<NotificationsController>(aMenu, aNames);
    CreateController<ChapterFinalController>(aMenu, aNames);
    CreateController<GiveThingController>(aMenu, aNames);
    CreateController<AuthorsController>(aMenu, aNames);
    CreateController<PopupController>(aMenu, aNames);
    CreateController<KeyHandlePopupController>(aMenu, aNames);
    CreateController<GDPRPopupController>(aMenu, aNames);
    CreateController<GamepadController>(aMenu, aNames);
    CreateController<MobileControlsEditorController>(aMenu, aNames);
    CreateController<GamepadControlsEditorController>(aMenu, aNames);
    CreateController<KeyboardControlsEditorController>(aMenu, aNames);
    CreateController<HardModePauseController>(aMenu, aNames);
    CreateController<HardModeReviveController>(aMenu, aNames);
    CreateController<HardModeDebriefingController>(aMenu, aNames);
    CreateController<HardModeFinalController>(aMenu, aNames);
    CreateController<LanguagePopupController>(aMenu, aNames);
}

} // namespace Vexmire
