/*
 * Edits the touch controls: the scheme in use, the places and sizes of its buttons and sticks,
 * their opacity and the stick jump. The settings box behind _settings is changed in place;
 * ReadPositions copies a layout from it into the view, WritePositions copies it back, and
 * CloseHandler writes the box to storage. Moved controls live only in the view until then, so they
 * are copied back before the scheme changes or the screen closes. Show needs AddedToEngine to have
 * run first, as it does nothing without _settings.
 */
#include "game/ui/menus/controls/MobileControlsEditorController.h"

#include <array>
#include <cmath>

#include "game/core/boot/Game.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/touch/TouchInputView.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace Vexmire {

namespace {

// Both members are text keys to be passed through ControlsMenus::Text, not words to display.
struct SchemeTexts {
    const char* caption;     // in the picker
    const char* description; // under it
};
// By InputScheme value.
constexpr std::array<SchemeTexts, 4> kSchemeTexts = {
    {{"A45-RZF", "17X-HBA"}, {"YF2-OTF", "L8U-ULX"}, {"WQ6-9BZ", "SZT-J20"}, {"8NT-NSH", "FOR-Q22"}}};
constexpr const char* kListCaption = "5KV-TQQ";
constexpr const char* kSliderCaption = "WB2-4S7";
constexpr const char* kSwitchCaption = "LIO-UXV";

// Null is accepted, so a view without the switch or its label needs no check at the call. The
// whole scene object is switched, not just the component.
void ShowObject(Platform::SceneComponent* aComponent, bool aShown) {
    if (aComponent != nullptr)
        aComponent->GetSceneObject().SetActive(aShown);
}

} // namespace

// The event callbacks capture this and must not outlive the controller.
MobileControlsEditorController::~MobileControlsEditorController() { _handlers.RemoveAll(); }

void MobileControlsEditorController::AddedToEngine() {
    ScreenController::AddedToEngine();
    // The address of the returned box is kept, so every edit below changes that box directly. The
    // stored opacity is applied at once, before the screen is first shown.
    _settings = &SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    SetControlsAlpha(_settings->controlsAlpha);
}

// RemoveHandlers uses the view to unregister it and to detach from its widgets, so the view is
// destroyed last.
void MobileControlsEditorController::RemovedFromEngine() {
    RemoveHandlers();
    DestroyView();
}

// Each item's valueA is its row in kSchemeTexts, which is also the InputScheme number later stored
// in inputTheme. The captions are still text keys here; LocalisedSchemes replaces them.
std::vector<ListViewItem> MobileControlsEditorController::GetInputSchemesList() {
    std::vector<ListViewItem> values;
    for (size_t i = 0; i < kSchemeTexts.size(); ++i)
        values.push_back(ListViewItem{kSchemeTexts[i].caption, static_cast<int>(i), 0, 0});
    return values;
}

std::vector<ListViewItem> MobileControlsEditorController::LocalisedSchemes() const {
    std::vector<ListViewItem> values = GetInputSchemesList();
    for (ListViewItem& value : values)
        value.caption = ControlsMenus::Text(textLoader, value.caption);
    return values;
}

void MobileControlsEditorController::SetControlsAlpha(float aValue) {
    if (MobileControlsEditorView* view = _view.Get())
        TouchInputView::ApplyControlsAlpha(view->transparentWidgets, aValue, view->minTransparent);
}

void MobileControlsEditorController::RegisterSectionView() { ControlsMenus::RegisterGamepadView(_view.Get()); }
void MobileControlsEditorController::UnregisterSectionView() { ControlsMenus::UnregisterGamepadView(_view.Get()); }

// The flag makes a repeated call harmless: without it each click would run its handler twice.
void MobileControlsEditorController::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    MobileControlsEditorView* view = _view.Get();
    if (view == nullptr)
        return;
    RegisterSectionView();
    _handlers.Add(view->GetButton(OptionKind::Close).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { CloseHandler(); });
    _handlers.Add(view->GetButton(OptionKind::Revert).button.Get(), &UIButtonTrigger::EventClick,
                  [this](UIButtonTrigger*) { RevertHandler(); });
    _handlers.Add(view->GetList(OptionKind::InputScheme).list.Get(), &ListView::EventChange,
                  [this](ListView* aList, int aIndex) { SchemeListHandler(aList, aIndex); });
    _handlers.Add(view->GetToggle(OptionKind::JumpFromStick).toggle.Get(), &ToggleView::EventChange,
                  [this](ToggleView* aToggle) { StickJumpHandler(aToggle); });
}

