/*
 * Runs the keyboard and mouse pages as one screen, using the selected tab's SectionKind value
 * directly as the page index. Three things have to stay in step: this screen's own handlers, the
 * current page's handlers and the current section's registration with the gamepad controller. A
 * page's popup or the revert question takes the screen's handlers and the registration away, and
 * its end puts them back. The pages exist from AddedToEngine until RemovedFromEngine; outside that
 * time Page returns null and the calls that use it do nothing.
 */
#include "game/ui/menus/controls/KeyboardControlsEditorController.h"

#include "framework/core/KelEngine.h"
#include "game/core/boot/Game.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/scenarios/Service.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"

namespace Vexmire {

// The handlers capture this, so they have to be off before the controller goes, even if
// RemovedFromEngine never ran.
KeyboardControlsEditorController::~KeyboardControlsEditorController() { _handlers.RemoveAll(); }

void KeyboardControlsEditorController::AddedToEngine() {
    ScreenController::AddedToEngine();
    _controllers[0] = std::make_unique<KeyboardSubController>(*this);
    _controllers[1] = std::make_unique<MouseSubController>(*this);
    // While a page's popup is open, Close, Revert and the tabs do not respond and the section is
    // not navigated, which leaves gamepad navigation to the popup. The callbacks capture this; the
    // controller owns the pages that hold them.
    for (auto& page : _controllers) {
        page->EventOpenPopup.Add([this] {
            RemoveHandlers();
            UnregisterSectionView();
        });
        page->EventClosePopup.Add([this] {
            AddHandlers();
            RegisterSectionView();
        });
    }
}

// The handlers come off first, while the view whose buttons they are attached to still exists.
void KeyboardControlsEditorController::RemovedFromEngine() {
    RemoveHandlers();
    for (auto& page : _controllers)
        page.reset();
    DestroyView();
}

// The mapper is looked up on first use and then kept. A failed lookup is not remembered, so the
// next call tries again, and callers have to accept null.
InputMapperService* KeyboardControlsEditorController::Mapper() {
    if (_inputMapperService == nullptr) {
        if (Service* service = Kelmont::KelEngine::Get<Service>())
            _inputMapperService = service->Get<InputMapperService>();
    }
    return _inputMapperService;
}

GlyphInfo* KeyboardControlsEditorController::Glyphs() const {
    return glyphInfo != nullptr ? glyphInfo : (game != nullptr ? game->glyphInfo.Get() : nullptr);
}

// The range is checked before the cast, because -1 as a size_t would become a huge index. Callers
// test the returned pointer instead of the index.
BindingPage* KeyboardControlsEditorController::Page(int aIndex) const {
    return aIndex >= 0 && aIndex < kPageCount ? _controllers[static_cast<size_t>(aIndex)].get() : nullptr;
}

void KeyboardControlsEditorController::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    KeyboardControlsEditorView* view = _view.Get();
    if (view == nullptr)
        return;
    _handlers.Add(view->GetButton(OptionKind::Close).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { CloseHandler(); });
    _handlers.Add(view->GetButton(OptionKind::Revert).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { RevertHandler(); });
    _handlers.Add(view->tabBar.Get(), &TabBarView::EventTabClicked, [this](SectionKind aKind) { TabSelectHandler(aKind); });
}

void KeyboardControlsEditorController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    _handlers.RemoveAll();
}

namespace {
// The answer depends on the section the stack has selected at the moment of the call, so
// registering and unregistering must each be placed on the right side of a section change.
GamepadHelperView* CurrentHelper(const KeyboardControlsEditorView* aView) {
    GamepadHelperView* helper = nullptr;
    if (aView != nullptr && aView->sections.Get() != nullptr && aView->sections->TryGetCurrentGamepadHelperView(helper))
        return helper;
    return nullptr;
}
} // namespace

void KeyboardControlsEditorController::RegisterSectionView() {
    GamepadController* gamepad = ControlsMenus::Find<GamepadController>();
    if (GamepadHelperView* helper = CurrentHelper(_view.Get()); gamepad != nullptr && helper != nullptr)
        gamepad->RegisterView(helper);
}

void KeyboardControlsEditorController::UnregisterSectionView() {
    GamepadController* gamepad = ControlsMenus::Find<GamepadController>();
    if (GamepadHelperView* helper = CurrentHelper(_view.Get()); gamepad != nullptr && helper != nullptr)
        gamepad->UnregisterView(helper);
}

