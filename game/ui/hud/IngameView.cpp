/*
 * Slides the HUD's top and bottom panels in and out while the whole view fades, and keeps counts
 * of presses and hovers on the pause button and weapon bar. Show parks the panels and starts a
 * delayed call, which subscribes the handlers and starts the tweens; the end of the fade marks the
 * view visible. Hide unsubscribes first, then slides out, waits for an unfinished show or switches
 * the view off, as `_isVisible` and `_isShowing` decide. Both directions take their positions from
 * PanelPlaces, computed anew each time. Template parts may be missing, so they are tested before
 * use.
 */
#include "game/ui/hud/IngameView.h"

#include <algorithm>

#include "framework/core/DelayedCall.h"
#include "framework/core/KelDelayed.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/hud/Banners.h"
#include "game/ui/hud/ChallengeBadgeView.h"
#include "game/ui/hud/ChallengeBarView.h"
#include "game/ui/hud/CollectNotify.h"
#include "game/ui/hud/HeartBar.h"
#include "game/ui/hud/MagazineBar.h"
#include "game/ui/hud/WeaponBar.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

namespace {

constexpr const char* kSender = "IngameView";

void KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween.reset();
}

} // namespace

// The button handlers hold a raw `this`, so they must come off before the view is gone; the
// delayed call and the fade go through a Ref instead.
IngameView::~IngameView() {
    KillTweens();
    if (_showCall)
        _showCall->Kill();
    RemoveHandlers();
}

void IngameView::OnWake() {
    UIElement::OnWake();
    CheckTemplate();
}

void IngameView::CheckTemplate() {
    const std::pair<const char*, bool> fields[] = {
        {"top", top.IsNone()},
        {"bottom", bottom.IsNone()},
        {"weaponBar", weaponBar.IsNone()},
        {"magazine", magazine.IsNone()},
        {"supply", supply.IsNone()},
        {"pagination", pagination.IsNone()},
        {"btnPause", btnPause.IsNone()},
        {"heartBar", heartBar.IsNone()},
        {"lblLives", lblLives.IsNone()},
        {"collectNotifyContainer", collectNotifyContainer.IsNone()},
        {"stage", stage.IsNone()},
        {"secret", secret.IsNone()},
        {"challengeBar", challengeBar.IsNone()},
        {"notifyContainer", notifyContainer.IsNone()},
        {"livesBadge", livesBadge.IsNone()},
    };
    for (const auto& [name, missing] : fields) {
        if (missing)
            Kelmont::K::Warning(std::string("The HUD template has no `") + name + "`; that part of the HUD is not shown", kSender);
    }
}

IngameView::Places IngameView::PanelPlaces() {
    Places places;
    Platform::Widget* widget = GetWidget();
    if (widget != nullptr)
        widget->UpdateAnchors();
    // With a view height of 1080, a top panel of 100 and a bottom panel of 200, the top is shown
    // at y = 540 - 50 = 490 and parked at 590, the bottom shown at -440 and parked at -640. Shown
    // and parked places thus lie one panel height apart, and a missing panel counts as height 0.
    const float h = widget != nullptr ? static_cast<float>(widget->height) : 0.0f;
    const float ht = top.Get() != nullptr ? static_cast<float>(top.Get()->height) : 0.0f;
    const float hb = bottom.Get() != nullptr ? static_cast<float>(bottom.Get()->height) : 0.0f;
    places.topShown = {0.0f, h / 2.0f - ht / 2.0f, 0.0f};
    places.topParked = {0.0f, h / 2.0f + ht / 2.0f, 0.0f};
    places.bottomShown = {0.0f, -h / 2.0f + hb / 2.0f, 0.0f};
    places.bottomParked = {0.0f, -h / 2.0f - hb / 2.0f, 0.0f};
    return places;
}

void IngameView::UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) {
    (void)aScreenSize, (void)aScale;
    const Places places = PanelPlaces();
    const Platform::Vec3 inside{0.0f, static_cast<float>(kOverhang), 0.0f};
    if (Platform::Widget* panel = bottom.Get())
        panel->GetTransform().SetLocalPosition(places.bottomShown - inside);
    if (Platform::Widget* panel = top.Get())
        panel->GetTransform().SetLocalPosition(places.topShown + inside);
}

void IngameView::KillTweens() {
    KillTween(_tweenTop);
    KillTween(_tweenBottom);
    KillTween(_tweenAlpha);
}

