#pragma once
#include "game/ui/menus/controls/BindingEditorView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class SettingsSections;
class TabBarView;

/// The keyboard-and-mouse editor's view, made from
/// "UI/KeyboardControlsEditorView/KeyboardControlsEditorView": two pages behind two tabs, the
/// keyboard page (General) and the mouse page (Preferences). Row buttons are named by their
/// record key ("Jump [Keyboard]", "Jump [Mouse]").
class KeyboardControlsEditorView : public BindingEditorView {
public:
    Platform::Ref<TabBarView> tabBar;
    Platform::Ref<SettingsSections> sections;

    using BindingEditorView::GetButton;
    /// The first button record of exactly that name (a copy), or the empty record.
    [[nodiscard]] ButtonElement GetButton(const std::string& aName) const { return FindElement(buttons, aName); }

    static void Describe(Platform::TypeBuilder<KeyboardControlsEditorView>& aType);
};

} // namespace Vexmire
