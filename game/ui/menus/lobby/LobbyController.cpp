/*
 * Runs the main menu screen: it fills the view from stored progress, listens to its buttons and
 * carousel, and turns a choice into a level start or a change of screen. Show fills the view,
 * subscribes, then runs a scene queued by RequestSceneAtLobby; Hide takes the subscriptions away.
 * The language and exit popups leave the screen up and just suspend its handlers until they are
 * answered. SetupLobby must come before AddHandlers when the screen opens, because it sets the
 * event flag that decides whether the event button is bound.
 */
#include "game/ui/menus/lobby/LobbyController.h"

#include <cmath>
#include <utility>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/saves/ChallengesBoxLoader.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/SoundId.h"
#include "game/core/states/GameModeService.h"
#include "game/core/text/LanguageIdHelper.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/menus/AchievementsController.h"
#include "game/ui/menus/AuthorsController.h"
#include "game/ui/menus/LanguagePopupController.h"
#include "game/ui/menus/lobby/LevelScrollListView.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "game/ui/screens/flow/LevelStart.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;

namespace {
// Used both as the log sender and as the sender written into each LevelStartRecord.
constexpr const char* kSender = "LobbyController";

// Texts of the lobby.
constexpr const char* kLockedKey = "8EA-QKP";
constexpr const char* kXMasTitleKey = "06B-TIL";
constexpr const char* kXMasDescKey = "7K4-0BB";
constexpr const char* kXMasEndsKey = "CY5-XRD";
constexpr const char* kTitleKey = "FDN-AKW";
constexpr const char* kDescriptionKey = "7YL-SUL";
constexpr const char* kPlayKey = "C7F-EOJ";
constexpr const char* kTimeKey = "5OG-4HT";
constexpr const char* kExitDescriptionKey = "27H-HPG";
constexpr const char* kExitTimerKey = "7JU-CQN";
constexpr const char* kExitYesKey = "BXD-S3Y";
constexpr const char* kExitNoKey = "XDL-7BZ";

// The view's fixed captions: label record and text.
constexpr std::pair<const char*, const char*> kCaptions[] = {
    {"achievements_caption", "VT7-3MQ"}, {"settings_caption", "QS4-8HN"}, {"exit_caption", "XE2-5RW"}};

// Falls back to the key itself when there is no game or no text loader, so a caption is then a
// visible key and callers need no null check.
std::string Text(const char* aKey) {
    const Game* game = Game::Current();
    const TextLoader* texts = game != nullptr ? game->textLoader.Get() : nullptr;
    return texts != nullptr ? texts->Get(aKey) : aKey;
}

// Gives null both when the engine has no Menu and when the Menu has no such controller, so callers
// test one pointer for either case.
template <class T>
T* MenuGet() {
    Menu* menu = KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

MusicPlayer* Music() {
    const Game* game = Game::Current();
    return game != nullptr ? game->musicPlayer.Get() : nullptr;
}

GameModeService* Modes() {
    Service* service = KelEngine::Get<Service>();
    return service != nullptr ? service->Get<GameModeService>() : nullptr;
}
} // namespace

// Injection comes before the view is loaded, so levelManager is already filled in, where an
// injector exists, by the time the view's buttons can lead to a level start.
void LobbyController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    LoadOwnView();
}

// The order matters: RemoveHandlers finds the buttons and the carousel through the view, so the
// view is destroyed last. The popup subscriptions capture this and sit on controllers owned
// elsewhere, so they have to be dropped here too.
void LobbyController::RemovedFromEngine() {
    RemoveHandlers();
    UnsubscribeExitPopup();
    UnsubscribeLanguagePopup();
    DestroyView();
}

// A function-local static, so a request can be stored before a lobby object exists; it is built on
// first use and shared by all lobby instances.
std::string& LobbyController::PendingScene() {
    static std::string scene;
    return scene;
}

std::string& LobbyController::PendingSpawnPoint() {
    static std::string point;
    return point;
}

// Splits at the first '@': "CAVE@DOOR" stores scene "CAVE" and point "DOOR". Without an '@',
// substr takes the whole string, and the point is emptied so that one from an earlier request
// cannot carry over.
void LobbyController::RequestSceneAtLobby(const std::string& aSceneName) {
    const size_t at = aSceneName.find('@');
    PendingScene() = aSceneName.substr(0, at);
    PendingSpawnPoint() = at != std::string::npos ? aSceneName.substr(at + 1) : std::string();
}

