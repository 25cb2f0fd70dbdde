#include "game/ui/menus/settings/SettingsController.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/input/InputService.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"
#include "game/ui/menus/settings/SettingsPages.h"

namespace Vexmire {

namespace {

constexpr const char* kDescriptionKey = "L3K-ROO";
constexpr const char* kApplyKey = "GWE-KLT";

// The title of each page, by SectionKind.
constexpr std::array<const char*, SettingsController::kPageCount> kTitleKeys = {
    "Y9C-66B", "B8M-D2K", "C6P-ZPR", "L2B-I2G", "F8I-2NG", "409-H6X", "X5N-BBY", "O3J-4TW",
};

GamepadController* Gamepad() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<GamepadController>() : nullptr;
}

} // namespace

SettingsController::~SettingsController() { RemoveScreenHandlers(); }

void SettingsController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    LoadOwnView();
    if (Service* service = Kelmont::KelEngine::Get<Service>())
        _inputService = service->Get<InputService>();
    if (_inputService != nullptr)
        _inputServiceLife = _inputService->weak_from_this();
    _settings = &SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    // In SectionKind order; General and Preferences apply the stored volumes and zoom as they are made.
    _controllers[0] = std::make_unique<GeneralSubController>(*this);
    _controllers[1] = std::make_unique<PreferencesSubController>(*this);
    _controllers[2] = std::make_unique<DesktopControlsSubController>(*this);
    _controllers[3] = std::make_unique<GamepadControlsSubController>(*this);
    _controllers[4] = std::make_unique<MobileControlsSubController>(*this);
    _controllers[5] = std::make_unique<DesktopSettingsSubController>(*this);
    _controllers[6] = std::make_unique<MobileSettingsSubController>(*this);
    _controllers[7] = std::make_unique<PrivacySubController>(*this);
}

void SettingsController::RemovedFromEngine() {
    RemoveScreenHandlers();
    for (auto& page : _controllers) {
        if (page)
            page->RemoveHandlers();
        page.reset();
    }
    DestroyView();
}

ISettingsSubController* SettingsController::Page(SectionKind aKind) const {
    const auto index = static_cast<size_t>(aKind);
    return index < _controllers.size() ? _controllers[index].get() : nullptr;
}

void SettingsController::AddScreenHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    SettingsView* view = _view.Get();
    if (view != nullptr) {
        _screenHandlers.Add(view->tabBar.Get(), &TabBarView::EventTabClicked, [this](SectionKind aKind) { TabHandler(aKind); });
        _screenHandlers.Add(view->GetButton(OptionKind::Close).button.Get(), &UIButtonTrigger::EventClick,
                            [this](UIButtonTrigger*) { CloseHandler(); });
    }
    _screenHandlers.Add(textLoader, &TextLoader::EventLanguageChanged, [this] { SetupOptions(); });
    if (_inputService != nullptr)
        _controllerHandler = _inputService->EventChangeController.Add([this](InputKind aKind) { ControllerChangeHandler(aKind); });
}

void SettingsController::RemoveScreenHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    _screenHandlers.RemoveAll();
    if (_inputService != nullptr && !_inputServiceLife.expired())
        _inputService->EventChangeController.Remove(_controllerHandler);
    _controllerHandler = 0;
}

void SettingsController::ShowInternal(bool aSelectGeneral) {
    AddScreenHandlers();
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    if (aSelectGeneral) {
        view->HideAllButtons();
        view->HideAllTooltips();
    }
    view->Show();
    if (TabBarView* tabs = view->tabBar.Get()) {
        tabs->Enable(SectionKind::DesktopSettings, false);
        tabs->Enable(SectionKind::MobileControls, true);
        tabs->Enable(SectionKind::MobileSettings, true);
        tabs->Enable(SectionKind::Privacy, true);
        tabs->Enable(SectionKind::GamepadControls, _inputService != nullptr && _inputService->Kind() == InputKind::Gamepad);
    }
    if (aSelectGeneral) {
        if (TabBarView* tabs = view->tabBar.Get())
            tabs->Select(SectionKind::General, false, false);
        SelectPage(SectionKind::General);
        if (ISettingsSubController* general = Page(SectionKind::General))
            general->AddHandlers();
    }
    RegisterSectionView();
    SetupOptions();
    _isVisible = true;
}

