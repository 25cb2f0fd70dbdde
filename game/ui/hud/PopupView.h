#pragma once
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/PopupScreenView.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
}

namespace Vexmire {

class GamepadHelperView;
class UIButtonTrigger;

/// The shared accept-or-cancel question, made from "UI/PopupView/PopupView": a description, an
/// accept and a cancel button laid out once per show with `interval` between them, and an
/// optional countdown (`waitTime` seconds, "{0} sec") that cancels the question by itself at 0.
/// It animates as the standard popup; everything runs on unscaled time.
class PopupView : public PopupScreenView {
public:
    using PopupEvent = Kelmont::KelEvent<>;

    PopupEvent EventCancel; // the cancel button, or the countdown reached 0
    PopupEvent EventApply;  // the accept button

    Platform::Ref<Platform::Label> lblDescription;
    Platform::Ref<Platform::Label> lblTimer;
    float waitTime = 20.0f;  // seconds of the countdown
    float interval = 100.0f; // UI units between the accept button's right edge and the cancel button's left edge
    Platform::Ref<UIButtonTrigger> btnAccept;
    Platform::Ref<UIButtonTrigger> btnCancel;

    PopupView& SetDescription(const std::string& aValue);
    PopupView& SetTimerFormat(const std::string& aValue);
    PopupView& SetCaptions(const std::string& aAccept, const std::string& aCancel);
    /// Switches the countdown and its label on or off.
    PopupView& EnableTimer(bool aValue);

    /// Restarts the countdown from `waitTime` and writes its label, then shows as the standard popup.
    PopupView& Show() override;
    PopupView& Hide() override;

    /// The gamepad navigation of the view's own object, or none.
    [[nodiscard]] GamepadHelperView* GamepadHelper() const;
    [[nodiscard]] bool IsTimerEnabled() const { return _timerEnabled; }
    [[nodiscard]] bool IsWaiting() const { return _isWait; }
    [[nodiscard]] bool IsAdjusted() const { return _isAjusted; }
    [[nodiscard]] float TimeLeft() const { return _time; }
    /// The countdown label's text for aSeconds left: whole seconds, halves to even.
    [[nodiscard]] std::string TimerText(float aSeconds) const;

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<PopupView>& aType);

protected:
    void SubscribeHandlers() override;
    void UnsubscribeHandlers() override;

private:
    void AdjustButtons();
    void WriteTimer(float aSeconds);

    bool _isAjusted = false;
    bool _timerEnabled = false;
    float _time = 0.0f;
    float _prevUpdateTime = 0.0f;
    bool _isWait = false;
    std::string _timerFormat = "{0} sec";
    uint64_t _acceptHandler = 0;
    uint64_t _cancelHandler = 0;
};

} // namespace Vexmire
