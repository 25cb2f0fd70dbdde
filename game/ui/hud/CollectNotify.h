#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/utils/KelSorter.h"
#include "game/core/data/ThingEnums.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// One pick-up counter (money or a kind of ammunition): it appears when its value changes,
/// counts to the new value, flashes its background and fades out on its own `hideDelay` seconds
/// after the last change. Everything runs on scaled game time.
class CollectNotify : public UIElement {
public:
    static constexpr float kShowDuration = 0.05f; // seconds of the fade in
    static constexpr float kHideDuration = 0.5f;  // seconds of the fade out
    static constexpr float kMoveDuration = 0.15f; // seconds of a move in the stack
    static constexpr float kSnap = 0.25f;         // the count snaps to its target this close

    // --- designer fields ---
    Platform::Ref<Platform::Label> lblValue;
    Platform::Ref<Platform::SpriteWidget> sprIcon;
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    float animationSpeed = 4.0f;
    bool autoHide = true;
    float hideDelay = 2.5f; // seconds
    Platform::Color fromColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color toColor{0.0f, 0.0f, 0.0f, 1.0f};
    float flashDuration = 0.25f; // seconds
    Platform::Curve flashCurve;  // linear when it has no keys

    /// Raised with the counter's kind when its fade out has finished.
    Kelmont::KelEvent<ConsumableKind> EventHide;

    [[nodiscard]] float Value() const { return _value; }
    /// Counts to aValue, shows the counter and restarts its flash and its display time.
    void SetAnimatedValue(float aValue);
    /// Shown value and value at once, nothing shown.
    void SetValue(float aValue);
    /// Moves to (0, aY) in 0.15 s (OutSine), replacing a running move.
    void MoveTo(float aY);
    /// Shown and not yet faded out.
    [[nodiscard]] bool IsAvail() const { return _isAvail; }
    [[nodiscard]] bool IsFlashing() const { return _isFlash; }
    [[nodiscard]] float DisplayValue() const { return _displayValue; }
    [[nodiscard]] ConsumableKind Kind() const { return _kind; }
    void SetKind(ConsumableKind aKind) { _kind = aKind; }

    ~CollectNotify() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<CollectNotify>& aType);

private:
    void Show();
    void Hide();
    void RefreshLabel();

    bool _isAnimate = false;
    bool _isVisible = false;
    bool _isAvail = false;
    float _displayValue = 0.0f;
    float _value = 0.0f;
    double _displayTime = 0.0;
    bool _isFlash = false;
    float _flashTime = 0.0f;
    ConsumableKind _kind = ConsumableKind::None;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition;
};

/// The stack of pick-up counters, one per designer `NotifyItem`, made on first use. A counter
/// that appears goes below the lowest shown one (the first at y 0); when one fades out, those
/// still shown close up from y 0 down, `interval` apart.
class CollectNotifyContainer : public UIElement {
public:
    struct NotifyItem {
        ConsumableKind kind = ConsumableKind::None;
        std::string iconName;

        static void Describe(Platform::TypeBuilder<NotifyItem>& aType);
    };

    // --- designer fields ---
    Platform::Ref<Platform::SceneObject> notifyPrefab; // carries a CollectNotify
    int interval = 32;
    std::vector<NotifyItem> items;

    /// Shows the counter of that kind counting to aValue; a kind without a counter is warned
    /// about and ignored.
    void ShowNotify(ConsumableKind aKind, float aValue);
    /// Sets the counter of that kind without showing it.
    void SetNotify(ConsumableKind aKind, float aValue);
    /// The counter of that kind, or none.
    [[nodiscard]] CollectNotify* Find(ConsumableKind aKind);

    ~CollectNotifyContainer() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<CollectNotifyContainer>& aType);

private:
    void Init();
    void NotifyHideHandler(ConsumableKind aKind);
    void Release();

    bool _isInit = false;
    std::vector<Platform::Ref<CollectNotify>> _notifyList;
    std::vector<uint64_t> _hideHandlers;
    Kelmont::KelSorter<CollectNotify*> _sorter;
};

} // namespace Vexmire
