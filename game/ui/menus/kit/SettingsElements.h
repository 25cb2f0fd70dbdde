#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/kit/OptionKind.h"
#include "platform/core/Ref.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Platform {
class Label;
class Slider;
} // namespace Platform

namespace Vexmire {

class ToggleView;
class UIButtonTrigger;

// The element records of the menus: each ties a name and an `OptionKind` to the widgets of one
// option. Views keep them in arrays filled by their designer data; a lookup returns a copy, and
// the empty record (kind None, no widgets) stands for "not found". Every operation tolerates
// absent widgets and returns a copy of the record, so calls chain.

struct ButtonElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<UIButtonTrigger> button;
    Platform::Ref<Platform::Label> label; // may be absent
    bool neverHide = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;    // the last started by Show
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition; // the last started by Show

    ButtonElement SetCaption(const std::string& aText);
    ButtonElement SetEnabled(bool aEnabled);
    /// Shows (fades in, drops from y 62 to 0 in 0.25 s OutSine) or hides (fades out, rises to 62
    /// in 0.15 s InSine, then deactivates) the button, unscaled; nothing with `neverHide`. The
    /// tweens are kept in this record.
    ButtonElement Show(bool aValue);

    static void Describe(Platform::TypeBuilder<ButtonElement>& aType);
};

struct LabelElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<Platform::Label> label;

    LabelElement SetCaption(const std::string& aText);

    static void Describe(Platform::TypeBuilder<LabelElement>& aType);
};

struct ListElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<ListView> list;
    Platform::Ref<Platform::Label> label;

    ListElement SetValue(std::vector<ListViewItem> aValues);
    ListElement SetCaption(const std::string& aText);
    ListElement Select(const std::string& aCaption);
    ListElement Select(int aIndex);
    ListElement SetEnable(bool aEnabled);

    static void Describe(Platform::TypeBuilder<ListElement>& aType);
};

struct SliderElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<Platform::Slider> slider; // value 0..1
    Platform::Ref<Platform::Label> label;

    SliderElement SetValue(float aValue);
    SliderElement SetCaption(const std::string& aText);

    static void Describe(Platform::TypeBuilder<SliderElement>& aType);
};

struct ToggleElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<ToggleView> toggle;
    Platform::Ref<Platform::Label> label;

    /// Stores the value in the toggle and redraws it, animated or at once.
    ToggleElement SetValue(bool aValue, bool aAnimate);
    ToggleElement SetCaption(const std::string& aText);
    ToggleElement SetEnable(bool aEnabled);

    static void Describe(Platform::TypeBuilder<ToggleElement>& aType);
};

struct TooltipElement {
    std::string name;
    OptionKind kind = OptionKind::None;
    Platform::Ref<UIButtonTrigger> button; // opens the option's tooltip

    static void Describe(Platform::TypeBuilder<TooltipElement>& aType);
};

/// The first record of that kind (or of that name), else the empty record.
template <class TRecord>
[[nodiscard]] TRecord FindElement(const std::vector<TRecord>& aRecords, OptionKind aKind) {
    for (const TRecord& record : aRecords) {
        if (record.kind == aKind)
            return record;
    }
    return {};
}
template <class TRecord>
[[nodiscard]] TRecord FindElement(const std::vector<TRecord>& aRecords, const std::string& aName) {
    for (const TRecord& record : aRecords) {
        if (record.name == aName)
            return record;
    }
    return {};
}

} // namespace Vexmire
