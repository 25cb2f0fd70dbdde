#pragma once
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/controls/MobileControlsEditorView.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/settings/HandlerSet.h"

namespace Vexmire {

class Game;
class TextLoader;
class ToggleView;
struct SettingsBox;

/// The touch layout editor: the player picks a scheme, drags and scales its controls, sets the
/// controls' transparency and jump-from-stick, and reverts a scheme to its designed layout. Every
/// edit lives in the shared settings record; Close writes it under "settings_slot_0" and runs the
/// one-shot close callback 0.25 s (unscaled) later. The touch controls apply the record at their
/// next `Initialize`.
class MobileControlsEditorController : public ScreenController<MobileControlsEditorView>, public Kelmont::IExecuteSystem {
public:
    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected

    MobileControlsEditorController() : ScreenController("MobileControlsEditorView") {}
    ~MobileControlsEditorController() override;

    MobileControlsEditorController& OnClose(CloseCallback aCallback) {
        ScreenController::OnClose(std::move(aCallback));
        return *this;
    }
    void Show() override;
    void Hide() override;
    /// The transparency slider's changes, while visible.
    void Execute() override;
    [[nodiscard]] bool IsVisible() const { return _isVisible; }

    /// The view's transparent widgets show aValue, or 1 below the view's `minTransparent`.
    void SetControlsAlpha(float aValue);
    /// The current scheme's layout from the record into the view, and back.
    void ReadPositions();
    void WritePositions();
    /// The scheme picker's values: Casual, Improved, Gamepad, SimplifiedGamepad (valueA 0 to 3).
    [[nodiscard]] static std::vector<ListViewItem> GetInputSchemesList();
    void RegisterSectionView();
    void UnregisterSectionView();

    void CloseHandler();
    void RevertHandler();
    void SchemeListHandler(ListView* aList, int aIndex);
    void StickJumpHandler(ToggleView* aToggle);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<MobileControlsEditorController>& aType);

private:
    void AddHandlers();
    void RemoveHandlers();
    [[nodiscard]] std::vector<ListViewItem> LocalisedSchemes() const;

    bool _hasHandlers = false;
    bool _isVisible = false;
    SliderElement _alphaSlider;
    SettingsBox* _settings = nullptr;
    HandlerSet _handlers;
};

} // namespace Vexmire
