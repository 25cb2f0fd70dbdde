#pragma once
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/PopupScreenView.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// The popup over an advertisement, made from "UI/AdPopupView/AdPopupView": which kind plays,
/// and a countdown of `waitTime` seconds (unscaled) in its timer label and fill sprite. It
/// animates as the standard popup.
class AdPopupView : public PopupScreenView {
public:
    Kelmont::KelEvent<> EventClose; // the countdown has ended
    Platform::Ref<Platform::Label> lblDescription;
    Platform::Ref<Platform::Label> lblTimer;
    Platform::Ref<Platform::SpriteWidget> sprFill;
    float waitTime = 20.0f; // seconds of the countdown

    /// Starts counting from `waitTime` and shows the whole seconds left at once, then shows the view.
    AdPopupView& Show() override;
    AdPopupView& Hide() override;
    /// The timer's text: "{0}" is the seconds left, rounded half to even.
    AdPopupView& SetTimerFormat(std::string aFormat);
    /// Counts only while enabled; switches the timer label on or off.
    AdPopupView& EnableTimer(bool aEnabled);
    AdPopupView& SetDescription(const std::string& aText);

    [[nodiscard]] bool IsCounting() const { return _isWait; }
    [[nodiscard]] float TimeLeft() const { return _time; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<AdPopupView>& aType);

private:
    void ShowTime(float aSeconds);

    bool _timerEnabled = false;
    float _time = 0.0f;           // seconds left
    float _prevUpdateTime = 0.0f; // _time at the last label refresh
    bool _isWait = false;
    std::string _timerFormat = "{0} sec";
};

} // namespace Vexmire