bool LobbyController::IsStarting() const { return LevelStart::IsRunning(); }

double LobbyController::SecondsBetween(const Platform::DateTime& aFrom, const Platform::DateTime& aTo) {
    Platform::DateTime from = aFrom;
    Platform::DateTime to = aTo;
    // Works on copies with both offsets set to zero, so two readings taken under different UTC
    // offsets, such as before and after a daylight saving change, differ by just what the clock
    // face shows.
    from.utcOffsetMinutes = to.utcOffsetMinutes = 0; // both are wall-clock readings
    return static_cast<double>(to.ToUnixMilliseconds() - from.ToUnixMilliseconds()) / 1000.0;
}

void LobbyController::Initialize() { _challengesBox = ChallengesBoxLoader::Load(ChallengesBoxLoader::SaveKey); }

// Fill first, then subscribe: AddHandlers binds the event button only if SetupLobby has found the
// event still open.
void LobbyController::Show() {
    SetupLobby();
    ScreenController::Show();
    AddHandlers();
    // The exchange empties the queued name before the start is tried, so a request is used once
    // and later returns to the lobby open normally.
    if (!PendingScene().empty())
        StartSceneHandler(std::exchange(PendingScene(), std::string()));
}

// Clearing the event flag also stops the countdown in Execute while the lobby is hidden;
// SetupLobby works it out again on the next Show.
void LobbyController::Hide() {
    RemoveHandlers();
    _isVisibleXmasEvent = false;
    ScreenController::Hide();
}

void LobbyController::SetupLobby() {
    LobbyView* view = _view.Get();
    if (view == nullptr)
        return;
    // Covers a setup that runs before Initialize has loaded the box.
    if (_challengesBox == nullptr)
        _challengesBox = ChallengesBoxLoader::Load(ChallengesBoxLoader::SaveKey);
    const std::shared_ptr<LevelBox> levels = LevelBoxLoader::Load(LevelBoxLoader::SaveKey);
    std::vector<LevelScrollListView::ItemData> items;
    const auto count = static_cast<int>(levels->unlocked.size());
    // The index counts from 0 and the printed number from 1: with 12 stored entries the cards read
    // 1 to 12, and the coming-soon card after the loop gets number 13. Stars are looked up by the
    // same zero-based index, so both records must keep the same level order.
    for (int i = 0; i < count; ++i)
        items.push_back({i + 1, _challengesBox->GetAchievedStars(i),
                         levels->unlocked[static_cast<size_t>(i)] == 0 ? LevelListItemKind::Locked : LevelListItemKind::Available});
    items.push_back({count + 1, 0, LevelListItemKind::ComingSoon});

    for (const auto& [name, key] : kCaptions)
        view->GetLabel(name).SetCaption(Text(key));
    view->GetButton(ButtonXMasEvent).SetCaption(Text(kPlayKey));
    view->GetLabel(LabelXMasTitle).SetCaption(Text(kXMasTitleKey));
    view->GetLabel(LabelXMasDesc).SetCaption(Text(kXMasDescKey));
    view->GetLabel(LabelXMasEnds).SetCaption(Text(kXMasEndsKey));
    if (LevelScrollListView* carousel = view->levelScrollList.Get()) {
        carousel->SetTitle(Text(kTitleKey), Text(kDescriptionKey));
        carousel->BindData(items, Text(kPlayKey));
        // Selecting the first card raises no selection event, so rebuilding the list plays no
        // sound and shows no locked notice.
        carousel->SetSelectedIndex(0);
    }
    _timeTemplate = Text(kTimeKey);
    // The whole length of the event, 66 days or 5,702,400 seconds from 25 December to 1 March, is
    // what the ring in RefreshTimer measures the remaining time against.
    _totalSeconds = static_cast<float>(SecondsBetween(EventStart, EventEnd));
    const auto remaining = static_cast<float>(SecondsBetween(Platform::Clock::LocalNow(), EventEnd));
    // Only the end is tested, so the event is also offered before EventStart. At the exact end the
    // remainder is 0 and the block is hidden.
    if (remaining > 0.0f) {
        _isVisibleXmasEvent = true;
        // Whole days are rounded down before the comparison: 30 days exactly gives 30 and hides
        // the timer, while a minute less gives 29 and shows it.
        const auto days = static_cast<int>(std::floor(remaining / 86400.0f));
        _isVisibleXmasTimer = days < TimerDays;
        view->ShowXMasTimer(_isVisibleXmasTimer);
    } else {
        _isVisibleXmasEvent = false;
    }
    if (Platform::Widget* block = view->xmasContainer.Get())
        block->GetSceneObject().SetActive(_isVisibleXmasEvent);
    _lastUpdateTime = 0.0;
    // Draws the countdown at once, so the block does not show old or placeholder text until
    // Execute reaches its next update.
    if (_isVisibleXmasEvent && _isVisibleXmasTimer)
        RefreshTimer();

    const SettingsBox& settings = SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    if (UIButtonTrigger* language = view->GetButton(ButtonLanguage).button.Get()) {
        if (Platform::SpriteWidget* flag = language->sourceSprite.Get())
            flag->SetSpriteName(LanguageIdHelper::GetLanguageBtn(settings.language));
    }
}