IngameView& IngameView::Show() {
    // A new show overrides a hide still waiting for the previous one.
    _isHidePending = false;
    _isVisible = false;
    _isShowing = true;
    // A hide still under way is stopped before the panels are parked, or its tweens would go on
    // moving them.
    KillTweens();
    SetActive(true);
    SetAlpha(0.0f);
    const Places places = PanelPlaces();
    if (Platform::Widget* panel = bottom.Get())
        panel->GetTransform().SetLocalPosition(places.bottomParked);
    if (Platform::Widget* panel = top.Get())
        panel->GetTransform().SetLocalPosition(places.topParked);
    // A second Show within the delay replaces the first call, so the slide-in starts once.
    if (_showCall)
        _showCall->Kill();
    Platform::Ref<IngameView> self(this);
    _showCall = Kelmont::KelDelayed::Call(kShowDelay, [self] {
        if (IngameView* view = self.Get()) {
            view->_showCall.reset();
            // A hide already asked for keeps the handlers off.
            if (!view->_isHidePending)
                view->AddHandlers();
            view->ShowAnimation();
        }
    });
    _showCall->SetUpdate(true);
    return *this;
}

void IngameView::ShowAnimation() {
    const Places places = PanelPlaces();
    // One copy of the designer curve serves all three tweens; changing showCurve during the slide
    // does not affect them.
    auto curve = std::make_shared<const Platform::Curve>(showCurve);
    KillTween(_tweenBottom);
    if (Platform::Widget* panel = bottom.Get()) {
        _tweenBottom = UIWidgetExtension::ToPosition(*panel, places.bottomParked, places.bottomShown, kSlideDuration);
        _tweenBottom->SetEase(curve).SetUpdate(true);
    }
    KillTween(_tweenTop);
    if (Platform::Widget* panel = top.Get()) {
        _tweenTop = UIWidgetExtension::ToPosition(*panel, places.topParked, places.topShown, kSlideDuration);
        _tweenTop->SetEase(curve).SetUpdate(true);
    }
    KillTween(_tweenAlpha);
    Platform::Ref<IngameView> self(this);
    // The state changes hang on the fade because it runs even when a panel is missing; the two
    // slides exist only with their panels.
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kSlideDuration);
    _tweenAlpha->SetEase(curve).SetUpdate(true).OnComplete([self] {
        IngameView* view = self.Get();
        if (view == nullptr)
            return;
        view->_isShowing = false;
        view->_isVisible = true;
        // A Hide called 0.2 s into the slide, for example, took the handlers off and set this
        // flag; the slide-out starts here, once the show has ended.
        if (view->_isHidePending) {
            view->_isHidePending = false;
            view->HideAnimation();
        }
    });
}

IngameView& IngameView::Hide() {
    RemoveHandlers();
    if (_isVisible) {
        HideAnimation();
    } else if (_isShowing) {
        // The show has not finished: the hide follows it.
        _isHidePending = true;
    } else {
        // Reached when the view is not shown, and also by a second Hide during the slide-out,
        // which then switches the view off before the fade ends.
        SetActive(false);
    }
    return *this;
}

void IngameView::HideAnimation() {
    // Both flags drop at the start of the slide-out, so IsVisible is already false while the
    // panels still move.
    _isVisible = false;
    _isShowing = false;
    const Places places = PanelPlaces();
    auto curve = std::make_shared<const Platform::Curve>(hideCurve);
    KillTween(_tweenBottom);
    if (Platform::Widget* panel = bottom.Get()) {
        _tweenBottom = UIWidgetExtension::ToPosition(*panel, places.bottomParked, kSlideDuration);
        _tweenBottom->SetEase(curve).SetUpdate(true);
    }
    KillTween(_tweenTop);
    if (Platform::Widget* panel = top.Get()) {
        _tweenTop = UIWidgetExtension::ToPosition(*panel, places.topParked, kSlideDuration);
        _tweenTop->SetEase(curve).SetUpdate(true);
    }
    // For a hide that waited, this is the show's fade, whose completion callback is running now;
    // that callback should therefore not use its captures after calling HideAnimation.
    KillTween(_tweenAlpha);
    Platform::Ref<IngameView> self(this);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kSlideDuration);
    _tweenAlpha->SetEase(curve).SetUpdate(true).OnComplete([self] {
        if (IngameView* view = self.Get())
            view->SetActive(false);
    });
}

// Counts presses, it is no countdown: +1 on down, -1 on up. The floor of 0 matters after a pause
// click, which zeroes both counters: down gives 1, the click 0, and an up arriving afterwards
// stays at 0 instead of -1, which would swallow the next press.
void IngameView::CountDown(int aStep) { _anyDownCounter = std::max(0, _anyDownCounter + aStep); }

void IngameView::CountOver(int aStep) { _anyOverCounter = std::max(0, _anyOverCounter + aStep); }

