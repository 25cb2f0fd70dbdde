#include "game/ui/menus/GDPRPopupView.h"

#include "framework/log/K.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/kit/TooltipView.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace Vexmire {

namespace {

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

GDPRPopupView::ToggleItem GDPRPopupView::ToggleItem::SetValue(bool aValue, bool aAnimate) {
    if (ToggleView* view = toggle.Get())
        view->SetValue(aValue, aAnimate);
    return *this;
}

GDPRPopupView::ToggleItem GDPRPopupView::ToggleItem::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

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

void GDPRPopupView::OnWake() {
    PopupScreenView::OnWake();
    const Platform::SceneObject* source = tooltipTemplate.Get();
    Platform::Panel* parent = panel.Get();
    if (source == nullptr || parent == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` lacks its tooltip template or panel; the help button shows nothing", "GDPRPopupView",
                            this);
        return;
    }
    for (Platform::Ref<TooltipView>& slot : _tooltips) {
        Platform::SceneObject& copy = Platform::Instantiate(*source, &parent->GetTransform());
        TooltipView* tooltip = copy.GetComponent<TooltipView>();
        if (tooltip == nullptr) {
            Kelmont::K::Warning("The tooltip template of `" + GetName() + "` has no TooltipView", "GDPRPopupView", this);
            Platform::Destroy(&copy);
            return;
        }
        tooltip->SetVisible(false);
        slot = tooltip;
    }
}

Platform::Vec3 GDPRPopupView::GetButtonPosition(const UIButtonTrigger& aButton) const {
    const Platform::Transform* t = &aButton.GetTransform();
    Platform::Vec3 position = t->LocalPosition();
    for (int i = 0; i < 100; ++i) {
        t = t->Parent();
        if (t == nullptr || t->GetSceneObject().GetComponent<SettingsSections>() != nullptr)
            break;
        position += t->LocalPosition();
    }
    return position;
}

bool GDPRPopupView::IsTooltipVisible(const std::string& aText) const {
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        if (const TooltipView* tooltip = slot.Get(); tooltip != nullptr && tooltip->IsVisible() && tooltip->Text() == aText)
            return true;
    }
    return false;
}

void GDPRPopupView::ShowTooltip(const std::string& aText, const Platform::Vec3& aPosition) {
    bool shown = false;
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        TooltipView* tooltip = slot.Get();
        if (tooltip == nullptr)
            continue;
        if (tooltip->IsVisible()) {
            tooltip->Hide();
        } else if (!shown) {
            tooltip->SetPosition(aPosition);
            tooltip->SetDescription(aText);
            tooltip->Show();
            shown = true;
        }
    }
}

void GDPRPopupView::HideAllTooltips() {
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        if (TooltipView* tooltip = slot.Get(); tooltip != nullptr && tooltip->IsVisible())
            tooltip->Hide();
    }
}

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
