#pragma once
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/core/input/InputMapperService.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/controls/GamepadControlsEditorView.h"
#include "game/ui/menus/settings/HandlerSet.h"

namespace Vexmire {

class Game;
class GlyphInfo;
class KeyHandlePopupController;
class TextLoader;
class ToggleView;
class UIButtonTrigger;

/// The gamepad binding editor: one page of the joystick rows of player 0, with invert switches on
/// the axis rows (applied to the live map at once, saved on close), a revert to the joystick
/// defaults after a confirmation, and Close, which saves and runs the one-shot close callback
/// 0.25 s (unscaled) later. Its title names the gamepad of controller id 0.
class GamepadControlsEditorController : public ScreenController<GamepadControlsEditorView>, public Kelmont::IExecuteSystem {
public:
    using ControlItem = InputMapperService::ControlItem;

    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected
    GlyphInfo* glyphInfo = nullptr;   // injected

    GamepadControlsEditorController() : ScreenController("GamepadControlsEditorView") {}
    ~GamepadControlsEditorController() override;

    GamepadControlsEditorController& OnClose(CloseCallback aCallback) {
        ScreenController::OnClose(std::move(aCallback));
        return *this;
    }
    void Show() override;
    /// Hides, the handlers off and the rows forgotten.
    void Hide() override;
    /// The capture poll.
    void Execute() override;

    [[nodiscard]] double GetRemainingTime() const;
    [[nodiscard]] double GetTotalTime() const;
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }
    [[nodiscard]] bool IsCapturing() const { return _isProcessPopup; }
    [[nodiscard]] const std::vector<ControlItem>& Controls() const { return _listOfControls; }

    void ButtonHandler(UIButtonTrigger* aButton);
    void InvertHandler(ToggleView* aToggle);
    void CloseHandler();
    void RevertHandler();

    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<GamepadControlsEditorController>& aType);

private:
    [[nodiscard]] InputMapperService* Mapper();
    [[nodiscard]] GlyphInfo* Glyphs() const;
    void UpdateControls();
    void AddHandlers();
    void RemoveHandlers();
    void BindControls();
    void CloseKeyHandlePopup();

    InputMapperService* _inputMapperService = nullptr;
    bool _hasHandlers = false;
    bool _isVisible = false;
    std::vector<ControlItem> _listOfControls;
    KeyHandlePopupController* _popup = nullptr; // set only while capturing
    bool _isProcessPopup = false;
    HandlerSet _handlers; // Close, Revert and the rows
};

} // namespace Vexmire