// Runs every frame but redraws only after more than one unscaled second since the last refresh, so
// the countdown keeps going when game time is slowed or paused.
void LobbyController::Execute() {
    if (!_isVisibleXmasEvent || !_isVisibleXmasTimer)
        return;
    if (Platform::Time::UnscaledSinceStart() - _lastUpdateTime <= 1.0)
        return;
    RefreshTimer();
}

void LobbyController::RefreshTimer() {
    // The time is stamped before the view check, so a refresh without a view also waits its full
    // second before the next try.
    _lastUpdateTime = Platform::Time::UnscaledSinceStart();
    LobbyView* view = _view.Get();
    if (view == nullptr)
        return;
    const double s = SecondsBetween(Platform::Clock::LocalNow(), EventEnd);
    const auto [days, hours, minutes, seconds] = Countdown(s);
    if (Platform::Label* time = view->lblTime.Get())
        time->SetText(TextFormat::Format(_timeTemplate, {days, hours, minutes, seconds}));
    // The share of the event still left: 16.5 of 66 days gives 0.25. The test on _totalSeconds
    // guards the division when the event has no length.
    const float fill = _totalSeconds > 0.0f ? static_cast<float>(s) / _totalSeconds : 0.0f;
    if (Platform::SpriteWidget* ring = view->sprFill.Get())
        ring->SetFillAmount(fill);
    if (Platform::Widget* dot = view->sprDotA.Get())
        dot->GetTransform().SetLocalPosition({0.0f, view->radius, 0.0f});
    if (Platform::Widget* dot = view->sprDotB.Get()) {
        // The dot travels the part already spent. At a fill of 0.25 the angle is 0.75 of a turn,
        // or 270 degrees, which puts the dot at (radius, 0), the right-hand side of the ring; at a
        // fill of 1 it would sit at the top, on the other dot.
        const float angle = (1.0f - fill) * 2.0f * 3.14159265358979f; // counter-clockwise from the top
        dot->GetTransform().SetLocalPosition({-view->radius * std::sin(angle), view->radius * std::cos(angle), 0.0f});
    }
}

std::array<int, 4> LobbyController::Countdown(double aSeconds) {
    if (aSeconds < 0.0)
        return {0, 0, 0, 0};
    // Each unit is the total in that unit less what the larger units already hold. For 93,784
    // seconds wholeHours is 26 and days 1, so hours are 26 - 24 = 2, minutes 1563 - 1560 = 3, and
    // seconds 93,784 - 93,780 = 4.
    const double wholeHours = std::floor(aSeconds / 3600.0);
    const auto days = static_cast<int>(std::floor(aSeconds / 86400.0));
    const int hours = static_cast<int>(wholeHours) - 24 * days;
    const auto minutes = static_cast<int>(std::floor(aSeconds / 60.0) - 60.0 * wholeHours);
    const auto seconds = static_cast<int>(std::floor(aSeconds - 60.0 * (60.0 * wholeHours + minutes)));
    return {days, hours, minutes, seconds};
}

void LobbyController::Subscribe(const char* aName, std::function<void()> aHandler) {
    LobbyView* view = _view.Get();
    UIButtonTrigger* button = view != nullptr ? view->GetButton(aName).button.Get() : nullptr;
    if (button == nullptr)
        return; // the view names the missing element once
    // The id returned by Add is kept under the button's name for UnsubscribeAll. A name holds one
    // id, so subscribing it twice without removing the first would lose the way to remove it;
    // _hasHandlers in AddHandlers prevents that.
    _buttonHandlers[aName] = button->EventClick.Add([handler = std::move(aHandler)](UIButtonTrigger*) { handler(); });
}