void MobileControlsEditorController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    UnregisterSectionView();
    _handlers.RemoveAll();
}

void MobileControlsEditorController::Show() {
    MobileControlsEditorView* view = _view.Get();
    if (view == nullptr || _settings == nullptr)
        return;
    AddHandlers();
    // The scheme has to be set first, because ReadPositions asks the view, not the settings, which
    // layout to fill in.
    view->SetInputScheme(InputSchemeHelper::IntToInputScheme(_settings->inputTheme));
    ReadPositions();
    // The picker selects the stored scheme, or its first value for a number outside the list.
    const std::vector<ListViewItem> values = LocalisedSchemes();
    // Selection goes by caption, so the list gets its localised values before Select is given one
    // of those same captions.
    ListElement list = view->GetList(OptionKind::InputScheme);
    list.SetValue(values);
    // The scheme table is fixed and not empty, so front() has a value. A stored 2 picks the third
    // caption; a stored 9 matches nothing and keeps the first.
    std::string selected = values.front().caption;
    for (const ListViewItem& value : values) {
        if (value.valueA == _settings->inputTheme) {
            selected = value.caption;
            break;
        }
    }
    list.Select(selected);
    list.SetCaption(ControlsMenus::Text(textLoader, kListCaption));
    // The slider never starts below the view's minimum. With 0.1 stored and a minimum of 0.3 it
    // starts at 0.3, and the next Execute sees a difference of 0.2 and stores 0.3. The element is
    // kept because Execute polls it.
    _alphaSlider = view->GetSlider(OptionKind::ControlsAlpha)
                       .SetValue(std::max(_settings->controlsAlpha, view->minTransparent))
                       .SetCaption(ControlsMenus::Text(textLoader, kSliderCaption));
    view->GetToggle(OptionKind::JumpFromStick)
        .SetValue(_settings->stickJump, false)
        .SetCaption(ControlsMenus::Text(textLoader, kSwitchCaption));
    view->GetLabel(OptionKind::Title).SetCaption(ControlsMenus::Text(textLoader, "F8I-2NG"));
    view->GetButton(OptionKind::Revert).SetCaption(ControlsMenus::Text(textLoader, ControlsMenus::kRevertCaption));
    _isVisible = true;
    view->Show();
}

// Clearing _isVisible stops Execute from reading the slider. Nothing is saved here: edits stay in
// the settings box in memory until CloseHandler writes it.
void MobileControlsEditorController::Hide() {
    _isVisible = false;
    RemoveHandlers();
    ScreenController::Hide();
}

void MobileControlsEditorController::Execute() {
    MobileControlsEditorView* view = _view.Get();
    Platform::Slider* slider = _alphaSlider.slider.Get();
    if (!_isVisible || view == nullptr || slider == nullptr || _settings == nullptr)
        return;
    // Small differences are ignored so that the opacity is not reapplied every frame. With 0.50
    // stored, a slider at 0.505 changes nothing, while 0.52 is stored and applied.
    if (std::fabs(slider->Value() - _settings->controlsAlpha) <= 0.01f)
        return;
    if (slider->Value() < view->minTransparent)
        _alphaSlider.SetValue(view->minTransparent);
    // The slider is read again after the possible correction above, so a drag below the minimum
    // stores the minimum and not the dragged value.
    _settings->controlsAlpha = slider->Value();
    SetControlsAlpha(_settings->controlsAlpha);
}

// Brings the view in line with its current scheme: the layout, the description and the jump
// switch. It overwrites the positions in the view, so unsaved moves must have gone through
// WritePositions before.
void MobileControlsEditorController::ReadPositions() {
    MobileControlsEditorView* view = _view.Get();
    if (view == nullptr || _settings == nullptr)
        return;
    const InputScheme scheme = view->GetInputScheme();
    const TouchScheme layout = _settings->Scheme(static_cast<int>(scheme));
    // The one null test stands for all six arrays. A scheme without a stored layout keeps the
    // view's positions but still gets its description and switch state.
    if (layout.buttonsX != nullptr) {
        view->SetButtons(scheme, *layout.buttonsX, *layout.buttonsY, *layout.buttonsScale);
        view->SetSticks(scheme, *layout.sticksX, *layout.sticksY, *layout.sticksScale);
    }
    view->GetLabel(OptionKind::DescriptionText)
        .SetCaption(ControlsMenus::Text(textLoader, kSchemeTexts[static_cast<size_t>(scheme)].description));
    // The jump switch only means something where a stick can jump.
    const bool jumpShown = scheme == InputScheme::Gamepad || scheme == InputScheme::SimplifiedGamepad;
    const ToggleElement jump = view->GetToggle(OptionKind::JumpFromStick);
    ShowObject(jump.toggle.Get(), jumpShown);
    ShowObject(jump.label.Get(), jumpShown);
}

