#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/ui/base/PopupScreenView.h"
#include "game/ui/menus/kit/TooltipPool.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class SceneObject;
} // namespace Platform

namespace Vexmire {

class GamepadHelperView;
class ToggleView;
class TooltipView;
class UIButtonTrigger;

/// The advertising consent popup, made from "UI/GDPRPopupView/GDPRPopupView" only when it is
/// needed: a title, a description, the personalised-ads switch with its help button, and Accept.
/// It animates as the standard popup and keeps two tooltips that take turns.
class GDPRPopupView : public PopupScreenView {
public:
    enum class ElementKind { Title = 0, Description = 1, PersonalizedAd = 2, PersonalizedAdToolTip = 3, Accept = 4 };

    struct ToggleItem {
        std::string name;
        ElementKind kind = ElementKind::Title;
        Platform::Ref<ToggleView> toggle;
        Platform::Ref<Platform::Label> label;

        /// The switch animated, or at once without animation.
        ToggleItem SetValue(bool aValue, bool aAnimate);
        ToggleItem SetCaption(const std::string& aText);
        ToggleItem SetEnable(bool aEnabled);
        static void Describe(Platform::TypeBuilder<ToggleItem>& aType);
    };
    struct LabelItem {
        std::string name;
        ElementKind kind = ElementKind::Title;
        Platform::Ref<Platform::Label> label;

        LabelItem SetCaption(const std::string& aText);
        static void Describe(Platform::TypeBuilder<LabelItem>& aType);
    };
    struct TooltipItem {
        std::string name;
        ElementKind kind = ElementKind::Title;
        Platform::Ref<UIButtonTrigger> button; // opens a tooltip

        static void Describe(Platform::TypeBuilder<TooltipItem>& aType);
    };
    struct ButtonItem {
        std::string name;
        ElementKind kind = ElementKind::Title;
        Platform::Ref<UIButtonTrigger> button;
        Platform::Ref<Platform::Label> label;

        /// Nothing when the label is missing.
        ButtonItem SetCaption(const std::string& aText);
        static void Describe(Platform::TypeBuilder<ButtonItem>& aType);
    };

    Platform::Ref<Platform::SceneObject> tooltipTemplate; // carries a TooltipView
    std::vector<ToggleItem> toggleItems;
    std::vector<TooltipItem> tooltipItems;
    std::vector<LabelItem> labelItems;
    std::vector<ButtonItem> buttonItems;

    // The first record of that kind, or an empty record (no widgets; its setters do nothing).
    [[nodiscard]] LabelItem GetLabel(ElementKind aKind) const;
    [[nodiscard]] ButtonItem GetButton(ElementKind aKind) const;
    [[nodiscard]] TooltipItem GetTooltip(ElementKind aKind) const;
    [[nodiscard]] ToggleItem GetToggle(ElementKind aKind) const;

    /// The sum of the local positions of the button and its ancestors, stopping before the first
    /// one with a settings page stack, at the root, or after 100 ancestors.
    [[nodiscard]] Platform::Vec3 GetButtonPosition(const UIButtonTrigger& aButton) const;
    /// True when a visible tooltip shows exactly this text.
    [[nodiscard]] bool IsTooltipVisible(const std::string& aText) const;
    /// Hides the visible tooltips; the first one that was not visible shows aText at aPosition.
    void ShowTooltip(const std::string& aText, const Platform::Vec3& aPosition);
    void HideAllTooltips();
    [[nodiscard]] const std::array<Platform::Ref<TooltipView>, 2>& Tooltips() const { return _tooltips.Tooltips(); }
    /// The gamepad navigation of the view's own object, or none.
    [[nodiscard]] GamepadHelperView* GamepadHelper() const;

    /// Stops laying the view out on resizes.
    void Deinitialize() { UnsubscribeLayout(); }

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<GDPRPopupView>& aType);

private:
    TooltipPool _tooltips; // children of the panel
};

inline const Platform::EnumInfo& DescribeEnum(GDPRPopupView::ElementKind) {
    using Kind = GDPRPopupView::ElementKind;
    static const auto info =
        Platform::EnumInfo::Make<Kind>("GDPRPopupView.ElementKind", {{"Title", Kind::Title},
                                                                     {"Description", Kind::Description},
                                                                     {"PersonalizedAd", Kind::PersonalizedAd},
                                                                     {"PersonalizedAdToolTip", Kind::PersonalizedAdToolTip},
                                                                     {"Accept", Kind::Accept}});
    return info;
}

} // namespace Vexmire
