/*
 * Backs the consent popup's view with lookups, widget setters, tooltips and field registration. A
 * lookup by kind returns a copy of a record, yet its setters still reach the real widgets, because
 * the copy refers to the same label and switch. Setters skip a missing widget and return the
 * record, so calls can be chained. The tooltip methods hand over to one pool, which `OnWake` fills
 * from the template.
 */
#include "game/ui/menus/GDPRPopupView.h"

#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace Vexmire {

namespace {

// Scans in list order, so a later record of the same kind is never reached. With no match the
// result is value-initialised and its kind reads `Title`, the default. Asking for `Accept` in an
// empty list thus gives a `Title` record, so the kind can't tell a caller whether the lookup
// succeeded.
template <class TItem>
TItem FindByKind(const std::vector<TItem>& aItems, GDPRPopupView::ElementKind aKind) {
    for (const TItem& item : aItems) {
        if (item.kind == aKind)
            return item;
    }
    return {};
}

void SetText(const Platform::Ref<Platform::Label>& aLabel, const std::string& aText) {
    if (Platform::Label* label = aLabel.Get())
        label->SetText(aText);
}

} // namespace

// Returns a copy of the record, not a reference; a chained call works because the copy points at
// the same switch.
GDPRPopupView::ToggleItem GDPRPopupView::ToggleItem::SetValue(bool aValue, bool aAnimate) {
    if (ToggleView* view = toggle.Get())
        view->SetValue(aValue, aAnimate);
    return *this;
}

GDPRPopupView::ToggleItem GDPRPopupView::ToggleItem::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

// The switch and its caption are separate scene objects, so each is turned on or off by itself,
// and either may be missing.
GDPRPopupView::ToggleItem GDPRPopupView::ToggleItem::SetEnable(bool aEnabled) {
    if (ToggleView* view = toggle.Get())
        view->GetSceneObject().SetActive(aEnabled);
    if (Platform::Label* text = label.Get())
        text->GetSceneObject().SetActive(aEnabled);
    return *this;
}

GDPRPopupView::LabelItem GDPRPopupView::LabelItem::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

GDPRPopupView::ButtonItem GDPRPopupView::ButtonItem::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

GDPRPopupView::LabelItem GDPRPopupView::GetLabel(ElementKind aKind) const { return FindByKind(labelItems, aKind); }
GDPRPopupView::ButtonItem GDPRPopupView::GetButton(ElementKind aKind) const { return FindByKind(buttonItems, aKind); }
GDPRPopupView::TooltipItem GDPRPopupView::GetTooltip(ElementKind aKind) const { return FindByKind(tooltipItems, aKind); }
GDPRPopupView::ToggleItem GDPRPopupView::GetToggle(ElementKind aKind) const { return FindByKind(toggleItems, aKind); }

GamepadHelperView* GDPRPopupView::GamepadHelper() const { return GetComponent<GamepadHelperView>(); }

// The base wakes first, then the pool is made under the panel's transform. Without a panel the
// pool gets a null parent. The tooltip methods rely on this having run.
void GDPRPopupView::OnWake() {
    PopupScreenView::OnWake();
    Platform::Panel* parent = panel.Get();
    _tooltips.Create(tooltipTemplate.Get(), parent != nullptr ? &parent->GetTransform() : nullptr, GetName());
}

Platform::Vec3 GDPRPopupView::GetButtonPosition(const UIButtonTrigger& aButton) const { return TooltipPool::ButtonPosition(aButton); }

bool GDPRPopupView::IsTooltipVisible(const std::string& aText) const { return _tooltips.IsVisible(aText); }

void GDPRPopupView::ShowTooltip(const std::string& aText, const Platform::Vec3& aPosition) { _tooltips.Show(aText, aPosition); }

void GDPRPopupView::HideAllTooltips() { _tooltips.HideAll(); }

// The strings are the names the fields are registered under, independent of the C++ member names.
void GDPRPopupView::ToggleItem::Describe(Platform::TypeBuilder<ToggleItem>& aType) {
    aType.Field("name", &ToggleItem::name).Serialized();
    aType.Field("kind", &ToggleItem::kind).Serialized();
    aType.Field("toggle", &ToggleItem::toggle).Serialized();
    aType.Field("label", &ToggleItem::label).Serialized();
}

void GDPRPopupView::LabelItem::Describe(Platform::TypeBuilder<LabelItem>& aType) {
    aType.Field("name", &LabelItem::name).Serialized();
    aType.Field("kind", &LabelItem::kind).Serialized();
    aType.Field("label", &LabelItem::label).Serialized();
}

void GDPRPopupView::TooltipItem::Describe(Platform::TypeBuilder<TooltipItem>& aType) {
    aType.Field("name", &TooltipItem::name).Serialized();
    aType.Field("kind", &TooltipItem::kind).Serialized();
    aType.Field("button", &TooltipItem::button).Serialized();
}

void GDPRPopupView::ButtonItem::Describe(Platform::TypeBuilder<ButtonItem>& aType) {
    aType.Field("name", &ButtonItem::name).Serialized();
    aType.Field("kind", &ButtonItem::kind).Serialized();
    aType.Field("button", &ButtonItem::button).Serialized();
    aType.Field("label", &ButtonItem::label).Serialized();
}

// `_tooltips` is left out since `OnWake` builds it at run time.
void GDPRPopupView::Describe(Platform::TypeBuilder<GDPRPopupView>& aType) {
    aType.Base<PopupScreenView>();
    aType.Field("tooltipTemplate", &GDPRPopupView::tooltipTemplate).Serialized();
    aType.Field("toggleItems", &GDPRPopupView::toggleItems).Serialized();
    aType.Field("tooltipItems", &GDPRPopupView::tooltipItems).Serialized();
    aType.Field("labelItems", &GDPRPopupView::labelItems).Serialized();
    aType.Field("buttonItems", &GDPRPopupView::buttonItems).Serialized();
}

PLATFORM_REGISTER_TYPE(GDPRPopupView)

} // namespace Vexmire
