#pragma once
#include <array>
#include <memory>

#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"
#include "game/core/input/InputKind.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/kit/SectionKind.h"
#include "game/ui/menus/settings/HandlerSet.h"
#include "game/ui/menus/settings/ISettingsSubController.h"
#include "game/ui/menus/settings/SettingsView.h"

namespace Vexmire {

class CameraManager;
class Game;
class InputService;
class MusicPlayer;
class TextLoader;
struct SettingsBox;

/// The settings screen: eight pages behind a tab bar, editing the process-wide settings record,
/// each option taking effect as it changes. The record is written under "settings_slot_0" on every
/// close. Openers hide themselves and call `OnClose(callback).Show()`; the callback runs once,
/// 0.25 s (unscaled) after the screen has closed. Everything runs on unscaled time, so the screen
/// also works over a frozen game.
class SettingsController : public ScreenController<SettingsView>, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPageCount = 8;

    Game* game = nullptr;                   // injected
    MusicPlayer* musicPlayer = nullptr;     // injected
    TextLoader* textLoader = nullptr;       // injected; none: the keys show as they are
    CameraManager* cameraManager = nullptr; // injected

    SettingsController() : ScreenController("SettingsView") {}
    ~SettingsController() override;

    /// Opens the screen on the General page.
    void Show() override { ShowInternal(true); }
    /// Opens or refreshes the screen; with false (an editor returning) the current page stays.
    void ShowInternal(bool aSelectGeneral);
    void Hide() override;
    /// Stores the one-shot close callback, replacing an earlier one.
    SettingsController& OnClose(CloseCallback aCallback) {
        ScreenController::OnClose(std::move(aCallback));
        return *this;
    }

    /// The General page's per-frame work, while the screen is visible.
    void Execute() override;

    /// The current page's gamepad table becomes the navigated one, when it has one.
    void RegisterSectionView();
    void UnregisterSectionView();
    /// Captions, the General title, and the `Setup` of all eight pages.
    void SetupOptions();

    /// The page of that kind (none before the controller was added).
    [[nodiscard]] ISettingsSubController* Page(SectionKind aKind) const;
    [[nodiscard]] SettingsBox* Settings() const { return _settings; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }

    /// A tab chosen (clicked or by the gamepad): the page changes, sliding.
    void TabHandler(SectionKind aKind);
    /// The input kind changed: the tabs are set again and every page re-read; the page stays.
    void ControllerChangeHandler(InputKind aKind);
    /// Close: unconfirmed changes undone, the record written, the screen hidden, the callback run.
    void CloseHandler();

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    static void Describe(Platform::TypeBuilder<SettingsController>& aType);

private:
    void AddScreenHandlers();
    void RemoveScreenHandlers();
    void SelectPage(SectionKind aKind);

    std::array<std::unique_ptr<ISettingsSubController>, kPageCount> _controllers; // by SectionKind
    SettingsBox* _settings = nullptr;
    InputService* _inputService = nullptr;
    std::weak_ptr<Kelmont::ISystem> _inputServiceLife; // the service may go first at shutdown
    HandlerSet _screenHandlers;                        // tab bar, texts, Close
    Kelmont::KelEvent<InputKind>::HandlerId _controllerHandler = 0;
    bool _hasHandlers = false;
    bool _isVisible = false;
};

} // namespace Vexmire
