/*
 * Drives the gamepad binding editor: it shows the joystick controls as rows, captures a new input
 * for a clicked row, flips invert switches and restores defaults. Show lists the controls before
 * binding them, because a widget's Tag carries its index in that list. Handlers are off during a
 * capture and during the revert question; after a capture they return with a delay, and only if
 * the screen is still visible. Execute must be called repeatedly, since it alone notices that a
 * capture has ended. Controls are saved on close and on a confirmed revert.
 */
#include "game/ui/menus/controls/GamepadControlsEditorController.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/scenarios/Service.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/controls/BindingPages.h"
#include "game/ui/menus/controls/BindingRows.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "game/ui/menus/controls/KeyHandlePopupController.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputPlayer.h"

namespace Vexmire {

using Kelmont::K;

// The handlers capture this controller, so they are dropped before it goes.
GamepadControlsEditorController::~GamepadControlsEditorController() { _handlers.RemoveAll(); }

void GamepadControlsEditorController::RemovedFromEngine() {
    // Must come before the view is destroyed, because unregistering the gamepad table reads it
    // from the view.
    RemoveHandlers();
    DestroyView();
}

InputMapperService* GamepadControlsEditorController::Mapper() {
    // The service is looked up until it is found once and then kept, so a call made too early does
    // no harm to later ones.
    if (_inputMapperService == nullptr) {
        if (Service* service = Kelmont::KelEngine::Get<Service>())
            _inputMapperService = service->Get<InputMapperService>();
    }
    return _inputMapperService;
}

GlyphInfo* GamepadControlsEditorController::Glyphs() const {
    // An injected glyph source wins over the one of the game; with neither, the result is null and
    // callers fall back to empty text.
    return glyphInfo != nullptr ? glyphInfo : (game != nullptr ? game->glyphInfo.Get() : nullptr);
}

double GamepadControlsEditorController::GetRemainingTime() const {
    // Zero without a mapper makes Execute treat the capture as ended.
    return _inputMapperService != nullptr ? _inputMapperService->RemainingTime() : 0.0;
}

double GamepadControlsEditorController::GetTotalTime() const {
    return _inputMapperService != nullptr ? _inputMapperService->TotalTime() : InputMapperService::kTimeout;
}

void GamepadControlsEditorController::UpdateControls() {
    _listOfControls.clear();
    if (InputMapperService* mapper = Mapper())
        mapper->GetControlsFor(Platform::ControllerType::Joystick, kBindingMapCategory, _listOfControls);
}

void GamepadControlsEditorController::AddHandlers() {
    if (_hasHandlers)
        return;
    // Set before the view is checked, so the flag is on even when there was no view to bind. A
    // later call then returns early until RemoveHandlers clears it.
    _hasHandlers = true;
    GamepadControlsEditorView* view = _view.Get();
    if (view == nullptr)
        return;
    ControlsMenus::RegisterGamepadView(view);
    _handlers.Add(view->GetButton(OptionKind::Close).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { CloseHandler(); });
    _handlers.Add(view->GetButton(OptionKind::Revert).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { RevertHandler(); });
    BindControls();
}

void GamepadControlsEditorController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    ControlsMenus::UnregisterGamepadView(_view.Get());
    // The close button, the revert button and the rows share one set, so this silences the whole
    // editor at once.
    _handlers.RemoveAll();
}

void GamepadControlsEditorController::BindControls() {
    GamepadControlsEditorView* view = _view.Get();
    const GlyphInfo* glyphs = Glyphs();
    // The index counts skipped controls as well, so that a Tag can be used directly on the list
    // when the widget reports back.
    for (size_t i = 0; i < _listOfControls.size(); ++i) {
        const ControlItem& item = _listOfControls[i];
        ControlBind record;
        if (view == nullptr || !view->TryGetBinding(item.actionName, record))
            continue; // rows without a record are not shown here
        if (record.isToggle) {
            if (ToggleView* toggle = record.toggleView.Get()) {
                toggle->Tag = static_cast<int>(i);
                // The switch starts from the control's stored invert flag, and its handler is
                // added only afterwards.
                toggle->SetValue(item.elementMap.invert, false);
                _handlers.Add(toggle, &ToggleView::EventChange, [this](ToggleView* aToggle) { InvertHandler(aToggle); });
            }
            // The switch's caption, as a row button takes its caption.
            view->GetToggle(item.actionName).SetCaption(ControlsMenus::Text(textLoader, record.textKey));
            continue;
        }
        const std::string glyph = glyphs != nullptr ? glyphs->GetGlyph(item.actionName, true) : std::string();
        BindingRows::BindButton(_handlers, record, view->GetButton(record.optionKind), glyph,
                                ControlsMenus::Text(textLoader, record.textKey), static_cast<int>(i),
                                [this](UIButtonTrigger* aButton) { ButtonHandler(aButton); });
    }
}

void GamepadControlsEditorController::Show() {
    (void)Mapper();
    // Must precede AddHandlers, which binds the rows found in this list.
    UpdateControls();
    AddHandlers();
    GamepadControlsEditorView* view = _view.Get();
    if (view != nullptr) {
        const GlyphInfo* glyphs = Glyphs();
        view->GetLabel(OptionKind::Title).SetCaption(glyphs != nullptr ? glyphs->GetInfoFor(0).name : std::string());
        view->GetLabel(OptionKind::DescriptionText).SetCaption(ControlsMenus::Text(textLoader, "FK0-7AA"));
        view->GetButton(OptionKind::Revert).SetCaption(ControlsMenus::Text(textLoader, ControlsMenus::kRevertCaption));
    }
    _isVisible = true;
    ScreenController::Show();
}

