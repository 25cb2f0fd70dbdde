#pragma once
#include <vector>

#include "game/ui/base/UIElement.h"
#include "game/ui/hud/ICursorView.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SpriteWidget;
class Transform;
} // namespace Platform

namespace Vexmire {

/// What every cursor look shares: the `pivot` that follows the pointer, the look's `id`, and
/// the choice (`Show`, `Hide`) with the object switched on only by the first position after it.
/// Its own animation does nothing; the looks below add theirs.
class CursorBase : public UIElement, public ICursorView {
public:
    Platform::Ref<Platform::Transform> pivot; // moves with the pointer; the cursor's own transform when empty
    CursorId id = CursorId::Default;

    [[nodiscard]] Platform::Vec3 Position() override;
    void SetPosition(const Platform::Vec3& aPosition) override;
    [[nodiscard]] bool IsActive() const override { return _isVisible; }
    [[nodiscard]] CursorId Id() const override { return id; }
    void Show() override;
    void Hide() override;
    void Execute(float aDeltaTime) override { (void)aDeltaTime; }
    void Animate() override {}
    void Animate(float aDuration) override { (void)aDuration; }
    void Down(bool aValue) override { (void)aValue; }
    void Stop() override {}
    void Reset() override {}

    /// Whether the cursor's object has come on since it was chosen.
    [[nodiscard]] bool IsShown() const { return _isActive; }

    static void Describe(Platform::TypeBuilder<CursorBase>& aType);

protected:
    /// Once only: caches the pivot's transform.
    void SetUp();

    Platform::Transform* _pivotTransform = nullptr;
    bool _isVisible = false;
    bool _isActive = false;
    bool _isInit = false;
};

/// The plain arrow: no animation.
class DefaultCursor : public CursorBase {
public:
    static void Describe(Platform::TypeBuilder<DefaultCursor>& aType) { aType.Base<CursorBase>(); }
};

/// The hand over buttons and menus: it tilts from `from` to `to` (Euler degrees) along `curve`
/// while the button is held, at `speed` per second, and tilts back when released.
class HandCursor : public CursorBase {
public:
    Platform::Ref<Platform::Transform> animTransform; // the transform that tilts
    Platform::Vec3 from;
    Platform::Vec3 to;
    float speed = 3.0f; // curve time per second
    Platform::Curve curve;

    void Execute(float aDeltaTime) override;
    void Down(bool aValue) override;
    void Stop() override { _isAnimate = false; }
    void Reset() override;

    [[nodiscard]] float Time() const { return _time; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    static void Describe(Platform::TypeBuilder<HandCursor>& aType);

private:
    void ApplyTilt();

    bool _isAnimate = false;
    bool _isDown = false;
    float _time = 0.0f;
};

/// The reload look: `sprFill` fills from empty to full over the reload time. A duration of 0
/// (or less) fills it at once.
class ReloadCursor : public CursorBase {
public:
    float duration = 1.0f; // seconds of `Animate()`
    Platform::Ref<Platform::SpriteWidget> sprFill;

    void Execute(float aDeltaTime) override;
    void Animate() override { Start(duration); }
    void Animate(float aDuration) override { Start(aDuration); }
    void Stop() override { _isAnimate = false; }
    void Reset() override;

    /// The fill amount last written, 0..1.
    [[nodiscard]] float Fill() const { return _fill; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    static void Describe(Platform::TypeBuilder<ReloadCursor>& aType);

private:
    void Start(float aDuration);
    void UpdateFill();

    bool _isAnimate = false;
    float _totalTime = 0.0f;
    float _time = 0.0f;
    float _fill = 0.0f;
};

/// An aim look with a firing kick: each item's transform moves, turns (Euler degrees) or scales
/// from `from` to `to` along `curve` over the kick's duration. A duration of 0 (or less) puts
/// every item at the curve's end at once.
class SimpleAimCursor : public CursorBase {
public:
    struct AimItem {
        Platform::Ref<Platform::Transform> transform;
        Platform::Vec3 from;
        Platform::Vec3 to;

        static void Describe(Platform::TypeBuilder<AimItem>& aType);
    };

    std::vector<AimItem> positions;
    std::vector<AimItem> rotations;
    std::vector<AimItem> scales;
    float duration = 0.1f; // seconds of `Animate()`
    Platform::Curve curve;

    void Execute(float aDeltaTime) override;
    void Animate() override { Start(duration); }
    void Animate(float aDuration) override { Start(aDuration); }
    void Stop() override { _isAnimate = false; }
    void Reset() override;

    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    static void Describe(Platform::TypeBuilder<SimpleAimCursor>& aType);

private:
    void Start(float aDuration);
    void Apply(float aC);

    bool _isAnimate = false;
    float _totalTime = 0.0f;
    float _time = 0.0f;
};

} // namespace Vexmire