void SettingsController::Hide() {
    _isVisible = false;
    RemoveScreenHandlers();
    if (SettingsView* view = _view.Get())
        view->Hide();
}

void SettingsController::SelectPage(SectionKind aKind) {
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    if (SettingsSections* stack = view->sections.Get())
        stack->Select(aKind);
    view->SetInteractivePage(aKind);
}

void SettingsController::Execute() {
    if (_isVisible && _controllers[0])
        _controllers[0]->Execute();
}

namespace {
// The navigator and the current page's gamepad table; false when either is missing.
bool CurrentSectionHelper(const SettingsView* aView, GamepadController*& aGamepad, GamepadHelperView*& aHelper) {
    aGamepad = Gamepad();
    aHelper = nullptr;
    return aView != nullptr && aGamepad != nullptr && aView->sections.Get() != nullptr &&
           aView->sections->TryGetCurrentGamepadHelperView(aHelper);
}
} // namespace

void SettingsController::RegisterSectionView() {
    GamepadController* gamepad = nullptr;
    GamepadHelperView* helper = nullptr;
    if (CurrentSectionHelper(_view.Get(), gamepad, helper))
        gamepad->RegisterView(helper);
}

void SettingsController::UnregisterSectionView() {
    GamepadController* gamepad = nullptr;
    GamepadHelperView* helper = nullptr;
    if (CurrentSectionHelper(_view.Get(), gamepad, helper))
        gamepad->UnregisterView(helper);
}

void SettingsController::SetupOptions() {
    SettingsView* view = _view.Get();
    auto text = [this](const char* aKey) { return textLoader != nullptr ? textLoader->Get(aKey) : std::string(aKey); };
    if (view != nullptr) {
        view->SetTitle(text(kTitleKeys[0]), false);
        view->GetLabel(OptionKind::DescriptionText).SetCaption(text(kDescriptionKey));
        view->GetButton(OptionKind::Apply).SetCaption(text(kApplyKey));
    }
    for (auto& page : _controllers) {
        if (page)
            page->Setup();
    }
}

void SettingsController::TabHandler(SectionKind aKind) {
    SettingsView* view = _view.Get();
    SettingsSections* stack = view != nullptr ? view->sections.Get() : nullptr;
    if (stack == nullptr)
        return;
    const SectionKind current = stack->CurrentSection();
    if (aKind == current)
        return;
    if (TabBarView* tabs = view->tabBar.Get())
        tabs->Select(aKind, false, false);
    if (ISettingsSubController* old = Page(current)) {
        old->RemoveHandlers();
        old->CancelChangesSoft();
    }
    if (ISettingsSubController* next = Page(aKind))
        next->AddHandlers();
    view->HideAllButtons();
    view->HideAllTooltips();
    UnregisterSectionView();
    const auto index = static_cast<size_t>(aKind);
    const char* title = index < kTitleKeys.size() ? kTitleKeys[index] : kTitleKeys[0];
    view->SetTitle(textLoader != nullptr ? textLoader->Get(title) : std::string(title), true);
    SelectPage(aKind);
    RegisterSectionView();
}

void SettingsController::ControllerChangeHandler(InputKind aKind) {
    (void)aKind; // the tabs read the service's kind
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    view->HideAllButtons();
    view->HideAllTooltips();
    ShowInternal(false);
    if (TabBarView* tabs = view->tabBar.Get())
        tabs->Select(tabs->Current(), false, true);
}

void SettingsController::CloseHandler() {
    UnregisterSectionView();
    for (auto& page : _controllers) {
        if (page)
            page->CancelChangesSoft();
    }
    if (_settings != nullptr)
        SettingsBoxLoader::Write(SettingsBoxLoader::SaveKey, *_settings);
    if (SettingsView* view = _view.Get())
        view->HideAllTooltips();
    Close(); // hides, then runs the close callback 0.25 s later (unscaled)
}

void SettingsController::Describe(Platform::TypeBuilder<SettingsController>& aType) {
    aType.Field("game", &SettingsController::game).Inject();
    aType.Field("musicPlayer", &SettingsController::musicPlayer).Inject();
    aType.Field("textLoader", &SettingsController::textLoader).Inject();
    aType.Field("cameraManager", &SettingsController::cameraManager).Inject();
}

PLATFORM_REGISTER_TYPE(SettingsController)

} // namespace Vexmire
