#pragma once
#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Vexmire {

class TooltipView;
class UIButtonTrigger;

/// Two tooltips made from one template that take turns: a new text fades in on the free one while
/// the one showing fades out. Views that explain their options keep one.
class TooltipPool {
public:
    /// Copies aTemplate (an object carrying a TooltipView) twice under aParent, both invisible.
    /// False, with a warning naming aOwner, when the template or its TooltipView is missing.
    bool Create(const Platform::SceneObject* aTemplate, Platform::Transform* aParent, const std::string& aOwner);

    /// True when a visible tooltip shows exactly this text.
    [[nodiscard]] bool IsVisible(const std::string& aText) const;
    /// Every visible tooltip starts hiding; the first one that was not visible shows aText at
    /// aPosition. With both still visible nothing new shows.
    void Show(const std::string& aText, const Platform::Vec3& aPosition);
    /// Every visible tooltip starts hiding.
    void HideAll();

    [[nodiscard]] const std::array<Platform::Ref<TooltipView>, 2>& Tooltips() const { return _tooltips; }

    /// Where a tooltip for aButton goes: the sum of the local positions of the button and its
    /// ancestors, stopping before the first one with a settings page stack, at the root, or after
    /// 100 ancestors.
    [[nodiscard]] static Platform::Vec3 ButtonPosition(const UIButtonTrigger& aButton);

private:
    std::array<Platform::Ref<TooltipView>, 2> _tooltips;
};

} // namespace Vexmire
