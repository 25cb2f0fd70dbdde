/*
 * Runs one tooltip from its show to its timed hide. Show makes the object visible and starts the
 * countdown, OnFrame counts it down and calls Hide, and the end of the Hide animation switches the
 * object off. _isWait tells a tooltip on display from one that is fading out.
 */
#include "game/ui/menus/kit/TooltipView.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace Vexmire {

std::string TooltipView::Text() const {
    const Platform::Label* label = lblDescription.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void TooltipView::SetVisible(bool aVisible) {
    _isVisible = aVisible;
    GetSceneObject().SetActive(aVisible);
}

void TooltipView::Show() {
    SetVisible(true);
    // Set before the old fade is stopped, so that a late completion from it finds _isWait on and
    // does not switch off the new show.
    _isWait = true;
    _delay = kShowSeconds;
    StopAnimation(AnimationKind::Hide); // a fade still running would fight the new show
    PlayAnimation(AnimationKind::Show);
}

void TooltipView::Hide() {
    _isWait = false;
    // A Hide item without a target does not count as an animation here.
    const bool animated = std::any_of(animations.begin(), animations.end(),
                                      [](const AnimationItem& aItem) { return aItem.kind == AnimationKind::Hide && aItem.target; });
    if (!animated) {
        // Without a Hide animation no completion would ever come; the tooltip goes at once.
        SetVisible(false);
        return;
    }
    Platform::Ref<TooltipView> self(this);
    PlayAnimation(AnimationKind::Hide, [self] {
        if (TooltipView* tooltip = self.Get(); tooltip != nullptr && !tooltip->_isWait)
            tooltip->SetVisible(false);
    });
}

void TooltipView::SetPosition(const Platform::Vec3& aLocalPosition) { GetTransform().SetLocalPosition(aLocalPosition); }

void TooltipView::SetDescription(const std::string& aText) {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(aText);
}

void TooltipView::OnFrame() {
    // Hide clears _isWait, so a fade already running is not started again on each frame.
    if (!_isVisible || !_isWait)
        return;
    _delay -= Platform::Time::UnscaledDeltaTime();
    if (_delay <= 0.0f)
        Hide();
}

void TooltipView::Describe(Platform::TypeBuilder<TooltipView>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblDescription", &TooltipView::lblDescription).Serialized();
}

PLATFORM_REGISTER_TYPE(TooltipView)

} // namespace Vexmire