void KeyboardControlsEditorController::Show() {
    for (auto& page : _controllers) {
        if (page)
            page->Setup();
    }
    AddHandlers();
    KeyboardControlsEditorView* view = _view.Get();
    if (view != nullptr) {
        view->GetLabel(OptionKind::Title).SetCaption(ControlsMenus::Text(textLoader, "C6P-ZPR"));
        view->GetLabel(OptionKind::DescriptionText).SetCaption(ControlsMenus::Text(textLoader, "KB4-HNT"));
        view->GetButton(OptionKind::Revert).SetCaption(ControlsMenus::Text(textLoader, ControlsMenus::kRevertCaption));
        view->Show();
        if (TabBarView* tabs = view->tabBar.Get()) {
            tabs->Enable(SectionKind::General, true);
            tabs->Select(SectionKind::General, false, false);
        }
        if (SettingsSections* stack = view->sections.Get()) {
            stack->Select(SectionKind::General);
            stack->SetInteractive(SectionKind::General);
        }
    }
    // The index goes back to 0 to match the General section selected above; otherwise closing on
    // the mouse page and reopening would poll the mouse page behind the keyboard tab.
    _currentControllerIndex = 0;
    if (BindingPage* page = Page(0))
        page->AddHandlers();
    // This has to follow the section selection, since the helper to register is taken from the
    // stack's current section.
    RegisterSectionView();
    _isVisible = true;
}

void KeyboardControlsEditorController::Hide() {
    _isVisible = false;
    RemoveHandlers();
    ScreenController::Hide();
}

void KeyboardControlsEditorController::Execute() {
    if (BindingPage* page = Page(_currentControllerIndex))
        page->Execute();
}

// Clicking the tab already shown, or one without a page, returns before anything is changed.
void KeyboardControlsEditorController::TabSelectHandler(SectionKind aKind) {
    KeyboardControlsEditorView* view = _view.Get();
    SettingsSections* stack = view != nullptr ? view->sections.Get() : nullptr;
    if (stack == nullptr || aKind == stack->CurrentSection())
        return;
    const int next = static_cast<int>(aKind);
    if (Page(next) == nullptr)
        return; // a tab this editor has no page for
    if (TabBarView* tabs = view->tabBar.Get())
        tabs->Select(aKind, false, false);
    // The stack still names the old section here. Going from keyboard to mouse, page 0 loses its
    // handlers, the index becomes 1 and page 1 gets its own.
    if (BindingPage* page = Page(static_cast<int>(stack->CurrentSection())))
        page->RemoveHandlers();
    _currentControllerIndex = next;
    Page(next)->AddHandlers();
    // Unregistering has to come before the stack's Select: afterwards the lookup would find the
    // new section's helper, and the old one would stay registered.
    UnregisterSectionView();
    stack->Select(aKind);
    stack->SetInteractive(aKind);
    RegisterSectionView();
}

// The screen's handlers are off while the question is open, so a second Revert, a tab click or
// Close cannot come in under it. If the question could not be asked, no answer will arrive, so the
// No path runs at once to restore them.
void KeyboardControlsEditorController::RevertHandler() {
    UnregisterSectionView();
    RemoveHandlers();
    if (!ControlsMenus::AskRevert(
            textLoader, [this] { YesRevertHandler(); }, [this] { NoRevertHandler(); }))
        NoRevertHandler();
}

// Only the current page is reverted. Both answers end in NoRevertHandler, which gives back the
// handlers and the navigation.
void KeyboardControlsEditorController::YesRevertHandler() {
    if (BindingPage* page = Page(_currentControllerIndex))
        page->CancelChangesSoft();
    NoRevertHandler();
}

void KeyboardControlsEditorController::NoRevertHandler() {
    AddHandlers();
    RegisterSectionView();
}

// The bindings are saved once here, before hiding, and a missing mapper does not keep the screen
// open. The section is unregistered here because Hide does not do it.
void KeyboardControlsEditorController::CloseHandler() {
    if (InputMapperService* mapper = Mapper())
        mapper->SaveControls();
    UnregisterSectionView();
    Close(); // hides, then runs the close callback 0.25 s later (unscaled)
}

void KeyboardControlsEditorController::Describe(Platform::TypeBuilder<KeyboardControlsEditorController>& aType) {
    aType.Field("game", &KeyboardControlsEditorController::game).Inject();
    aType.Field("textLoader", &KeyboardControlsEditorController::textLoader).Inject();
    aType.Field("glyphInfo", &KeyboardControlsEditorController::glyphInfo).Inject();
}

PLATFORM_REGISTER_TYPE(KeyboardControlsEditorController)

} // namespace Vexmire
