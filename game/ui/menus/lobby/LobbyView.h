#pragma once
#include <string>
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Vexmire {

class GamepadHelperView;
class LevelScrollListView;
class UIButtonTrigger;

/// The lobby's view, made from "UI/LobbyView/LobbyView": the level carousel, the seasonal event
/// block with its countdown ring, and the buttons and labels found by name. A standard
/// full-screen view that shows at once, without the usual short delay; a row of `alignButtons`
/// stands centred at `interval` spacing.
class LobbyView : public FullScreenView {
public:
    Platform::Ref<LevelScrollListView> levelScrollList;
    std::vector<ButtonElement> buttons;
    std::vector<LabelElement> labels;
    Platform::Ref<Platform::Widget> timerContainer;
    Platform::Ref<Platform::SpriteWidget> sprFill; // ring with a fill amount
    Platform::Ref<Platform::Widget> sprDotA;       // the ring's two end dots
    Platform::Ref<Platform::Widget> sprDotB;
    float radius = 40.0f;
    Platform::Ref<Platform::Label> lblTime;
    Platform::Ref<Platform::Label> lblDesc;
    Platform::Ref<Platform::Widget> xmasContainer; // the whole event block
    int interval = 130;
    std::vector<Platform::Ref<UIButtonTrigger>> alignButtons;

    /// The first button record of that name; the empty record (no button) otherwise, with one
    /// warning per name for the whole run.
    [[nodiscard]] ButtonElement GetButton(const std::string& aName) const;
    /// The same over the labels.
    [[nodiscard]] LabelElement GetLabel(const std::string& aName) const;
    void ShowXMasTimer(bool aValue);
    /// The gamepad navigation of the view's own object, or none.
    [[nodiscard]] GamepadHelperView* GamepadHelper() const;

    void UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) override;
    static void Describe(Platform::TypeBuilder<LobbyView>& aType);

protected:
    [[nodiscard]] float ShowDelay() const override { return 0.0f; }
};

} // namespace Vexmire
