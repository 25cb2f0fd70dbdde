#pragma once
#include <memory>

#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The standard full-screen view: a bar widget at the top and one at the bottom that slide in from
/// off screen while the view fades in, and slide out while it fades out. With H the view's own
/// widget height and hb, ht the bars' heights, the bars stand
///
///     parked (off screen)   bottom y = -H/2 - hb/2        top y = H/2 + ht/2
///     shown                 bottom y = -H/2 + hb/2        top y = H/2 - ht/2
///     after a resize        bottom y = -H/2 + hb/2 - 10   top y = H/2 - ht/2 + 10
///
/// (the resize placement sits 10 px further out: the view overhangs the UI root by 10 px). Every
/// step runs on unscaled time, so the view animates while the game's time scale is 0. A view that
/// owns button handlers overrides `SubscribeHandlers` / `UnsubscribeHandlers`; each runs once per
/// show, guarded by `_isHasHandlers`.
class FullScreenView : public UIElement {
public:
    static constexpr float kShowDelay = 0.05f;   // seconds from Show to ShowInternal
    static constexpr float kMoveDuration = 0.5f; // seconds of the bars' slide and of the fade

    Platform::Ref<Platform::Widget> top;
    Platform::Ref<Platform::Widget> bottom;
    Platform::Ref<Platform::Widget> center;
    Platform::Ref<ResizeScreenHandler> resizeScreenHandler; // injected

    ~FullScreenView() override;

    /// Activates the view at alpha 0 with the bars parked; `ShowInternal` follows after
    /// `ShowDelay` seconds (at once when it is 0), with the handlers added first.
    virtual FullScreenView& Show();
    /// Removes the handlers and hides now when visible; otherwise waits until the view is next
    /// visible and hides it then.
    virtual FullScreenView& Hide();
    /// Slides the bars in (0.5 s OutCubic) and fades in (0.5 s OutSine); visible from now.
    virtual void ShowInternal();
    /// Slides the bars out (0.5 s OutCubic) and fades out (`HideFadeDuration`, OutCubic), then
    /// deactivates the view; not visible from now.
    virtual void HideInternal();
    void AddHandlers();
    void RemoveHandlers();

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool HasHandlers() const { return _isHasHandlers; }

    /// Puts the bars at the resize placement; the arguments are not needed.
    void UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) override;

    static void Describe(Platform::TypeBuilder<FullScreenView>& aType);

protected:
    enum class BarPlacement { Parked, Shown, Resized };

    /// Seconds from `Show` to `ShowInternal`; 0 shows at once.
    [[nodiscard]] virtual float ShowDelay() const { return kShowDelay; }
    /// Seconds of the fade out on `HideInternal`.
    [[nodiscard]] virtual float HideFadeDuration() const { return kMoveDuration; }
    virtual void SubscribeHandlers() {}
    virtual void UnsubscribeHandlers() {}
    [[nodiscard]] ResizeScreenHandler* LayoutHandler() const override { return resizeScreenHandler.Get(); }

    /// Where a bar stands in a placement (x and z are 0).
    [[nodiscard]] Platform::Vec3 BarPosition(const Platform::Widget& aBar, bool aIsTop, BarPlacement aPlacement);
    void PlaceBars(BarPlacement aPlacement);

private:
    void KillTweens();
    [[nodiscard]] float ViewHeight();

    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTop;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenBottom;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    bool _isVisible = false;
    bool _isHasHandlers = false;
};

} // namespace Vexmire
