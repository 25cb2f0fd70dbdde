#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/data/ThingEnums.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Label;
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class AmmoEffect;

/// The bullets of the current gun: loaded ones in `normalSprite`, spent ones in `inactiveSprite`.
/// Each bullet spent by a change of value is thrown out as an `AmmoEffect` from a pool; a reload
/// fills the magazine at one full magazine a second. Runs on game time.
class MagazineBar : public UIElement {
public:
    static constexpr int kPoolSize = 10;
    static constexpr float kFadeDuration = 0.25f; // seconds

    /// The look of one kind of ammunition in the magazine display.
    struct BulletItem {
        ConsumableKind kind = ConsumableKind::None;
        int interval = 10;          // horizontal step between bullets
        Platform::Vec2 size;        // bullet sprite size
        std::string normalSprite;   // a loaded bullet
        std::string inactiveSprite; // a spent bullet

        static void Describe(Platform::TypeBuilder<BulletItem>& aType);
    };

    // --- designer fields ---
    Platform::Ref<Platform::SceneObject> bulletPrefab; // a sprite with an AmmoEffect
    std::vector<BulletItem> bullets;

    /// The look of aKind and the capacity; rebuilds the bullets. A kind without a `BulletItem`
    /// is warned about and shows no bullets.
    void SetKind(ConsumableKind aKind, int aMaxCapacity);
    [[nodiscard]] int MaxCapacity() const { return _maxCapacity; }
    void MaxCapacity(int aMaxCapacity);
    [[nodiscard]] int Value() const { return _value; }
    /// Shows aValue loaded bullets, throwing out each bullet that became spent.
    void Value(int aValue);
    /// Shows aValue loaded bullets without throwing any out.
    void SetValue(int aValue);
    /// Fills the bullets from aFromAmmo to aToAmmo at one magazine a second; a target of 0 or
    /// less plays nothing and shows every bullet spent.
    void ReloadAnimation(int aFromAmmo, int aToAmmo);
    /// Fades in (0.25 s, OutSine) or out (InSine) when the visibility changes.
    void Show(bool aVisible);

    [[nodiscard]] bool IsReloading() const { return _isAnimate; }
    [[nodiscard]] bool IsShown() const { return _isVisible; }
    /// The bullet sprites, first to last.
    [[nodiscard]] const std::vector<Platform::Ref<Platform::SpriteWidget>>& Bar() const { return _bar; }
    [[nodiscard]] const std::vector<Platform::Ref<AmmoEffect>>& Pool() const { return _pool; }
    /// Loaded bullets the bar shows now.
    [[nodiscard]] int ShownLoaded() const;

    ~MagazineBar() override;
    void OnWake() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<MagazineBar>& aType);

private:
    [[nodiscard]] const BulletItem* Current() const;
    void Rebuild();
    void ShowLoaded(int aLoaded);
    void Eject(const Platform::SpriteWidget& aBullet);
    AmmoEffect* FreeEffect();
    AmmoEffect* MakeEffect();

    std::vector<Platform::Ref<AmmoEffect>> _pool;
    std::vector<Platform::Ref<Platform::SpriteWidget>> _bar;
    int _maxCapacity = 0;
    int _value = 0;
    bool _isAnimate = false;
    bool _isVisible = true;
    float _currentAnimation = 0.0f;
    float _totalAnimation = 0.0f;
    int _currentBullet = -1; // index into `bullets`, -1 for none
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

/// A spent bullet thrown out of the magazine display: it flies off at a random speed and angle,
/// falls by `gravityFactor`, turns and fades out over `duration` seconds of game time.
class AmmoEffect : public UIElement {
public:
    // --- designer fields ---
    float speed = 10.0f;
    Platform::Vec2 rndToSpeed;
    float angle = 90.0f; // degrees
    Platform::Vec2 rndToAngle{-45.0f, 45.0f};
    Platform::Vec2 gravityFactor;
    float rotation = 0.0f; // degrees per second
    Platform::Vec2 rndToRotation{-75.0f, 75.0f};
    bool rotate = true;    // face the flight direction
    float duration = 2.0f; // seconds
    Platform::Curve alphaCurve;

    /// The bullet's size and loaded sprite.
    AmmoEffect& SetVisual(const MagazineBar::BulletItem& aItem);
    /// Starts the flight from where the effect stands.
    void Play();
    [[nodiscard]] bool IsPlaying() const { return _isAnimate; }
    /// The local rotation about the view axis in degrees, in [0, 360).
    [[nodiscard]] float Angle() const;
    void SetAngle(float aDegrees);

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<AmmoEffect>& aType);

private:
    Platform::SpriteWidget* Sprite();

    float _speed = 0.0f;
    float _angle = 0.0f; // radians
    float _rotation = 0.0f;
    Platform::Vec2 _velocity;
    float _time = 0.0f;
    bool _isAnimate = false;
};

/// The spare-ammunition label: counts to its value at `animateSpeed` on game time and snaps when
/// within 0.5.
class SupplyValue : public UIElement {
public:
    static constexpr float kSnap = 0.5f;
    static constexpr float kFadeDuration = 0.25f; // seconds

    // --- designer fields ---
    Platform::Ref<Platform::Label> lblSupply;
    float animateSpeed = 4.0f;

    [[nodiscard]] int Value() const { return static_cast<int>(_currentValue); }
    /// Counts to aValue.
    void Value(int aValue);
    /// Shows aValue at once.
    void SetValue(int aValue);
    void Show(bool aVisible);

    [[nodiscard]] float DisplayValue() const { return _displayValue; }
    [[nodiscard]] bool IsCounting() const { return _isAnimate; }

    ~SupplyValue() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<SupplyValue>& aType);

private:
    void RefreshLabel();

    bool _isAnimate = false;
    bool _isVisible = true;
    float _displayValue = 0.0f;
    float _currentValue = 0.0f;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

} // namespace Vexmire
