#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/base/UIElement.h"
#include "game/ui/menus/touch/InputScheme.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Kelmont::Tweening {
class KelTween;
class KelTweenVector3;
} // namespace Kelmont::Tweening

namespace Platform {
class Transform;
class Widget;
} // namespace Platform

namespace Vexmire {

class TouchStickView;
class UIButtonTrigger;

/// The on-screen touch controls: sticks and buttons over the level in four layouts. The view
/// fades in and out on unscaled time; the reload and action buttons come and go on game time;
/// everything is released when the application is paused.
class TouchInputView : public UIElement {
public:
    /// One button of a layout: `pivot` carries its place and scale; `isActive` shows it in the
    /// layout, unless `isDynamicActivity` leaves its showing to the game (reload, action).
    struct ButtonItem {
        std::string name;
        ButtonKind kind = ButtonKind::Jump;
        Platform::Ref<UIButtonTrigger> button;
        Platform::Ref<Platform::Transform> pivot;
        bool isActive = false;
        bool isDynamicActivity = false;

        static void Describe(Platform::TypeBuilder<ButtonItem>& aType);
    };
    /// One stick of a layout.
    struct TouchStickItem {
        std::string name;
        TouchStickKind kind = TouchStickKind::Movement;
        Platform::Ref<TouchStickView> stick;
        int joystickIndex = 0;
        bool isActive = false;

        static void Describe(Platform::TypeBuilder<TouchStickItem>& aType);
    };
    /// One layout: entry i of the settings' button arrays places button[i], of the stick arrays touchStick[i].
    struct SchemeItem {
        std::string name;
        InputScheme kind = InputScheme::Casual;
        std::vector<ButtonItem> button;
        std::vector<TouchStickItem> touchStick;

        static void Describe(Platform::TypeBuilder<SchemeItem>& aType);
    };

    int playerId = 0;                                                // the input player whose custom controller is fed
    std::string controllerTag;                                       // that custom controller's tag
    bool useUpdateCallbacks = false;                                 // the controller pulls the values instead
    float minTransparent = 0.2f;                                     // controls alphas below this show as 1
    Platform::Ref<UIButtonTrigger> btnActivate;                      // the action button
    Platform::Ref<UIButtonTrigger> btnReload;                        // the reload button
    Platform::Curve activateShowCurve;                               // easing of the action button coming in
    Platform::Curve activateHideCurve;                               // and going
    std::vector<Platform::Ref<TouchStickView>> joysticks;            // in custom-controller order: axes 2k and 2k + 1
    std::vector<Platform::Ref<UIButtonTrigger>> buttons;             // in custom-controller order
    std::vector<Platform::Ref<Platform::Widget>> transparentWidgets; // take the controls alpha (their panel when they have one)
    std::vector<SchemeItem> schemes;
    /// The two groups kept in the screen's lower corners, `cornerMargin` UI units in from each edge.
    Platform::Ref<Platform::Transform> leftCorner;
    Platform::Ref<Platform::Transform> rightCorner;
    Platform::Vec2 cornerMargin{240.0f, 220.0f};

    ~TouchInputView() override;

    /// Active, the action button off, then a fade in over 0.5 s of unscaled time.
    void Show();
    /// A fade out over 0.5 s of unscaled time, then inactive.
    void Hide();
    /// Every button released, then every stick.
    void ResetControls();
    void ResetButtons();
    void ResetJoysticks();
    void ShowReloadButton(bool aVisible);
    void ShowActionButton(bool aVisible);
    [[nodiscard]] bool IsVisibleReloadButton() const { return _isVisibleReloadButton; }
    [[nodiscard]] bool IsVisibleActionButton() const { return _isVisibleActionButton; }

    /// Switches the layout's buttons and sticks on and off; fire comes from stick 1 only in SimplifiedGamepad.
    void SetInputScheme(InputScheme aScheme);
    /// Places and scales the layout's button pivots from the arrays (an item past an array's end keeps its place).
    void SetButtons(InputScheme aScheme, const std::vector<int32_t>& aPositionsX, const std::vector<int32_t>& aPositionsY,
                    const std::vector<float>& aScales);
    /// Sets the layout's sticks' homes and scales from the arrays.
    void SetSticks(InputScheme aScheme, const std::vector<int32_t>& aPositionsX, const std::vector<int32_t>& aPositionsY,
                   const std::vector<float>& aScales);
    /// The first layout of that kind, or an empty record (shared, not to be changed) when there is none.
    [[nodiscard]] const SchemeItem& GetScheme(InputScheme aScheme) const;

    /// True with at least the two sticks the controls expect (0 jumps, 1 fires); otherwise false,
    /// with one warning for the view's life.
    [[nodiscard]] bool HasTwoSticks();

    /// The controls alpha rule: aValue, or 1 below `minTransparent`, on every transparent widget.
    void SetControlsAlpha(float aValue);
    /// The same rule on any widgets: aValue, or 1 below aMinimum (a widget's panel when it has one).
    static void ApplyControlsAlpha(const std::vector<Platform::Ref<Platform::Widget>>& aWidgets, float aValue, float aMinimum);
    /// Puts aLeft and aRight in aView's lower corners, aMargin UI units in from each edge.
    static void PlaceInCorners(Platform::Widget& aView, Platform::Transform* aLeft, Platform::Transform* aRight,
                               const Platform::Vec2& aMargin);
    /// What a transparent widget shows: its panel's alpha when it has one, else its own.
    [[nodiscard]] static float TransparentAlpha(const Platform::Widget& aWidget);

    void OnWake() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<TouchInputView>& aType);

private:
    using TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTween>;
    using Vector3TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTweenVector3>;

    void PlaceCorners();

    TweenPtr _alphaTween;
    TweenPtr _activateAlphaTween;
    Vector3TweenPtr _activatePositionTween;
    TweenPtr _reloadAlphaTween;
    bool _isVisibleActionButton = false;
    bool _isVisibleReloadButton = false;
    int _pauseListener = 0;
    bool _warnedFewSticks = false;
};

} // namespace Vexmire
