#pragma once
#include <string>

#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
}

namespace Vexmire {

/// A text bubble that hides itself 5 s (unscaled) after it shows, through the view's declarative
/// Show and Hide animations. It counts as visible until its Hide animation has ended.
class TooltipView : public UIElement {
public:
    static constexpr float kShowSeconds = 5.0f;

    Platform::Ref<Platform::Label> lblDescription;

    [[nodiscard]] std::string Text() const;
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    /// Stores the flag and switches the tooltip's object on or off.
    void SetVisible(bool aVisible);
    /// Visible, waiting 5 s, the Show animation playing.
    void Show();
    /// Stops waiting and plays the Hide animation; not visible once it has ended (at once when
    /// the view has no Hide animation).
    void Hide();
    void SetPosition(const Platform::Vec3& aLocalPosition);
    void SetDescription(const std::string& aText);

    [[nodiscard]] bool IsWaiting() const { return _isWait; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<TooltipView>& aType);

private:
    bool _isVisible = false;
    bool _isWait = false;
    float _delay = 0.0f; // seconds left
};

} // namespace Vexmire
