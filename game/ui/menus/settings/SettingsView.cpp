/*
 * Runs the settings screen's title, tooltips and page input on top of the full-screen base view.
 * OnWake creates the tooltips, so it has to run before one is shown. SetTitle, Show and Hide
 * return the view itself so calls can be chained, and Describe registers the fields with the
 * platform's type system.
 */
#include "game/ui/menus/settings/SettingsView.h"

#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

void SettingsView::OnWake() {
    FullScreenView::OnWake();
    // The layer must sit at the origin of `center`: tooltip positions are in the body's space.
    Platform::Widget* body = tooltipParent.Get() != nullptr ? tooltipParent.Get() : center.Get();
    // With neither widget assigned, the pool gets a null parent transform.
    _tooltips.Create(tooltipTemplate.Get(), body != nullptr ? &body->GetTransform() : nullptr, GetName());
}

SettingsView& SettingsView::SetTitle(const std::string& aText, bool aAnimate) {
    // GetLabel returns a copy of the record, so the caption reaches the label through that copy.
    // It is set first because the typewriter resets below work from the new text.
    GetLabel(OptionKind::Title).SetCaption(aText);
    if (Platform::Typewriter* typewriter = titleTypewriter.Get()) {
        if (aAnimate) {
            typewriter->ResetToBeginning();
            typewriter->SetEnabled(true);
        } else {
            typewriter->SetEnabled(false);
            typewriter->ResetToBeginning(); // takes the new text, so a later reveal starts from it
            typewriter->Finish();
        }
    }
    return *this;
}

SettingsView& SettingsView::Show() {
    FullScreenView::Show();
    return *this;
}

SettingsView& SettingsView::Hide() {
    FullScreenView::Hide();
    return *this;
}

void SettingsView::HideAllButtons() {
    // Taken by reference, so Show acts on the stored records and not on copies.
    for (ButtonElement& button : buttons)
        button.Show(false);
}

void SettingsView::SetInteractivePage(SectionKind aKind) {
    // Without a page stack assigned, the request is dropped.
    if (SettingsSections* stack = sections.Get())
        stack->SetInteractive(aKind);
}

void SettingsView::Describe(Platform::TypeBuilder<SettingsView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("titleTypewriter", &SettingsView::titleTypewriter).Serialized();
    aType.Field("tooltipTemplate", &SettingsView::tooltipTemplate).Serialized();
    aType.Field("tooltipParent", &SettingsView::tooltipParent).Serialized();
    aType.Field("tabBar", &SettingsView::tabBar).Serialized();
    aType.Field("sections", &SettingsView::sections).Serialized();
    aType.Field("buttons", &SettingsView::buttons).Serialized();
    aType.Field("lists", &SettingsView::lists).Serialized();
    aType.Field("sliders", &SettingsView::sliders).Serialized();
    aType.Field("toggles", &SettingsView::toggles).Serialized();
    aType.Field("tooltips", &SettingsView::tooltips).Serialized();
    aType.Field("labels", &SettingsView::labels).Serialized();
}

PLATFORM_REGISTER_TYPE(SettingsView)

} // namespace Vexmire
