#pragma once
#include <string>
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/menus/kit/SectionKind.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/kit/TooltipPool.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SceneObject;
class Typewriter;
} // namespace Platform

namespace Vexmire {

class SettingsSections;
class TabBarView;

/// The settings screen, made from "UI/SettingsView/SettingsView": the standard full-screen view
/// (bars and fade on unscaled time) with a title revealed by a typewriter, a tab bar over a stack
/// of eight pages, the option records the pages look up by kind or by name, and two tooltips that
/// take turns.
class SettingsView : public FullScreenView {
public:
    Platform::Ref<Platform::Typewriter> titleTypewriter;  // on the Title label's object
    Platform::Ref<Platform::SceneObject> tooltipTemplate; // carries a TooltipView
    Platform::Ref<Platform::Widget> tooltipParent;        // where the tooltips are made: a layer over the pages; `center` when none
    Platform::Ref<TabBarView> tabBar;
    Platform::Ref<SettingsSections> sections;
    std::vector<ButtonElement> buttons;
    std::vector<ListElement> lists;
    std::vector<SliderElement> sliders;
    std::vector<ToggleElement> toggles;
    std::vector<TooltipElement> tooltips;
    std::vector<LabelElement> labels;

    // The first record of that kind or of exactly that name (a copy), or the empty record.
    [[nodiscard]] ButtonElement GetButton(OptionKind aKind) const { return FindElement(buttons, aKind); }
    [[nodiscard]] ButtonElement GetButton(const std::string& aName) const { return FindElement(buttons, aName); }
    [[nodiscard]] LabelElement GetLabel(OptionKind aKind) const { return FindElement(labels, aKind); }
    [[nodiscard]] LabelElement GetLabel(const std::string& aName) const { return FindElement(labels, aName); }
    [[nodiscard]] ListElement GetList(OptionKind aKind) const { return FindElement(lists, aKind); }
    [[nodiscard]] ListElement GetList(const std::string& aName) const { return FindElement(lists, aName); }
    [[nodiscard]] SliderElement GetSlider(OptionKind aKind) const { return FindElement(sliders, aKind); }
    [[nodiscard]] SliderElement GetSlider(const std::string& aName) const { return FindElement(sliders, aName); }
    [[nodiscard]] ToggleElement GetToggle(OptionKind aKind) const { return FindElement(toggles, aKind); }
    [[nodiscard]] ToggleElement GetToggle(const std::string& aName) const { return FindElement(toggles, aName); }
    [[nodiscard]] TooltipElement GetTooltip(OptionKind aKind) const { return FindElement(tooltips, aKind); }
    [[nodiscard]] TooltipElement GetTooltip(const std::string& aName) const { return FindElement(tooltips, aName); }

    /// The Title label shows aText; animated, the typewriter reveals it from the start, otherwise
    /// it shows whole at once.
    SettingsView& SetTitle(const std::string& aText, bool aAnimate);
    SettingsView& Show() override;
    SettingsView& Hide() override;

    /// Every visible tooltip starts hiding; the free one shows aText at aPosition.
    void ShowTooltip(const std::string& aText, const Platform::Vec3& aPosition) { _tooltips.Show(aText, aPosition); }
    [[nodiscard]] bool IsTooltipVisible(const std::string& aText) const { return _tooltips.IsVisible(aText); }
    void HideAllTooltips() { _tooltips.HideAll(); }
    /// `Show(false)` on every stored button record (those marked never-hide stay).
    void HideAllButtons();
    /// The tooltip position of a button in the body's space.
    [[nodiscard]] Platform::Vec3 GetButtonPosition(const UIButtonTrigger& aButton) const { return TooltipPool::ButtonPosition(aButton); }
    [[nodiscard]] const std::array<Platform::Ref<TooltipView>, 2>& Tooltips() const { return _tooltips.Tooltips(); }

    /// Only the page of aKind takes pointer presses: the pages slid out stay active at alpha 0 over
    /// the same area, and their colliders are switched off so an unseen option never takes a tap.
    void SetInteractivePage(SectionKind aKind);

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<SettingsView>& aType);

private:
    TooltipPool _tooltips; // children of `tooltipParent`
};

} // namespace Vexmire
