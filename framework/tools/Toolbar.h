#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/tools/IWidget.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Tweening {
class KelTween;
class KelTweenVector3;
} // namespace Kelmont::Tweening

namespace Platform {
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class SimpleButton;

/// The overlay's toolbar strip. `Show` slides it from y 102 to 44 while fading in (0.25 s,
/// OutSine, unscaled time), always restarting; `Hide` slides it back and fades out (InSine) and
/// switches it off when the fade ends. Its alpha is that of a `Panel` on its object (which fades
/// the buttons with it), else of its own widget.
class ToolbarView : public Platform::SceneComponent, public IWidget {
public:
    static constexpr float ShownY = 44.0f;
    static constexpr float HiddenY = 102.0f;
    static constexpr float Duration = 0.25f;

    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Ref<SimpleButton> btnCheats;
    Platform::Ref<SimpleButton> btnConsole;
    Platform::Ref<SimpleButton> btnFps;
    Platform::Ref<SimpleButton> btnMonitor;
    Platform::Ref<SimpleButton> btnMemory;
    Platform::Ref<SimpleButton> btnClose;

    ~ToolbarView() override;

    void Show() override;
    void Hide() override;
    void SetResizeScreenHandler(ResizeScreenHandler* aHandler) override { (void)aHandler; }
    [[nodiscard]] bool Visible() const override { return _visible; }
    /// Caches the widget, once.
    void Initialize();
    [[nodiscard]] float Alpha() const;
    void SetAlpha(float aAlpha);

    static void Describe(Platform::TypeBuilder<ToolbarView>& aType);

private:
    void KillTweens();

    bool _visible = false;
    Platform::Widget* _widget = nullptr;
    bool _isInitialized = false;
    std::shared_ptr<Tweening::KelTweenVector3> _tweenPosition;
    std::shared_ptr<Tweening::KelTween> _tweenAlpha;
};

/// The toolbar's model: a click on one of the five widget buttons flips its selection and raises
/// the matching event with the new state; `btnClose` raises `EventClose`.
class Toolbar {
public:
    using ShowWidgetDelegate = KelEvent<bool>; // aVisible

    ShowWidgetDelegate EventShowCheats;
    ShowWidgetDelegate EventShowConsole;
    ShowWidgetDelegate EventShowFps;
    ShowWidgetDelegate EventShowMonitor;
    ShowWidgetDelegate EventShowMemory;
    KelEvent<> EventClose;

    explicit Toolbar(ToolbarView* aView) : _view(aView) {}
    ~Toolbar() { Deinitialize(); }
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    /// Subscribes the six buttons' clicks.
    void Initialize();
    /// Unsubscribes them and drops the view.
    void Deinitialize();
    void Show(bool aVisible);
    // Set a button's selection without raising anything.
    void ShowConsole(bool aSelected);
    void ShowFps(bool aSelected);
    void ShowMemory(bool aSelected);
    void ShowCheats(bool aSelected);
    void ShowMonitor(bool aSelected);
    [[nodiscard]] ToolbarView* View() const { return _view.Get(); }

private:
    struct Subscription {
        Platform::Ref<SimpleButton> button;
        KelEvent<SimpleButton*>::HandlerId id = 0;
    };
    void Subscribe(const Platform::Ref<SimpleButton>& aButton, ShowWidgetDelegate* aEvent);
    static void Select(const Platform::Ref<SimpleButton>& aButton, bool aSelected);

    Platform::Ref<ToolbarView> _view;
    std::vector<Subscription> _subscriptions;
};

} // namespace Kelmont::Tools
