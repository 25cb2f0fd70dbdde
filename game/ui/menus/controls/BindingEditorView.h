#pragma once
#include <string>
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/menus/controls/ControlBind.h"
#include "game/ui/menus/kit/SettingsElements.h"

namespace Vexmire {

/// The view of a binding editor: the standard full-screen view (bars and fade on unscaled time)
/// with one `ControlBind` per row and the settings-kit records of its buttons, labels and switches.
class BindingEditorView : public FullScreenView {
public:
    using ControlBind = Vexmire::ControlBind;

    std::vector<ControlBind> bindings;
    std::vector<ToggleElement> toggles;
    std::vector<LabelElement> labels;
    std::vector<ButtonElement> buttons;

    // The first record of that kind (a copy), or the empty record.
    [[nodiscard]] LabelElement GetLabel(OptionKind aKind) const { return FindElement(labels, aKind); }
    [[nodiscard]] ToggleElement GetToggle(OptionKind aKind) const { return FindElement(toggles, aKind); }
    [[nodiscard]] ToggleElement GetToggle(const std::string& aName) const { return FindElement(toggles, aName); }
    [[nodiscard]] ButtonElement GetButton(OptionKind aKind) const { return FindElement(buttons, aKind); }
    /// The first row record of exactly that key; false when there is none.
    bool TryGetBinding(const std::string& aKey, ControlBind& aRecord) const { return Vexmire::TryGetBinding(bindings, aKey, aRecord); }

    static void Describe(Platform::TypeBuilder<BindingEditorView>& aType);
};

} // namespace Vexmire