void LobbyController::UnsubscribeAll() {
    LobbyView* view = _view.Get();
    for (const auto& [name, handler] : _buttonHandlers) {
        if (view == nullptr)
            break;
        // Looks the name up with FindElement instead of GetButton, since removal has no need of
        // the missing-element warning.
        const ButtonElement record = FindElement(view->buttons, name);
        if (UIButtonTrigger* button = record.button.Get())
            button->EventClick.Remove(handler);
    }
    _buttonHandlers.clear();
}

// Safe to call repeatedly: once the handlers are on, further calls return early, so a click is
// never answered twice. Without a view the flag stays false, and a later call can still bind.
void LobbyController::AddHandlers() {
    LobbyView* view = _view.Get();
    if (view == nullptr || _hasHandlers)
        return;
    _hasHandlers = true;
    if (auto* gamepad = MenuGet<GamepadController>(); gamepad != nullptr && view->GamepadHelper() != nullptr)
        gamepad->RegisterView(view->GamepadHelper());
    // A hidden event block gets no click handler, and therefore no entry in _buttonHandlers to
    // remove.
    if (_isVisibleXmasEvent)
        Subscribe(ButtonXMasEvent, [this] { StartXMasChallengeHandler(); });
    LevelScrollListView* carousel = view->levelScrollList.Get();
    if (carousel != nullptr)
        carousel->SetScrollEnabled(true);
    Subscribe(ButtonAchievements, [this] { AchievementsHandler(); });
    Subscribe(ButtonSettings, [this] { SettingsHandler(); });
    Subscribe(ButtonAuthors, [this] { AuthorsHandler(); });
    Subscribe(ButtonExit, [this] { ExitHandler(); });
    Subscribe(ButtonLanguage, [this] { LanguageHandler(); });
    if (carousel != nullptr) {
        _tapHandler = carousel->EventTapItem.Add([this](int aIndex) { StartLevelHandler(aIndex); });
        _selectHandler = carousel->EventSelectItem.Add([this](int aIndex) { SelectLevelHandler(aIndex); });
    }
}

// The counterpart of AddHandlers, and harmless when nothing is bound; this lets Hide follow a
// popup that has already suspended the handlers. Besides the clicks it switches off carousel
// scrolling, so the row cannot be dragged behind a popup.
void LobbyController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    LobbyView* view = _view.Get();
    if (view == nullptr)
        return;
    if (auto* gamepad = MenuGet<GamepadController>())
        gamepad->UnregisterView(view->GamepadHelper());
    UnsubscribeAll();
    if (LevelScrollListView* carousel = view->levelScrollList.Get()) {
        carousel->SetScrollEnabled(false);
        carousel->EventTapItem.Remove(_tapHandler);
        carousel->EventSelectItem.Remove(_selectHandler);
    }
    _tapHandler = _selectHandler = 0;
}

void LobbyController::SelectLevelHandler(int aIndex) {
    LobbyView* view = _view.Get();
    LevelScrollListView* carousel = view != nullptr ? view->levelScrollList.Get() : nullptr;
    LevelScrollListItem* item = carousel != nullptr ? carousel->Item(aIndex) : nullptr;
    if (item == nullptr)
        return;
    if (item->IsLocked()) {
        carousel->MakeSound(SoundId::StateChanged);
        item->ShowNotify(Text(kLockedKey));
        return;
    }
    carousel->MakeSound(SoundId::ActionSecondary);
}