void IngameView::AddHandlers() {
    // Show can run while the handlers are still on; without this test each event would be
    // subscribed twice and the first ids lost.
    if (_isHasHandlers)
        return;
    _isHasHandlers = true;
    if (UIButtonTrigger* button = btnPause.Get()) {
        _handlers.click = button->EventClick.Add([this](UIButtonTrigger*) {
            // Listeners are told first and the counters zeroed after, so a listener asking
            // IsAnyDown during the event may still see the press.
            EventPause.Invoke();
            _anyDownCounter = 0;
            _anyOverCounter = 0;
        });
        _handlers.down = button->EventDown.Add([this](UIButtonTrigger*) { CountDown(1); });
        _handlers.up = button->EventUp.Add([this](UIButtonTrigger*) { CountDown(-1); });
        _handlers.over = button->EventOver.Add([this](UIButtonTrigger*) { CountOver(1); });
        _handlers.out = button->EventOut.Add([this](UIButtonTrigger*) { CountOver(-1); });
    }
    // The weapon bar feeds the same counters as the pause button, so holding both gives 2 and
    // IsAnyDown stays true until both are released.
    if (WeaponBarScroll* bar = weaponBar.Get()) {
        _handlers.barDown = bar->EventDown.Add([this] { CountDown(1); });
        _handlers.barUp = bar->EventUp.Add([this] { CountDown(-1); });
        _handlers.barOver = bar->EventOver.Add([this](UIButtonTrigger*) { CountOver(1); });
        _handlers.barOut = bar->EventOut.Add([this](UIButtonTrigger*) { CountOver(-1); });
    }
}

void IngameView::RemoveHandlers() {
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (UIButtonTrigger* button = btnPause.Get()) {
        button->EventClick.Remove(_handlers.click);
        button->EventDown.Remove(_handlers.down);
        button->EventUp.Remove(_handlers.up);
        button->EventOver.Remove(_handlers.over);
        button->EventOut.Remove(_handlers.out);
    }
    if (WeaponBarScroll* bar = weaponBar.Get()) {
        bar->EventDown.Remove(_handlers.barDown);
        bar->EventUp.Remove(_handlers.barUp);
        bar->EventOver.Remove(_handlers.barOver);
        bar->EventOut.Remove(_handlers.barOut);
    }
    _handlers = {};
}

IngameView& IngameView::SetMagazineKind(ConsumableKind aKind, int aMaxCapacity) {
    if (MagazineBar* bar = magazine.Get())
        bar->SetKind(aKind, aMaxCapacity);
    return *this;
}

IngameView& IngameView::SetMagazine(int aMagazine, int aSupply, bool aAnimate) {
    MagazineBar* bar = magazine.Get();
    SupplyValue* spare = supply.Get();
    // Value counts towards the number, SetValue sets it at once; a missing bar does not hold back
    // the spare count, nor the reverse.
    if (aAnimate) {
        if (bar != nullptr)
            bar->Value(aMagazine);
        if (spare != nullptr)
            spare->Value(aSupply);
    } else {
        if (bar != nullptr)
            bar->SetValue(aMagazine);
        if (spare != nullptr)
            spare->SetValue(aSupply);
    }
    return *this;
}

IngameView& IngameView::ShowMagazine(bool aValue) {
    if (MagazineBar* bar = magazine.Get())
        bar->Show(aValue);
    if (SupplyValue* spare = supply.Get())
        spare->Show(aValue);
    return *this;
}

// A new template reference needs an entry here and one in CheckTemplate, or its absence goes
// unreported. The curves, animateSpeed and the two notify positions are plain values and have no
// entry there. resizeScreenHandler alone is injected, under a name with a capital R.
void IngameView::Describe(Platform::TypeBuilder<IngameView>& aType) {
    aType.Base<UIElement>();
    aType.Field("top", &IngameView::top).Serialized();
    aType.Field("bottom", &IngameView::bottom).Serialized();
    aType.Field("weaponBar", &IngameView::weaponBar).Serialized();
    aType.Field("magazine", &IngameView::magazine).Serialized();
    aType.Field("supply", &IngameView::supply).Serialized();
    aType.Field("pagination", &IngameView::pagination).Serialized();
    aType.Field("showCurve", &IngameView::showCurve).Serialized();
    aType.Field("hideCurve", &IngameView::hideCurve).Serialized();
    aType.Field("btnPause", &IngameView::btnPause).Serialized();
    aType.Field("heartBar", &IngameView::heartBar).Serialized();
    aType.Field("lblLives", &IngameView::lblLives).Serialized();
    aType.Field("animateSpeed", &IngameView::animateSpeed).Serialized();
    aType.Field("collectNotifyContainer", &IngameView::collectNotifyContainer).Serialized();
    aType.Field("stage", &IngameView::stage).Serialized();
    aType.Field("secret", &IngameView::secret).Serialized();
    aType.Field("challengeBar", &IngameView::challengeBar).Serialized();
    aType.Field("notifyContainer", &IngameView::notifyContainer).Serialized();
    aType.Field("notifyPosClassicMode", &IngameView::notifyPosClassicMode).Serialized();
    aType.Field("notifyPosHardMode", &IngameView::notifyPosHardMode).Serialized();
    aType.Field("livesBadge", &IngameView::livesBadge).Serialized();
    aType.Field("ResizeScreenHandler", &IngameView::resizeScreenHandler).Inject();
}

PLATFORM_REGISTER_TYPE(IngameView)

} // namespace Vexmire
