/*
 * Moves between the pages of a stack by sliding one in while the current one slides out. The
 * designer's presets give the order and the containers, and Init copies them into items that carry
 * the animation state. Select chooses the directions, Slide writes the start and end of each
 * movement into an item, and OnFrame then moves and fades the containers until the time is up.
 * Pointer input is separate: Select does not touch the colliders, so the caller pairs it with
 * SetInteractive.
 */
#include "game/ui/menus/kit/SettingsSections.h"

#include "game/ui/hud/GamepadHelperView.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Platform::Vec3;

void SettingsSections::Init() {
    _isInit = true;
    _sections.clear();
    // The braces fill SectionItem in the order of its fields, so reordering that struct changes
    // what is set here.
    for (const SectionPreset& preset : sections)
        _sections.push_back({preset.kind, preset.container, Vec3(), Vec3(), 0.0f, 0.0f, false, 0.0f});
}

// The pointer leads into `_sections` and holds until the next Init, which clears and refills the
// vector.
SettingsSections::SectionItem* SettingsSections::Find(SectionKind aKind) {
    for (SectionItem& item : _sections) {
        if (item.kind == aKind)
            return &item;
    }
    return nullptr;
}

// Compares places in the preset list, not enum values, and the first preset of a kind counts. A
// kind without a preset keeps -1 and so comes before any kind that has one; equal places give
// false.
bool SettingsSections::SectionLowerThan(SectionKind aA, SectionKind aB) const {
    int a = -1, b = -1;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (a < 0 && sections[i].kind == aA)
            a = static_cast<int>(i);
        if (b < 0 && sections[i].kind == aB)
            b = static_cast<int>(i);
    }
    return a < b;
}

// Going from General at index 0 to Privacy at index 7 brings Privacy in from the right and sends
// General out to the left; going back mirrors both. Selecting the current page again replays its
// entry and hides nothing, since the first branch catches it.
void SettingsSections::Select(SectionKind aKind) {
    if (!_isInit)
        Init();
    const SectionKind current = _curSection;
    const bool lower = SectionLowerThan(current, aKind);
    // The calls below change items of this same vector through Find, but add and remove none, so
    // the loop stays valid.
    for (const SectionItem& item : _sections) {
        if (item.kind == aKind) {
            if (lower || current == aKind) {
                ShowFromRight(aKind);
            } else {
                ShowFromLeft(aKind);
            }
        } else if (item.kind == current) {
            if (lower) {
                HideToLeft(current);
            } else {
                HideToRight(current);
            }
        }
    }
    _curSection = aKind;
}

void SettingsSections::SetContainerAlpha(Platform::Widget& aContainer, float aAlpha) {
    // A page fades as a whole through its panel; a plain widget only by its own alpha.
    if (auto* panel = aContainer.GetSceneObject().GetComponent<Platform::Panel>()) {
        panel->SetAlpha(aAlpha);
    } else {
        aContainer.SetAlpha(aAlpha);
    }
}

// aSide is 1 for right and -1 for left. With an interval of 300, a show from the right runs from x
// 300 at alpha 0 to x 0 at alpha 1.
void SettingsSections::Slide(SectionKind aKind, bool aShow, float aSide) {
    SectionItem* item = Find(aKind);
    if (item == nullptr)
        return;
    const Vec3 aside(aSide * interval, 0.0f, 0.0f);
    if (aShow) {
        if (Platform::Widget* container = item->container.Get()) {
            container->GetSceneObject().SetActive(true);
            // The position is not set until the next OnFrame, so the page is made transparent now;
            // otherwise it could appear for a moment where it was last left.
            SetContainerAlpha(*container, 0.0f);
        }
        item->fromPosition = aside;
        item->toPosition = Vec3();
        item->fromAlpha = 0.0f;
        item->toAlpha = 1.0f;
    } else {
        item->fromPosition = Vec3();
        item->toPosition = aside;
        item->fromAlpha = 1.0f;
        item->toAlpha = 0.0f;
    }
    item->isAnimate = true;
    item->time = 0.0f;
    // OnFrame returns early without this flag, whatever the items say.
    _isAnimate = true;
}

void SettingsSections::ShowFromRight(SectionKind aKind) { Slide(aKind, true, 1.0f); }
void SettingsSections::ShowFromLeft(SectionKind aKind) { Slide(aKind, true, -1.0f); }
void SettingsSections::HideToLeft(SectionKind aKind) { Slide(aKind, false, -1.0f); }
void SettingsSections::HideToRight(SectionKind aKind) { Slide(aKind, false, 1.0f); }

// Works on the presets, so it does not need Init. It switches on every collider it finds in the
// chosen page, including one that other code had switched off.
void SettingsSections::SetInteractive(SectionKind aKind) {
    for (const SectionPreset& preset : sections) {
        const Platform::Widget* container = preset.container.Get();
        if (container == nullptr)
            continue;
        for (Platform::UIBoxCollider* collider : container->GetSceneObject().GetComponentsInChildren<Platform::UIBoxCollider>(true))
            collider->SetEnabled(preset.kind == aKind);
    }
}

// Uses the kind's value as the index, which holds only while the presets are in SectionKind order.
// On a false return aView is null.
bool SettingsSections::TryGetCurrentGamepadHelperView(GamepadHelperView*& aView) const {
    aView = nullptr;
    const auto index = static_cast<size_t>(_curSection);
    if (_sections.empty() || index >= sections.size())
        return false;
    const Platform::Widget* container = sections[index].container.Get();
    if (container == nullptr)
        return false;
    aView = container->GetSceneObject().GetComponent<GamepadHelperView>();
    return aView != nullptr;
}

void SettingsSections::OnFrame() {
    if (!_isAnimate)
        return;
    const float delta = Platform::Time::UnscaledDeltaTime();
    bool running = false;
    for (SectionItem& item : _sections) {
        // An item once set to animate keeps advancing: the curve decides what lies past its end.
        if (!item.isAnimate)
            continue;
        item.time += delta;
        // A duration of zero or less goes straight to 1, which avoids dividing by zero. Otherwise
        // the ratio may pass 1: at time 0.53 with a duration of 0.5 the curve is asked for 1.06.
        const float v = showCurve.Evaluate(showDuration > 0.0f ? item.time / showDuration : 1.0f);
        if (Platform::Widget* container = item.container.Get()) {
            container->GetTransform().SetLocalPosition(item.fromPosition + (item.toPosition - item.fromPosition) * v);
            SetContainerAlpha(*container, item.fromAlpha + (item.toAlpha - item.fromAlpha) * v);
        }
        // Tested after the page has been placed, so the frame that reaches the full duration is
        // still applied before the animation stops.
        running = running || item.time < showDuration;
    }
    _isAnimate = running;
}

void SettingsSections::SectionPreset::Describe(Platform::TypeBuilder<SectionPreset>& aType) {
    aType.Field("name", &SectionPreset::name).Serialized();
    aType.Field("kind", &SectionPreset::kind).Serialized();
    aType.Field("container", &SectionPreset::container).Serialized();
}

// Only the designer's settings are registered; the items are rebuilt from `sections` by Init.
void SettingsSections::Describe(Platform::TypeBuilder<SettingsSections>& aType) {
    aType.Base<UIElement>();
    aType.Field("interval", &SettingsSections::interval).Serialized();
    aType.Field("showDuration", &SettingsSections::showDuration).Serialized();
    aType.Field("showCurve", &SettingsSections::showCurve).Serialized();
    aType.Field("sections", &SettingsSections::sections).Serialized();
}

PLATFORM_REGISTER_TYPE(SettingsSections)

} // namespace Vexmire