// Reacts in stages: the card's touch response comes first for any kind of card, a coming-soon card
// then ends silently, a locked one gives its sound and notice, and an available one goes on to the
// start.
void LobbyController::StartLevelHandler(int aIndex) {
    LobbyView* view = _view.Get();
    LevelScrollListView* carousel = view != nullptr ? view->levelScrollList.Get() : nullptr;
    LevelScrollListItem* item = carousel != nullptr ? carousel->Item(aIndex) : nullptr;
    if (item == nullptr || LevelStart::IsRunning())
        return;
    item->Touch();
    if (item->Kind() == LevelListItemKind::ComingSoon)
        return;
    if (item->IsLocked()) {
        carousel->MakeSound(SoundId::StateChanged);
        item->ShowNotify(Text(kLockedKey));
        return;
    }
    carousel->MakeSound(SoundId::ActionPrimary);
    // The lobby is hidden before the advertisement or the load begins, which removes the tap
    // handler and so keeps a second tap from starting another level meanwhile.
    Hide();
    if (auto* gamepad = MenuGet<GamepadController>())
        gamepad->Hide();
    if (MusicPlayer* music = Music())
        music->Stop();
    if (GameModeService* modes = Modes())
        modes->Set(GameMode::Classic);
    // The first start of a run goes without an interstitial; later ones show one when it is ready.
    Kelmont::Ads::IAdInterstitial* interstitial = Kelmont::Ads::AdWrapper::IsReady() ? Kelmont::Ads::AdWrapper::Interstitial() : nullptr;
    if (interstitial != nullptr && interstitial->ShownQuantity() > 0 && interstitial->IsReady()) {
        // The level loads when the advertisement closes, not when it opens. Earlier callbacks are
        // cleared first so that one left from a previous showing does not run as well, and the
        // index is captured by value because this method has returned by then.
        interstitial->ClearCallbacks().OnClosed([this, aIndex] { DoLoadLevel(aIndex); }).Show(PlayPlacement);
        return;
    }
    DoLoadLevel(aIndex);
}

void LobbyController::DoLoadLevel(int aIndex) {
    // An empty name stands for both a missing level manager and an index without a scene, so one
    // check handles the two.
    const std::string scene = levelManager != nullptr ? levelManager->GetSceneName(aIndex) : std::string();
    if (scene.empty()) {
        K::Warning("No level " + std::to_string(aIndex) + " in the levels preset; nothing starts", kSender);
        return;
    }
    LevelStartRecord record;
    record.sender = kSender;
    record.sceneName = scene;
    LevelStart::Run(levelManager, std::move(record));
}

void LobbyController::StartXMasChallengeHandler() {
    K::Log("The seasonal event is chosen", kSender);
    if (LevelStart::IsRunning())
        return;
    LobbyView* view = _view.Get();
    if (LevelScrollListView* carousel = view != nullptr ? view->levelScrollList.Get() : nullptr)
        carousel->MakeSound(SoundId::ActionPrimary);
    Hide();
    // Mode, lives and statistics are set before LevelStart runs, so the hard-mode state is in
    // place when the level begins to load.
    if (GameModeService* modes = Modes())
        modes->Set(GameMode::HardMode).SetLiveCount(EventLives).ResetStats();
    if (auto* gamepad = MenuGet<GamepadController>())
        gamepad->Hide();
    if (MusicPlayer* music = Music())
        music->Stop();
    const std::string scene = levelManager != nullptr ? levelManager->GetSceneName(EventLevelIndex) : std::string();
    if (scene.empty()) {
        K::Warning("No event level (index " + std::to_string(EventLevelIndex) + ") in the levels preset; nothing starts", kSender);
        return;
    }
    LevelStartRecord record;
    record.sender = kSender;
    record.sceneName = scene;
    // A save key of its own keeps the event's progress apart from a start that leaves this field
    // at its default.
    record.saveKey = EventSaveKey;
    record.progression01 = [](int) { return std::string("hard_mode"); };
    // Shifts the index down by 10, so an argument of 11 yields "survival_1".
    record.progression02 = [](int aLastIndex) { return "survival_" + std::to_string(aLastIndex - 10); };
    record.showStage = false;
    if (LevelStart::Run(levelManager, std::move(record))) {
        const GameModeService* modes = Modes();
        K::Log("Starting the seasonal event in the hard mode with " + std::to_string(modes != nullptr ? modes->LiveCount() : 0) + " lives",
               kSender);
    }
}

// Hides the lobby only once LevelStart has accepted the scene, so a refused name leaves the lobby
// usable. The spawn point is taken out of its store as it is used, so it cannot affect a later
// start.
void LobbyController::StartSceneHandler(const std::string& aSceneName) {
    if (LevelStart::IsRunning())
        return;
    if (GameModeService* modes = Modes())
        modes->Set(GameMode::Classic);
    LevelStartRecord record;
    record.sender = kSender;
    record.sceneName = aSceneName;
    record.spawnPoint = std::exchange(PendingSpawnPoint(), std::string());
    record.waitForTap = false;
    if (LevelStart::Run(levelManager, std::move(record)))
        Hide();
}

void LobbyController::SettingsHandler() {
    Hide();
    // The callback captures a bare this, so the weak pointer is what ties the delayed hand-over to
    // the lobby's lifetime without keeping the lobby alive.
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    ScreenHandOver::After(self, [this] {
        if (auto* settings = MenuGet<SettingsController>())
            settings->OnClose([this] { Show(); }).Show();
        else
            Show();
    });
}

