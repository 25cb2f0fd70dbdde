#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/core/input/InputMapperService.h"
#include "game/ui/menus/settings/HandlerSet.h"
#include "game/ui/menus/settings/ISettingsSubController.h"
#include "platform/core/Ref.h"
#include "platform/input/InputTypes.h"

namespace Vexmire {

class KeyHandlePopupController;
class KeyboardControlsEditorController;
class KeyboardControlsEditorView;
class UIButtonTrigger;

/// The map category whose actions the binding editors list.
inline constexpr const char* kBindingMapCategory = "Infantry";

/// One page of the keyboard-and-mouse editor: the rows of one controller type. A click on a row
/// starts the remapper for its action and shows the key-capture popup until the remapper stops
/// listening; the rows are then listed again and, 0.25 s (unscaled) later, bound again.
class BindingPage : public ISettingsSubController {
public:
    using ControlItem = InputMapperService::ControlItem;

    Kelmont::KelEvent<> EventOpenPopup;  // a capture starts
    Kelmont::KelEvent<> EventClosePopup; // it has ended (or did not start)

    BindingPage(KeyboardControlsEditorController& aController, Platform::ControllerType aType, SectionKind aKind, std::string aSuffix);
    ~BindingPage() override;

    [[nodiscard]] SectionKind Kind() const override { return _kind; }
    /// Lists the rows again.
    void Setup() override;
    /// The capture poll.
    void Execute() override;
    void AddHandlers() override;
    void RemoveHandlers() override;
    /// Reloads the type's default maps, lists and binds the rows, and saves.
    void CancelChangesSoft() override;

    /// A row's click: the capture starts (the button's tag is the row's index).
    void ButtonHandler(UIButtonTrigger* aButton);

    /// The row's record key: its action name and the page's suffix.
    [[nodiscard]] std::string RecordKey(const ControlItem& aItem) const { return aItem.actionName + _suffix; }
    [[nodiscard]] const std::vector<ControlItem>& Controls() const { return _listOfControls; }
    [[nodiscard]] bool IsCapturing() const { return _isProcessPopup; }
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }
    [[nodiscard]] Platform::ControllerType Type() const { return _type; }

private:
    [[nodiscard]] InputMapperService* Mapper();
    [[nodiscard]] KeyboardControlsEditorView* View() const;
    void UpdateControls();
    void BindControls();
    void UnbindControls();
    void CloseKeyHandlePopup();

    KeyboardControlsEditorController& _controller;
    Platform::ControllerType _type;
    SectionKind _kind;
    std::string _suffix;
    InputMapperService* _inputMapperService = nullptr;
    bool _hasHandlers = false;
    std::vector<ControlItem> _listOfControls;
    KeyHandlePopupController* _popup = nullptr; // set only while capturing
    bool _isProcessPopup = false;
    HandlerSet _rowHandlers;
};

/// The keyboard page (the General tab): rows keyed "<action> [Keyboard]".
class KeyboardSubController : public BindingPage {
public:
    explicit KeyboardSubController(KeyboardControlsEditorController& aController)
        : BindingPage(aController, Platform::ControllerType::Keyboard, SectionKind::General, " [Keyboard]") {}
};

/// The mouse page (the Preferences tab): rows keyed "<action> [Mouse]".
class MouseSubController : public BindingPage {
public:
    explicit MouseSubController(KeyboardControlsEditorController& aController)
        : BindingPage(aController, Platform::ControllerType::Mouse, SectionKind::Preferences, " [Mouse]") {}
};

} // namespace Vexmire
