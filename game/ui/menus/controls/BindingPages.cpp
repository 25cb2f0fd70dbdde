/*
 * Runs one page of key rows, from listing the controls to capturing a new key for a clicked row.
 * Setup fills the list and AddHandlers binds it, so rows respond only when the list was filled
 * first. A click drops the handlers, starts the mapper and opens the popup; Execute then polls the
 * remaining time and, at zero, closes the popup, lists the controls again and rebinds them after a
 * delay. A row's list index, carried in its button's tag, links the click to its control.
 */
#include "game/ui/menus/controls/BindingPages.h"

#include "framework/log/K.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/controls/BindingRows.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "game/ui/menus/controls/KeyHandlePopupController.h"
#include "game/ui/menus/controls/KeyboardControlsEditorController.h"

namespace Vexmire {

using Kelmont::K;

BindingPage::BindingPage(KeyboardControlsEditorController& aController, Platform::ControllerType aType, SectionKind aKind,
                         std::string aSuffix)
    : _controller(aController), _type(aType), _kind(aKind), _suffix(std::move(aSuffix)) {}

// The click handlers capture this page, so they must not outlive it.
BindingPage::~BindingPage() { _rowHandlers.RemoveAll(); }

InputMapperService* BindingPage::Mapper() {
    if (_inputMapperService == nullptr)
        _inputMapperService = _controller.Mapper();
    return _inputMapperService;
}

KeyboardControlsEditorView* BindingPage::View() const { return _controller.View(); }

void BindingPage::Setup() { UpdateControls(); }

void BindingPage::UpdateControls() {
    // Cleared first, so without a mapper the page has no rows rather than old ones.
    _listOfControls.clear();
    if (InputMapperService* mapper = Mapper())
        mapper->GetControlsFor(_type, kBindingMapCategory, _listOfControls);
}

void BindingPage::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    BindControls();
}

void BindingPage::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    UnbindControls();
}

void BindingPage::BindControls() {
    KeyboardControlsEditorView* view = View();
    if (view == nullptr)
        return;
    const GlyphInfo* glyphs = _controller.Glyphs();
    for (size_t i = 0; i < _listOfControls.size(); ++i) {
        const ControlItem& item = _listOfControls[i];
        const std::string key = RecordKey(item);
        ControlBind record;
        // A control without a record is logged and skipped but keeps its place in the list. If
        // item 1 of three has no record, the shown rows carry tags 0 and 2, which still index the
        // list correctly.
        if (!view->TryGetBinding(key, record)) {
            K::Verbose(item.actionName + " " + item.controlName + " " + (glyphs != nullptr ? glyphs->GetGlyph(item.actionName, false) : ""),
                       "KeyboardControlsEditor");
            continue;
        }
        const std::string glyph = glyphs != nullptr ? glyphs->GetGlyphForController(_type, item.actionName, true) : std::string();
        BindingRows::BindButton(_rowHandlers, record, view->GetButton(key), glyph,
                                ControlsMenus::Text(_controller.textLoader, record.textKey), static_cast<int>(i),
                                [this](UIButtonTrigger* aButton) { ButtonHandler(aButton); });
    }
}

void BindingPage::UnbindControls() { _rowHandlers.RemoveAll(); }

void BindingPage::ButtonHandler(UIButtonTrigger* aButton) {
    EventOpenPopup.Invoke();
    // Further row clicks are shut out before the capture starts, so a second one cannot begin
    // meanwhile.
    RemoveHandlers();
    _popup = ControlsMenus::Find<KeyHandlePopupController>();
    const int index = aButton != nullptr ? aButton->Tag : -1;
    InputMapperService* mapper = Mapper();
    if (index < 0 || index >= static_cast<int>(_listOfControls.size()) || _popup == nullptr || mapper == nullptr) {
        K::Warning("Incorret button index for mapping (" + std::to_string(index) + ")", "KeyboardControlsEditor");
        // No capture starts: the rows and the editor take clicks again, or the editor could not be closed.
        _popup = nullptr;
        UpdateControls();
        AddHandlers();
        EventClosePopup.Invoke();
        return;
    }
    const ControlItem& item = _listOfControls[static_cast<size_t>(index)];
    BindingRows::StartCapture(*_popup, *mapper, item, View(), RecordKey(item), _controller.textLoader);
    _isProcessPopup = true;
}

void BindingPage::Execute() {
    if (!_isProcessPopup)
        return;
    InputMapperService* mapper = Mapper();
    // Without a mapper the remaining time counts as zero, so the popup closes at this poll instead
    // of staying open.
    const double remaining = mapper != nullptr ? mapper->RemainingTime() : 0.0;
    if (_popup != nullptr)
        _popup->UpdateTime(static_cast<float>(remaining), static_cast<float>(mapper != nullptr ? mapper->TotalTime() : 0.0));
    if (remaining <= 0.0) {
        CloseKeyHandlePopup();
        _isProcessPopup = false;
    }
}

void BindingPage::CloseKeyHandlePopup() {
    if (_popup != nullptr)
        _popup->Hide();
    _popup = nullptr;
    UpdateControls();
    // The list is already renewed here, so the delayed binding gives the buttons tags that match
    // it. The weak pointer is handed over because the controller may be gone by then.
    ScreenHandOver::After(_controller.weak_from_this(), [this] { AddHandlers(); });
    EventClosePopup.Invoke();
}

void BindingPage::CancelChangesSoft() {
    // Drops the subscriptions but leaves the handler flag alone, because the flag decides below
    // whether the new rows are bound.
    UnbindControls();
    InputMapperService* mapper = Mapper();
    if (mapper != nullptr)
        mapper->SetDefaultControlsFor(_type);
    UpdateControls();
    // Bound only when the page listens: a page without handlers binds at its next AddHandlers.
    if (_hasHandlers)
        BindControls();
    if (mapper != nullptr)
        mapper->SaveControls();
}

} // namespace Vexmire