void LobbyController::AchievementsHandler() {
    Hide();
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    ScreenHandOver::After(self, [this] {
        if (auto* achievements = MenuGet<AchievementsController>())
            achievements->OnClose([this] { Show(); }).Show();
        else
            Show();
    });
}

void LobbyController::AuthorsHandler() {
    Hide();
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    ScreenHandOver::After(self, [this] {
        if (auto* authors = MenuGet<AuthorsController>())
            authors->Show();
        else
            Show();
    });
}

// The lobby stays visible under the picker and only loses its handlers. The null check comes
// first, so without a picker the lobby keeps working; old subscriptions are dropped before new
// ones are added, so one choice is handled once.
void LobbyController::LanguageHandler() {
    auto* picker = MenuGet<LanguagePopupController>();
    if (picker == nullptr)
        return;
    RemoveHandlers();
    UnsubscribeLanguagePopup();
    _languageSelectHandler = picker->EventSelectLanguage.Add([this] { SelectLanguageHandler(); });
    _languageCancelHandler = picker->EventCancel.Add([this] { CancelSelectLanguage(); });
    picker->Show();
}

void LobbyController::UnsubscribeLanguagePopup() {
    if (auto* picker = MenuGet<LanguagePopupController>()) {
        picker->EventSelectLanguage.Remove(_languageSelectHandler);
        picker->EventCancel.Remove(_languageCancelHandler);
    }
    _languageSelectHandler = _languageCancelHandler = 0;
}

void LobbyController::SelectLanguageHandler() {
    UnsubscribeLanguagePopup();
    if (auto* picker = MenuGet<LanguagePopupController>())
        picker->Hide();
    AddHandlers();
    // Fetches every caption, the time template and the flag again, so the screen follows the new
    // choice. The carousel is rebuilt as well and returns to the first card, which a cancelled
    // choice leaves alone.
    SetupLobby();
}

void LobbyController::CancelSelectLanguage() {
    UnsubscribeLanguagePopup();
    if (auto* picker = MenuGet<LanguagePopupController>())
        picker->Hide();
    AddHandlers();
}

void LobbyController::ExitHandler() {
    auto* popup = MenuGet<PopupController>();
    if (popup == nullptr) {
        K::Warning("No confirm popup; the game keeps running", kSender);
        return;
    }
    // Reached only with a popup at hand, as the handlers would otherwise be gone with nothing to
    // restore them.
    RemoveHandlers();
    // The popup is shared with other callers, so its texts and timer are set on each use instead
    // of relying on what the last one left.
    popup->SetDescription(Text(kExitDescriptionKey))
        .SetTimerFormat(Text(kExitTimerKey))
        .SetCaptions(Text(kExitYesKey), Text(kExitNoKey))
        .EnableTimer(false);
    UnsubscribeExitPopup();
    _exitApplyHandler = popup->EventApply.Add([this] { YesExitGameHandler(); });
    _exitCancelHandler = popup->EventCancel.Add([this] { NoExitHandler(); });
    popup->Show();
    K::Log("Asking whether to leave the game", kSender);
}

void LobbyController::UnsubscribeExitPopup() {
    if (auto* popup = MenuGet<PopupController>()) {
        popup->EventApply.Remove(_exitApplyHandler);
        popup->EventCancel.Remove(_exitCancelHandler);
    }
    _exitApplyHandler = _exitCancelHandler = 0;
}

void LobbyController::YesExitGameHandler() {
    Hide();
    UnsubscribeExitPopup();
    if (auto* popup = MenuGet<PopupController>())
        popup->Hide();
    // The callback captures nothing, so the quit still works if the lobby is destroyed during the
    // delay.
    Kelmont::KelDelayed::Call(QuitDelay, [] {
        K::Log("Leaving the game", kSender);
        Platform::Device::Quit();
    })->SetUpdate(true);
}

void LobbyController::NoExitHandler() {
    K::Log("Staying in the game", kSender);
    UnsubscribeExitPopup();
    if (auto* popup = MenuGet<PopupController>())
        popup->Hide();
    AddHandlers();
}

void LobbyController::Describe(Platform::TypeBuilder<LobbyController>& aType) {
    // Marks the field for injection; this is what lets DI::Inject in AddedToEngine find and fill
    // it.
    aType.Field("levelManager", &LobbyController::levelManager).Inject();
}

} // namespace Vexmire
