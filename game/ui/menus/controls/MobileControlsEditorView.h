#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/touch/InputScheme.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class Transform;
class Widget;
} // namespace Platform

namespace Vexmire {

class ListView;
class MovableButtonView;
class UIButtonTrigger;

/// One button of a scheme in the layout editor.
struct EditorButtonItem {
    std::string name;
    ButtonKind kind = ButtonKind::Jump;
    Platform::Ref<UIButtonTrigger> button; // the movable control's object
    Platform::Vec3 defaultPosition;        // the designed place
    bool isActive = false;                 // shown in this scheme

    static void Describe(Platform::TypeBuilder<EditorButtonItem>& aType);
};
/// One stick of a scheme in the layout editor.
struct EditorStickItem {
    std::string name;
    TouchStickKind kind = TouchStickKind::Movement;
    Platform::Ref<UIButtonTrigger> stick; // the movable control's object
    Platform::Vec3 defaultPosition;
    bool isActive = false;

    static void Describe(Platform::TypeBuilder<EditorStickItem>& aType);
};
/// One scheme of the layout editor: its items in the touch controls' order.
struct EditorSchemeItem {
    std::string name;
    InputScheme kind = InputScheme::Casual;
    std::vector<EditorButtonItem> buttons;
    std::vector<EditorStickItem> sticks;

    static void Describe(Platform::TypeBuilder<EditorSchemeItem>& aType);
};

/// The touch layout editor's view, made from "UI/MobileControlsEditorView/MobileControlsEditorView":
/// a movable control for every button and stick of every scheme (in the touch controls' item
/// order and coordinate frames), the scheme picker, the transparency slider, the jump switch, and
/// the plus and minus buttons that appear beside the last released control.
class MobileControlsEditorView : public FullScreenView {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.75f;
    static constexpr float kScaleStep = 0.25f;

    using ButtonItem = EditorButtonItem;
    using TouchStickItem = EditorStickItem;
    using SchemeItem = EditorSchemeItem;

    float minTransparent = 0.2f;
    std::vector<Platform::Ref<MovableButtonView>> movableButtons;
    std::vector<ListElement> lists;
    std::vector<SliderElement> sliders;
    std::vector<ToggleElement> toggles;
    std::vector<LabelElement> labels;
    std::vector<ButtonElement> buttons;
    std::vector<Platform::Ref<Platform::Widget>> transparentWidgets;
    Platform::Ref<ListView> schemesList;
    Platform::Ref<Platform::Label> lblSchemeListCaption;
    Platform::Ref<Platform::Label> lblSchemeDescription;
    std::vector<SchemeItem> schemes;
    Platform::Ref<UIButtonTrigger> btnPlus;
    Platform::Ref<UIButtonTrigger> btnMinus;
    /// The two groups kept in the lower corners, as the touch controls keep theirs.
    Platform::Ref<Platform::Transform> leftCorner;
    Platform::Ref<Platform::Transform> rightCorner;
    Platform::Vec2 cornerMargin{240.0f, 220.0f};

    ~MobileControlsEditorView() override;

    [[nodiscard]] InputScheme GetInputScheme() const { return _currentScheme; }
    /// Shows the scheme's controls (by `isActive`), the scale buttons off and no current control.
    void SetInputScheme(InputScheme aKind);
    /// The first scheme of that kind; none when the view has none.
    [[nodiscard]] const SchemeItem* GetScheme(InputScheme aKind) const;
    /// Places and scales the scheme's controls from the arrays; an item past an array's end stays.
    void SetButtons(InputScheme aKind, const std::vector<int32_t>& aX, const std::vector<int32_t>& aY, const std::vector<float>& aScales);
    void SetSticks(InputScheme aKind, const std::vector<int32_t>& aX, const std::vector<int32_t>& aY, const std::vector<float>& aScales);
    /// New full-length arrays of the scheme's controls: positions rounded halves to even; 0 for a
    /// missing control (and scale 0 for one without a movable view).
    void GetButtons(InputScheme aKind, std::vector<int32_t>& aX, std::vector<int32_t>& aY, std::vector<float>& aScales) const;
    void GetSticks(InputScheme aKind, std::vector<int32_t>& aX, std::vector<int32_t>& aY, std::vector<float>& aScales) const;
    /// The current scheme's controls at their designed places with scale 1; the scale buttons off.
    void ResetSchemeToDefaults();
    /// Plus to the left and minus to the right of the control, `ScaleOffset` away.
    void UpdateScaleButtons(const MovableButtonView& aMovable);
    [[nodiscard]] MovableButtonView* CurrentMovable() const { return _currentMovable.Get(); }

    [[nodiscard]] LabelElement GetLabel(OptionKind aKind) const { return FindElement(labels, aKind); }
    [[nodiscard]] ListElement GetList(OptionKind aKind) const { return FindElement(lists, aKind); }
    [[nodiscard]] SliderElement GetSlider(OptionKind aKind) const { return FindElement(sliders, aKind); }
    [[nodiscard]] ToggleElement GetToggle(OptionKind aKind) const { return FindElement(toggles, aKind); }
    [[nodiscard]] ButtonElement GetButton(OptionKind aKind) const { return FindElement(buttons, aKind); }

    void OverButtonHandler(MovableButtonView* aMovable);
    void OutButtonHandler(MovableButtonView* aMovable);
    void PlusButtonHandler();
    void MinusButtonHandler();

    void UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) override;
    void OnAfterFrame() override;
    static void Describe(Platform::TypeBuilder<MobileControlsEditorView>& aType);

protected:
    void SubscribeHandlers() override;
    void UnsubscribeHandlers() override;

private:
    using TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTween>;

    void ScaleButtonsOff();
    void ChangeScale(float aStep);
    void PlaceCorners();

    Platform::Ref<MovableButtonView> _currentMovable;
    InputScheme _currentScheme = InputScheme::Casual;
    std::vector<std::function<void()>> _removers;
    std::array<TweenPtr, 4> _scaleButtonTweens; // plus alpha, plus scale, minus alpha, minus scale
};

} // namespace Vexmire