void GamepadControlsEditorController::Hide() {
    // Cleared first, so a rebind still waiting after a capture finds the screen hidden and leaves
    // the handlers off.
    _isVisible = false;
    RemoveHandlers();
    ScreenController::Hide();
    _listOfControls.clear();
}

void GamepadControlsEditorController::ButtonHandler(UIButtonTrigger* aButton) {
    // Taken off at once, so neither another row nor the close button can act while a key is
    // awaited.
    RemoveHandlers();
    _popup = ControlsMenus::Find<KeyHandlePopupController>();
    const int index = aButton != nullptr ? aButton->Tag : -1;
    InputMapperService* mapper = Mapper();
    // With five controls, tags 0 to 4 pass and 5 is refused; a missing button gives -1 and is
    // refused too. A missing popup or mapper ends in the same branch.
    if (index < 0 || index >= static_cast<int>(_listOfControls.size()) || _popup == nullptr || mapper == nullptr) {
        K::Warning("Incorret button index for mapping (" + std::to_string(index) + ")", "GamepadControlsEditor");
        // No capture starts: the editor takes clicks again, or it could not be closed.
        _popup = nullptr;
        UpdateControls();
        AddHandlers();
        return;
    }
    const ControlItem& item = _listOfControls[static_cast<size_t>(index)];
    BindingRows::StartCapture(*_popup, *mapper, item, _view.Get(), item.actionName, textLoader);
    _isProcessPopup = true;
}

void GamepadControlsEditorController::Execute() {
    if (!_isProcessPopup)
        return;
    // For example, 2.5 seconds left only updates the popup's countdown, while 0 also closes it and
    // ends the polling.
    const double remaining = GetRemainingTime();
    if (_popup != nullptr)
        _popup->UpdateTime(static_cast<float>(remaining), static_cast<float>(GetTotalTime()));
    if (remaining <= 0.0) {
        CloseKeyHandlePopup();
        _isProcessPopup = false;
    }
}

void GamepadControlsEditorController::CloseKeyHandlePopup() {
    if (_popup != nullptr)
        _popup->Hide();
    _popup = nullptr;
    // The capture may have changed the controls, so the list is read again before the rows are
    // bound to it.
    UpdateControls();
    ScreenHandOver::After(weak_from_this(), [this] {
        // The screen can be hidden during the delay, and binding then would leave a hidden editor
        // listening.
        if (_isVisible)
            AddHandlers();
    });
}

void GamepadControlsEditorController::InvertHandler(ToggleView* aToggle) {
    if (aToggle == nullptr)
        return;
    // Three copies of the flag are kept in step: the switch, the listed control and the live
    // binding. If all are false, the switch turns true here, the list entry next, and the binding
    // takes the entry's value last.
    aToggle->SetValue(!aToggle->Value());
    const int index = aToggle->Tag;
    if (index < 0 || index >= static_cast<int>(_listOfControls.size()))
        return;
    ControlItem& item = _listOfControls[static_cast<size_t>(index)];
    item.elementMap.invert = !item.elementMap.invert;
    // The live map takes it at once; the store only on close.
    InputMapperService* mapper = Mapper();
    Platform::InputPlayer* player = mapper != nullptr ? mapper->Raw() : nullptr;
    // Any link of this chain may be absent; the live map is then left unchanged, though the switch
    // and the list entry have flipped.
    Platform::ControllerMap* map = player != nullptr ? player->FindMap(item.controllerMap) : nullptr;
    if (Platform::ElementBinding* binding = map != nullptr ? map->FindBinding(item.elementMap.id) : nullptr)
        binding->invert = item.elementMap.invert;
}

void GamepadControlsEditorController::RevertHandler() {
    // Nothing in the editor reacts while the question is open; either answer puts the handlers
    // back.
    RemoveHandlers();
    const bool asked = ControlsMenus::AskRevert(
        textLoader,
        [this] {
            if (InputMapperService* mapper = Mapper()) {
                // Defaults are loaded, saved and listed again before the handlers return, so the
                // rows show the restored controls.
                mapper->SetDefaultControlsFor(Platform::ControllerType::Joystick);
                mapper->SaveControls();
            }
            UpdateControls();
            AddHandlers();
        },
        [this] { AddHandlers(); });
    // Without a popup neither callback will run, so the handlers have to be restored here or the
    // editor would stay deaf.
    if (!asked)
        AddHandlers();
}

void GamepadControlsEditorController::CloseHandler() {
    // Invert changes made in the live map reach the store through this save.
    if (InputMapperService* mapper = Mapper())
        mapper->SaveControls();
    Close(); // hides (the rows forgotten), then runs the close callback 0.25 s later (unscaled)
}

void GamepadControlsEditorController::Describe(Platform::TypeBuilder<GamepadControlsEditorController>& aType) {
    // These members are filled by injection; the code above copes with each of them being null.
    aType.Field("game", &GamepadControlsEditorController::game).Inject();
    aType.Field("textLoader", &GamepadControlsEditorController::textLoader).Inject();
    aType.Field("glyphInfo", &GamepadControlsEditorController::glyphInfo).Inject();
}

PLATFORM_REGISTER_TYPE(GamepadControlsEditorController)

} // namespace Vexmire
