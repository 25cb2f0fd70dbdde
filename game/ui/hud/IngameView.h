#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/KelEvent.h"
#include "game/core/data/ThingEnums.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class Transform;
class Widget;
} // namespace Platform

namespace Kelmont {
template <class... TArgs>
class DelayedCall;
}

namespace Vexmire {

class ChallengeBadgeView;
class ChallengeBarView;
class CollectNotifyContainer;
class HeartBar;
class MagazineBar;
class ResizeScreenHandler;
class SecretView;
class StageView;
class SupplyValue;
class UIButtonTrigger;
class WeaponBarScroll;
class WeaponPagination;

/// The view of its screen, made from "UI/IngameView/IngameView": the HUD over the level. A top
/// and a bottom panel slide in and out with the view's fade (0.5 s, unscaled time); they carry the
/// pause button, the hearts, the lives, the magazine and spare ammunition, the weapon bar with its
/// page dots, the pick-up counters, the challenge row and the stage and secret banners. It counts
/// presses and hovers on its buttons so that play can ignore input meant for the HUD.
class IngameView : public UIElement {
public:
    static constexpr float kShowDelay = 0.05f;    // seconds, unscaled
    static constexpr float kSlideDuration = 0.5f; // seconds, unscaled
    static constexpr int kOverhang = 10;          // pixels the view passes each edge of the root

    /// Raised when the pause button is clicked.
    Kelmont::KelEvent<> EventPause;

    // --- designer fields ---
    Platform::Ref<Platform::Widget> top;
    Platform::Ref<Platform::Widget> bottom;
    Platform::Ref<WeaponBarScroll> weaponBar;
    Platform::Ref<MagazineBar> magazine;
    Platform::Ref<SupplyValue> supply;
    Platform::Ref<WeaponPagination> pagination;
    Platform::Curve showCurve;
    Platform::Curve hideCurve;
    Platform::Ref<UIButtonTrigger> btnPause;
    Platform::Ref<HeartBar> heartBar;
    Platform::Ref<Platform::Label> lblLives;
    float animateSpeed = 4.0f;
    Platform::Ref<CollectNotifyContainer> collectNotifyContainer;
    Platform::Ref<StageView> stage;
    Platform::Ref<SecretView> secret;
    Platform::Ref<ChallengeBarView> challengeBar;
    Platform::Ref<Platform::Transform> notifyContainer;
    Platform::Vec3 notifyPosClassicMode;
    Platform::Vec3 notifyPosHardMode;
    Platform::Ref<ChallengeBadgeView> livesBadge;

    Platform::Ref<ResizeScreenHandler> resizeScreenHandler; // injected

    /// Active at alpha 0 with the panels parked outside; 0.05 s later (unscaled) the handlers are
    /// subscribed and the panels slide in while the view fades in.
    IngameView& Show();
    /// Handlers off at once; the panels slide out and the view fades out, then it switches off.
    /// Before the show animation has started it waits for it.
    IngameView& Hide();
    /// The magazine's look and capacity for a gun.
    IngameView& SetMagazineKind(ConsumableKind aKind, int aMaxCapacity);
    /// The loaded bullets and the spare ammunition, counted (animated) or set at once.
    IngameView& SetMagazine(int aMagazine, int aSupply, bool aAnimate);
    /// Shows or hides the magazine and the spare ammunition.
    IngameView& ShowMagazine(bool aValue);

    [[nodiscard]] bool IsAnyDown() const { return _anyDownCounter > 0; }
    [[nodiscard]] bool IsAnyOver() const { return _anyOverCounter > 0; }
    [[nodiscard]] int DownCount() const { return _anyDownCounter; }
    [[nodiscard]] int OverCount() const { return _anyOverCounter; }
    /// Fully shown: the show animation has finished and no hide has begun.
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool HasHandlers() const { return _isHasHandlers; }

    void UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) override;

    ~IngameView() override;
    void OnWake() override;
    static void Describe(Platform::TypeBuilder<IngameView>& aType);

protected:
    [[nodiscard]] ResizeScreenHandler* LayoutHandler() const override { return resizeScreenHandler.Get(); }

private:
    struct Places {
        Platform::Vec3 topShown, topParked, bottomShown, bottomParked;
    };
    [[nodiscard]] Places PanelPlaces();
    /// Warns once for each designer reference the template leaves empty.
    void CheckTemplate();
    void AddHandlers();
    void RemoveHandlers();
    void ShowAnimation();
    void HideAnimation();
    void KillTweens();
    void CountDown(int aStep);
    void CountOver(int aStep);

    bool _isHasHandlers = false;
    bool _isVisible = false;
    int _anyDownCounter = 0;
    int _anyOverCounter = 0;
    bool _isShowing = false;     // shown and the show animation not yet finished
    bool _isHidePending = false; // a hide waits for the show animation to finish
    std::shared_ptr<Kelmont::DelayedCall<>> _showCall;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTop, _tweenBottom, _tweenAlpha;

    struct Handlers {
        uint64_t click = 0, down = 0, up = 0, over = 0, out = 0;
        uint64_t barDown = 0, barUp = 0, barOver = 0, barOut = 0;
    } _handlers;
};

} // namespace Vexmire