// The layout's pointers lead to the settings' arrays, so the view's values land there directly.
// This changes memory only, not the saved file.
void MobileControlsEditorController::WritePositions() {
    MobileControlsEditorView* view = _view.Get();
    if (view == nullptr || _settings == nullptr)
        return;
    const InputScheme scheme = view->GetInputScheme();
    const TouchScheme layout = _settings->Scheme(static_cast<int>(scheme));
    if (layout.buttonsX == nullptr || view->GetScheme(scheme) == nullptr)
        return; // a scheme without controls in the view changes nothing
    view->GetButtons(scheme, *layout.buttonsX, *layout.buttonsY, *layout.buttonsScale);
    view->GetSticks(scheme, *layout.sticksX, *layout.sticksY, *layout.sticksScale);
}

// The index wraps round at both ends so the picker can be stepped endlessly: with four schemes, 4
// becomes 0 and -1 becomes 3. An empty list is refused first, since wrapping would then give no
// valid index.
void MobileControlsEditorController::SchemeListHandler(ListView* aList, int aIndex) {
    MobileControlsEditorView* view = _view.Get();
    if (aList == nullptr || view == nullptr || _settings == nullptr || aList->Count() == 0)
        return;
    if (aIndex < 0)
        aIndex = aList->Count() - 1;
    else if (aIndex >= aList->Count())
        aIndex = 0;
    // The view still has the old scheme here, so its moved controls go into the old scheme's
    // arrays. After SetInputScheme they would be written under the new scheme, or lost when
    // ReadPositions refills the view.
    WritePositions();
    const ListViewItem value = aList->GetValue(aIndex);
    aList->Select(value.caption);
    _settings->inputTheme = value.valueA;
    view->SetInputScheme(InputSchemeHelper::IntToInputScheme(value.valueA));
    ReadPositions();
}

// The flip is made here, not by the switch itself, and the settings take the value read back from
// it.
void MobileControlsEditorController::StickJumpHandler(ToggleView* aToggle) {
    if (aToggle == nullptr)
        return;
    aToggle->SetValue(!aToggle->Value(), true);
    if (_settings != nullptr)
        _settings->stickJump = aToggle->Value();
}

void MobileControlsEditorController::RevertHandler() {
    UnregisterSectionView();
    RemoveHandlers();
    // One closure restores the handlers and the navigation for all three outcomes: yes, no, and a
    // question that could not be asked.
    auto answered = [this] {
        AddHandlers();
        RegisterSectionView();
    };
    const bool asked = ControlsMenus::AskRevert(
        textLoader,
        [this, answered] {
            answered();
            if (MobileControlsEditorView* view = _view.Get())
                view->ResetSchemeToDefaults();
            // The reset changes only the view, so its result is copied into the settings;
            // otherwise the next ReadPositions would bring the old layout back.
            WritePositions();
        },
        answered);
    if (!asked)
        answered();
}

// The positions and the scheme go into the box before it is written, since Write stores it as it
// stands. Taking the scheme from the view also replaces a stored number outside the list by the
// scheme really in use. Without settings the screen still closes.
void MobileControlsEditorController::CloseHandler() {
    WritePositions();
    if (_settings != nullptr) {
        if (const MobileControlsEditorView* view = _view.Get())
            _settings->inputTheme = static_cast<int32_t>(view->GetInputScheme());
        SettingsBoxLoader::Write(SettingsBoxLoader::SaveKey, *_settings);
    }
    UnregisterSectionView();
    Close(); // hides, then runs the close callback 0.25 s later (unscaled)
}

void MobileControlsEditorController::Describe(Platform::TypeBuilder<MobileControlsEditorController>& aType) {
    aType.Field("game", &MobileControlsEditorController::game).Inject();
    aType.Field("textLoader", &MobileControlsEditorController::textLoader).Inject();
}

PLATFORM_REGISTER_TYPE(MobileControlsEditorController)

} // namespace Vexmire
