/*
 * Runs the question's buttons, texts and countdown. Show resets the countdown and marks the layout
 * as stale; OnFrame then places the buttons on the first active frame and counts the time down. A
 * click on cancel and a countdown that runs out raise the same event, so listeners can't tell them
 * apart. The timer format and the timer switch are kept between shows.
 */
#include "game/ui/hud/PopupView.h"

#include <cmath>

#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

namespace {
// The width a button's layout counts: its source sprite's, else its own widget's.
float ButtonWidth(UIButtonTrigger& aButton) {
    if (const Platform::SpriteWidget* sprite = aButton.sourceSprite.Get())
        return static_cast<float>(sprite->width);
    const Platform::Widget* widget = aButton.Widget();
    return widget != nullptr ? static_cast<float>(widget->width) : 0.0f;
}
} // namespace

PopupView& PopupView::SetDescription(const std::string& aValue) {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(aValue);
    return *this;
}

PopupView& PopupView::SetTimerFormat(const std::string& aValue) {
    // Only stored; the label changes at the next WriteTimer, so set the format before Show to have
    // it from the start.
    _timerFormat = aValue;
    return *this;
}

PopupView& PopupView::SetCaptions(const std::string& aAccept, const std::string& aCancel) {
    if (UIButtonTrigger* accept = btnAccept.Get())
        accept->SetCaption(aAccept);
    if (UIButtonTrigger* cancel = btnCancel.Get())
        cancel->SetCaption(aCancel);
    return *this;
}

PopupView& PopupView::EnableTimer(bool aValue) {
    // The time left isn't touched. If the timer is switched on some seconds after Show, it starts
    // from the full `waitTime`, because OnFrame doesn't count while it is off.
    _timerEnabled = aValue;
    if (Platform::Label* label = lblTimer.Get())
        label->GetSceneObject().SetActive(aValue);
    return *this;
}

std::string PopupView::TimerText(float aSeconds) const {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return TextFormat::Format(_timerFormat, {static_cast<int64_t>(std::nearbyint(aSeconds))});
}

void PopupView::WriteTimer(float aSeconds) {
    if (Platform::Label* label = lblTimer.Get())
        label->SetText(TimerText(aSeconds));
}

PopupView& PopupView::Show() {
    SetActive(true);
    // Has the buttons laid out again on the next frame, as new captions may have changed their
    // widths.
    _isAjusted = false;
    _time = waitTime;
    // Starts level with `_time`, so the first rewrite of the label comes after more than a full
    // second.
    _prevUpdateTime = waitTime;
    _isWait = true;
    WriteTimer(waitTime); // also with the countdown off
    PopupScreenView::Show();
    return *this;
}

PopupView& PopupView::Hide() {
    PopupScreenView::Hide();
    return *this;
}

GamepadHelperView* PopupView::GamepadHelper() const { return GetComponent<GamepadHelperView>(); }

void PopupView::SubscribeHandlers() {
    if (UIButtonTrigger* accept = btnAccept.Get())
        _acceptHandler = accept->EventClick.Add([this](UIButtonTrigger*) { EventApply.Invoke(); });
    if (UIButtonTrigger* cancel = btnCancel.Get())
        _cancelHandler = cancel->EventClick.Add([this](UIButtonTrigger*) { EventCancel.Invoke(); });
}

void PopupView::UnsubscribeHandlers() {
    if (UIButtonTrigger* accept = btnAccept.Get())
        accept->EventClick.Remove(_acceptHandler);
    if (UIButtonTrigger* cancel = btnCancel.Get())
        cancel->EventClick.Remove(_cancelHandler);
    // Zeroed even when a button is gone, so no old id is kept for the next subscription.
    _acceptHandler = _cancelHandler = 0;
}

void PopupView::AdjustButtons() {
    UIButtonTrigger* accept = btnAccept.Get();
    UIButtonTrigger* cancel = btnCancel.Get();
    if (accept != nullptr)
        accept->AjustCollider();
    if (cancel != nullptr)
        cancel->AjustCollider();
    const float a = accept != nullptr ? ButtonWidth(*accept) : 0.0f;
    const float c = cancel != nullptr ? ButtonWidth(*cancel) : 0.0f;
    // Half the width of the whole row, which is centred on x = 0. With widths 200 and 100 and an
    // interval of 100, half is 200: accept sits at -100 and spans -200 to 0, cancel sits at 150
    // and spans 100 to 200. A missing button counts as width 0, but the interval still counts.
    const float half = (interval + a + c) / 2.0f;
    if (accept != nullptr) {
        // The position is read first so that y and z stay as they were set in the scene.
        Platform::Vec3 position = accept->GetTransform().LocalPosition();
        position.x = a / 2.0f - half;
        accept->GetTransform().SetLocalPosition(position);
    }
    if (cancel != nullptr) {
        Platform::Vec3 position = cancel->GetTransform().LocalPosition();
        position.x = half - c / 2.0f;
        cancel->GetTransform().SetLocalPosition(position);
    }
    _isAjusted = true;
}

void PopupView::OnFrame() {
    if (!Active())
        return;
    // Comes before the timer test, so a popup without a countdown gets its layout too.
    if (!_isAjusted)
        AdjustButtons();
    if (!_isWait || !_timerEnabled)
        return;
    _time -= Platform::Time::UnscaledDeltaTime();
    // Rewrites the label after more than one second, not on each frame. From 20 with frames of
    // 0.25 s, the fourth frame gives a difference of exactly 1 and is passed over; the fifth
    // writes 18.75 as 19.
    if (_prevUpdateTime - _time > 1.0f) {
        _prevUpdateTime = _time;
        WriteTimer(_time);
    }
    if (_time <= 0.0f) {
        // Cleared before the event, so the timeout fires once per show. A handler that calls Show
        // again sets the flag anew, and clearing it afterwards would stop that new countdown.
        _isWait = false;
        EventCancel.Invoke();
    }
}

void PopupView::Describe(Platform::TypeBuilder<PopupView>& aType) {
    aType.Base<PopupScreenView>();
    aType.Field("lblDescription", &PopupView::lblDescription).Serialized();
    aType.Field("lblTimer", &PopupView::lblTimer).Serialized();
    aType.Field("waitTime", &PopupView::waitTime).Serialized();
    aType.Field("interval", &PopupView::interval).Serialized();
    aType.Field("btnAccept", &PopupView::btnAccept).Serialized();
    aType.Field("btnCancel", &PopupView::btnCancel).Serialized();
}

PLATFORM_REGISTER_TYPE(PopupView)

} // namespace Vexmire
