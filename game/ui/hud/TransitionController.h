#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/TransitionView.h"

namespace Platform {
class InputPlayer;
}

namespace Vexmire {

class WideScreenController;

/// The transition cover that hides the game while a scene loads. `Show` closes the UI's letterbox
/// bars (the curtain) over the screen, puts the opaque view in their place and, 0.25 s later,
/// reports the screen covered; `Hide` takes the view away and opens the curtain over the new
/// scene. While covered, callers show the picture, the preloader and, once loaded, the
/// tap-to-start prompt, then wait for `IsTapped`. Everything runs on unscaled time. At boot the
/// cover is shown at once and opened with `Hide` when the lobby is ready.
///
///     transition.OnShowComplete([&] { transition.ShowPicture(true).ShowPreloader(true); Load(); }).Show();
class TransitionController : public ScreenController<TransitionView>, public Kelmont::IExecuteSystem {
public:
    using TransitionControllerDelegate = std::function<void()>;

    static constexpr float CloseSeconds = 0.5f;  // the curtain closes in this time, unscaled
    static constexpr float OpenSeconds = 1.0f;   // and opens in this one
    static constexpr float CoverSeconds = 0.25f; // from the closed curtain to the show callback

    Kelmont::KelEvent<> EventShowComplete; // after the show callback
    Kelmont::KelEvent<> EventHideComplete; // after the hide callback

    /// Set by a click on the prompt, or by any button of input player 0 while the prompt is up;
    /// `Show` clears it.
    bool IsTapped = false;

    TransitionController() : ScreenController("TransitionView") {}

    /// Closes the curtain in 0.5 s and covers the screen.
    void Show() override;
    /// The same with the curtain closing in aDuration seconds (0: at once).
    void Show(float aDuration);
    /// The cover goes off at once and the curtain opens from closed in 1 s.
    void Hide() override;

    /// One-shot callbacks: the screen covered, the curtain open. A later call replaces the first.
    TransitionController& OnShowComplete(TransitionControllerDelegate aCallback);
    TransitionController& OnHideComplete(TransitionControllerDelegate aCallback);

    /// Shows or hides the loading tip.
    TransitionController& ShowTip(bool aVisible);
    /// Shows (with the ActionSecondary sound, each time) or hides the tap-to-start prompt; while
    /// it is up any button of input player 0 counts as a tap.
    TransitionController& ShowTapToStart(bool aVisible);
    /// Shows or hides the picture with its tip, animated.
    TransitionController& ShowPicture(bool aVisible);
    /// Shows or hides the loading indicator, animated; a view without one is reported by an
    /// assertion and nothing else happens.
    TransitionController& ShowPreloader(bool aVisible);
    /// The same without animation.
    TransitionController& ShowPreloaderImmediately(bool aVisible);
    /// The cover active at full opacity at once.
    TransitionController& ShowImmediately();
    /// The cover off at once.
    TransitionController& HideImmediately();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    [[nodiscard]] bool IsCovered() const { return _view && _view->Active(); }
    /// True while the prompt is up: from `ShowTapToStart(true)` to `ShowTapToStart(false)`.
    [[nodiscard]] bool HasTapToStart() const { return _hasTapToStart; }

private:
    void CurtainClosed();
    void CurtainOpened();
    void AddHandlers();
    void RemoveHandlers();
    PreloaderView* Preloader();

    WideScreenController* _wideScreen = nullptr; // a peer in the Menu scenario, made before this one
    TransitionControllerDelegate _finishShowingCallback;
    TransitionControllerDelegate _finishHidingCallback;
    uint64_t _tapHandler = 0; // subscribed to the view's EventTap between Show and Hide
    bool _hasTapToStart = false;
    Platform::InputPlayer* _input = nullptr; // input player 0, taken when the prompt shows
};

} // namespace Vexmire
