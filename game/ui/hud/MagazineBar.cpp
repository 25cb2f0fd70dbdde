/*
 * Draws the magazine as a row of bullet sprites, the spent bullets flying out of it and the
 * spare-ammunition number. SetKind chooses the entry of `bullets` that Current hands to the rest
 * of the bar, so until a kind with an entry is set, no bullets are drawn. When Value turns a
 * sprite spent, Eject borrows an inactive AmmoEffect from the pool, and the effect frees itself by
 * deactivating its object at the end of its flight. Row, effects and number each advance in their
 * own OnFrame, behind their own _isAnimate flag.
 */
#include "game/ui/hud/MagazineBar.h"

#include <cmath>

#include "framework/log/K.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {

// Clears the caller's pointer as well, so calling it again, or before any fade has run, does
// nothing.
void KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween.reset();
}

// A value without a registered name comes back as its number, so the warning still tells which
// kind was met.
std::string KindName(ConsumableKind aKind) {
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

// Fades aElement to aVisible's alpha in 0.25 s on game time, replacing the running fade.
void Fade(UIElement& aElement, std::shared_ptr<Kelmont::Tweening::KelTween>& aTween, bool aVisible, float aDuration) {
    // The old fade goes first so that two tweens do not drive the same alpha. A fade out starts
    // from the present alpha, while a fade in starts from 0: at alpha 0.4, hiding runs 0.4 to 0
    // and showing runs 0 to 1.
    KillTween(aTween);
    aTween = UIElementExtension::ToAlpha(aElement, aVisible ? 0.0f : aElement.Alpha(), aVisible ? 1.0f : 0.0f, aDuration);
    aTween->SetEase(aVisible ? KelEase::OutSine : KelEase::InSine);
}

} // namespace

void MagazineBar::BulletItem::Describe(Platform::TypeBuilder<BulletItem>& aType) {
    aType.Field("kind", &BulletItem::kind).Serialized();
    aType.Field("interval", &BulletItem::interval).Serialized();
    aType.Field("size", &BulletItem::size).Serialized();
    aType.Field("normalSprite", &BulletItem::normalSprite).Serialized();
    aType.Field("inactiveSprite", &BulletItem::inactiveSprite).Serialized();
}

// --- AmmoEffect --------------------------------------------------------------------------------

Platform::SpriteWidget* AmmoEffect::Sprite() { return GetSceneObject().GetComponent<Platform::SpriteWidget>(); }

// Sizes are cut to whole units, so 12.7 becomes 12. Returning the effect lets Eject chain Play.
AmmoEffect& AmmoEffect::SetVisual(const MagazineBar::BulletItem& aItem) {
    if (Platform::SpriteWidget* sprite = Sprite()) {
        sprite->SetSize(static_cast<int>(aItem.size.x), static_cast<int>(aItem.size.y));
        sprite->SetSpriteName(aItem.normalSprite);
    }
    return *this;
}

float AmmoEffect::Angle() const {
    // fmod keeps the sign of its input, so a negative angle needs a full turn added: -30 gives
    // 330, while 725 gives 5.
    const float degrees = std::fmod(GetTransform().LocalEulerAngles().z, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

void AmmoEffect::SetAngle(float aDegrees) { GetTransform().SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees)); }

// Resets the whole flight state, so a pooled effect carries nothing over from its last use. The
// position is left alone: the caller places the effect beforehand.
void AmmoEffect::Play() {
    GetSceneObject().SetActive(true);
    if (Platform::SpriteWidget* sprite = Sprite())
        sprite->SetAlpha(1.0f);
    _time = duration;
    _speed = speed + Kelmont::KelRandom::Range(rndToSpeed);
    _rotation = rotation + Kelmont::KelRandom::Range(rndToRotation);
    SetAngle(0.0f);
    // The angle is counted from the positive x axis: 90 degrees at speed 10 gives a velocity of
    // about (0, 10).
    _angle = (angle + Kelmont::KelRandom::Range(rndToAngle)) * Kelmont::KelAngle::DegToRad;
    _velocity = Platform::Vec2{std::cos(_angle), std::sin(_angle)} * _speed;
    _isAnimate = true;
}

void AmmoEffect::OnFrame() {
    if (!_isAnimate)
        return;
    const float dt = Platform::Time::DeltaTime();
    // Velocity changes before the position uses it: with a gravity of -20 and a frame of 0.1 s, an
    // upward speed of 10 drops to 8 and the effect rises by 0.8.
    _velocity = _velocity + gravityFactor * dt;
    // Facing the flight direction overrides the spin, so _rotation counts only when `rotate` is
    // off.
    if (rotate)
        SetAngle(std::atan2(_velocity.y, _velocity.x) * Kelmont::KelAngle::RadToDeg);
    else
        SetAngle(Angle() + dt * _rotation);
    const Platform::Vec3 position = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position.x + _velocity.x * dt, position.y + _velocity.y * dt, position.z});
    _time -= dt;
    // t runs from 0 at launch to 1 at the end; with a duration of 2 and 0.5 s left it is 0.75. A
    // duration of 0 counts as finished at once, which avoids the division. The curve gives how far
    // the bullet has faded, not its alpha; without keys the fade is linear, here leaving alpha
    // 0.25.
    const float t = duration > 0.0f ? 1.0f - _time / duration : 1.0f;
    const float fade = alphaCurve.KeyCount() > 0 ? alphaCurve.Evaluate(t) : t;
    if (Platform::SpriteWidget* sprite = Sprite())
        sprite->SetAlpha(1.0f - fade);
    if (_time <= 0.0f) {
        _isAnimate = false;
        // An inactive object is what FreeEffect takes as free, so this line returns the effect to
        // the pool.
        GetSceneObject().SetActive(false);
    }
}

// Covers the designer fields; the flight state is left out because Play sets it anew.
void AmmoEffect::Describe(Platform::TypeBuilder<AmmoEffect>& aType) {
    aType.Base<UIElement>();
    aType.Field("speed", &AmmoEffect::speed).Serialized();
    aType.Field("rndToSpeed", &AmmoEffect::rndToSpeed).Serialized();
    aType.Field("angle", &AmmoEffect::angle).Serialized();
    aType.Field("rndToAngle", &AmmoEffect::rndToAngle).Serialized();
    aType.Field("gravityFactor", &AmmoEffect::gravityFactor).Serialized();
    aType.Field("rotation", &AmmoEffect::rotation).Serialized();
    aType.Field("rndToRotation", &AmmoEffect::rndToRotation).Serialized();
    aType.Field("rotate", &AmmoEffect::rotate).Serialized();
    aType.Field("duration", &AmmoEffect::duration).Serialized();
    aType.Field("alphaCurve", &AmmoEffect::alphaCurve).Serialized();
}

PLATFORM_REGISTER_TYPE(AmmoEffect)

// --- MagazineBar -------------------------------------------------------------------------------

MagazineBar::~MagazineBar() { KillTween(_tweenAlpha); }

// Fills the pool ahead of the first shot. Should more than kPoolSize bullets fly at once,
// FreeEffect adds further effects.
void MagazineBar::OnWake() {
    UIElement::OnWake();
    for (int i = 0; i < kPoolSize && bulletPrefab.Get() != nullptr; ++i)
        MakeEffect();
}

// The pointer leads into `bullets`, so fetch it anew after that vector changes. The upper bound is
// checked too, because `bullets` is public and can shrink after SetKind stored the index.
const MagazineBar::BulletItem* MagazineBar::Current() const {
    return _currentBullet >= 0 && _currentBullet < static_cast<int>(bullets.size()) ? &bullets[static_cast<size_t>(_currentBullet)]
                                                                                    : nullptr;
}

void MagazineBar::SetKind(ConsumableKind aKind, int aMaxCapacity) {
    // Cleared first so that an unknown kind does not keep the previous look. If two entries share
    // a kind, the first one wins.
    _currentBullet = -1;
    for (size_t i = 0; i < bullets.size(); ++i) {
        if (bullets[i].kind == aKind) {
            _currentBullet = static_cast<int>(i);
            break;
        }
    }
    if (_currentBullet < 0)
        Kelmont::K::Warning("No bullet look for the ammunition `" + KindName(aKind) + "`; the magazine shows no bullets", "MagazineBar");
    _maxCapacity = aMaxCapacity;
    Rebuild();
}

void MagazineBar::MaxCapacity(int aMaxCapacity) {
    _maxCapacity = aMaxCapacity;
    Rebuild();
}

// Destroys and remakes the row instead of adjusting it. The new sprites are painted from _value,
// so the loaded count survives a change of kind or capacity.
void MagazineBar::Rebuild() {
    for (const auto& bullet : _bar) {
        if (Platform::SpriteWidget* sprite = bullet.Get())
            Platform::Destroy(&sprite->GetSceneObject());
    }
    // Emptied before the early return below, so a missing look or template leaves an empty row.
    _bar.clear();
    const BulletItem* item = Current();
    const Platform::SceneObject* prefab = bulletPrefab.Get();
    if (item == nullptr || prefab == nullptr)
        return;
    const auto* templateSprite = prefab->GetComponent<Platform::SpriteWidget>();
    // Half the template's width shifts the row so that the first bullet starts at the left edge if
    // sprites are centred on their position. With a width of 20 and an interval of 12, the bullets
    // stand at x = 10, 22, 34.
    const int halfWidth = templateSprite != nullptr ? templateSprite->width / 2 : 0;
    for (int i = 0; i < _maxCapacity; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(*prefab, &GetTransform(), false);
        copy.SetActive(true);
        copy.GetTransform().SetLocalPosition({static_cast<float>(halfWidth + i * item->interval), 0.0f, 0.0f});
        auto* sprite = copy.GetComponent<Platform::SpriteWidget>();
        if (sprite == nullptr)
            continue;
        sprite->SetSize(static_cast<int>(item->size.x), static_cast<int>(item->size.y));
        sprite->SetSpriteName(i < _value ? item->normalSprite : item->inactiveSprite);
        _bar.emplace_back(sprite);
    }
}

// Paints only and leaves _value alone, which lets a reload run through intermediate counts. A
// count of 0 or less shows all bullets spent, and one beyond the row shows all loaded.
void MagazineBar::ShowLoaded(int aLoaded) {
    const BulletItem* item = Current();
    if (item == nullptr)
        return;
    for (size_t i = 0; i < _bar.size(); ++i) {
        if (Platform::SpriteWidget* sprite = _bar[i].Get())
            sprite->SetSpriteName(static_cast<int>(i) < aLoaded ? item->normalSprite : item->inactiveSprite);
    }
}

// Reads the sprite names instead of _value, so the result follows the picture in the middle of a
// reload too.
int MagazineBar::ShownLoaded() const {
    const BulletItem* item = Current();
    int loaded = 0;
    for (const auto& bullet : _bar) {
        if (item != nullptr && bullet.Get() != nullptr && bullet.Get()->spriteName == item->normalSprite)
            ++loaded;
    }
    return loaded;
}

AmmoEffect* MagazineBar::MakeEffect() {
    const Platform::SceneObject* prefab = bulletPrefab.Get();
    if (prefab == nullptr)
        return nullptr;
    // Effects share the row's parent, which is why Eject can copy a bullet's local position
    // unchanged.
    Platform::SceneObject& copy = Platform::Instantiate(*prefab, &GetTransform(), false);
    copy.SetActive(false);
    auto* effect = copy.GetComponent<AmmoEffect>();
    if (effect == nullptr) {
        Kelmont::K::Warning("The bullet template has no `AmmoEffect`; spent bullets are not thrown out", "MagazineBar");
        Platform::Destroy(&copy);
        return nullptr;
    }
    _pool.emplace_back(effect);
    return effect;
}

// The pool grows when all its effects are in flight and is not trimmed afterwards.
AmmoEffect* MagazineBar::FreeEffect() {
    for (const auto& entry : _pool) {
        AmmoEffect* effect = entry.Get();
        if (effect != nullptr && !effect->GetSceneObject().IsActiveSelf())
            return effect;
    }
    return MakeEffect();
}

// Without a look or an effect nothing flies, but the caller still paints the bullet spent.
void MagazineBar::Eject(const Platform::SpriteWidget& aBullet) {
    const BulletItem* item = Current();
    AmmoEffect* effect = item != nullptr ? FreeEffect() : nullptr;
    if (effect == nullptr)
        return;
    effect->GetTransform().SetLocalPosition(aBullet.GetTransform().LocalPosition());
    effect->SetVisual(*item).Play();
}

void MagazineBar::Value(int aValue) {
    if (aValue == _value)
        return;
    // Stored before the look is checked, so a value that arrives without a current kind is shown
    // by the next Rebuild.
    _value = aValue;
    const BulletItem* item = Current();
    if (item == nullptr)
        return;
    for (size_t i = 0; i < _bar.size(); ++i) {
        Platform::SpriteWidget* sprite = _bar[i].Get();
        if (sprite == nullptr)
            continue;
        if (static_cast<int>(i) < aValue) {
            sprite->SetSpriteName(item->normalSprite);
        } else if (sprite->spriteName != item->inactiveSprite) {
            Eject(*sprite);
            sprite->SetSpriteName(item->inactiveSprite);
        }
    }
}

void MagazineBar::SetValue(int aValue) {
    // Has no early return for an equal value, so it also repaints a row that a reload left showing
    // another count.
    _value = aValue;
    ShowLoaded(aValue);
}

void MagazineBar::ReloadAnimation(int aFromAmmo, int aToAmmo) {
    if (aToAmmo <= 0) {
        // Nothing to fill: no animation, every bullet spent.
        _isAnimate = false;
        ShowLoaded(0);
        return;
    }
    _isAnimate = true;
    // Progress is a share of the target, so a partial reload is shorter: from 10 to 30 it starts
    // at a third and needs about 0.67 s. Starting at or above the target ends on the next frame.
    _currentAnimation = static_cast<float>(aFromAmmo) / static_cast<float>(aToAmmo);
    _totalAnimation = static_cast<float>(aToAmmo);
    ShowLoaded(static_cast<int>(Platform::Math::Round(_currentAnimation * _totalAnimation)));
}

void MagazineBar::Show(bool aVisible) {
    // The bar counts as visible from the start, so a first Show(true) starts no fade.
    if (aVisible == _isVisible)
        return;
    _isVisible = aVisible;
    Fade(*this, _tweenAlpha, aVisible, kFadeDuration);
}

void MagazineBar::OnFrame() {
    if (!_isAnimate)
        return;
    _currentAnimation += Platform::Time::DeltaTime();
    // Painted before the end test so that the last frame shows the full count.
    ShowLoaded(static_cast<int>(Platform::Math::Round(_currentAnimation * _totalAnimation)));
    if (_currentAnimation >= 1.0f)
        _isAnimate = false;
}

void MagazineBar::Describe(Platform::TypeBuilder<MagazineBar>& aType) {
    aType.Base<UIElement>();
    aType.Field("bulletPrefab", &MagazineBar::bulletPrefab).Serialized();
    aType.Field("bullets", &MagazineBar::bullets).Serialized();
}

PLATFORM_REGISTER_TYPE(MagazineBar)

// --- SupplyValue -------------------------------------------------------------------------------

SupplyValue::~SupplyValue() { KillTween(_tweenAlpha); }

// Sets only the target; the label follows from the next OnFrame on.
void SupplyValue::Value(int aValue) {
    _currentValue = static_cast<float>(aValue);
    _isAnimate = true;
}

// Moves the shown number and the target together, which also ends a running count.
void SupplyValue::SetValue(int aValue) {
    _displayValue = static_cast<float>(aValue);
    _currentValue = static_cast<float>(aValue);
    _isAnimate = false;
    RefreshLabel();
}

void SupplyValue::Show(bool aVisible) {
    if (aVisible == _isVisible)
        return;
    _isVisible = aVisible;
    Fade(*this, _tweenAlpha, aVisible, kFadeDuration);
}

void SupplyValue::OnFrame() {
    if (!_isAnimate)
        return;
    // Each frame covers a share of the remaining distance, so the count slows near its target. At
    // speed 4 and 0.05 s a frame that share is 0.2: from 100 towards 0 it shows 80, then 64. The
    // snap below ends the approach.
    _displayValue = Kelmont::KelMath::Lerp(_displayValue, _currentValue, animateSpeed * Platform::Time::DeltaTime());
    if (std::fabs(_displayValue - _currentValue) <= kSnap) {
        _displayValue = _currentValue;
        _isAnimate = false;
    }
    RefreshLabel();
}

void SupplyValue::RefreshLabel() {
    if (Platform::Label* label = lblSupply.Get())
        label->SetText(TextFormat::Format("{0:0}", {_displayValue}));
}

void SupplyValue::Describe(Platform::TypeBuilder<SupplyValue>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblSupply", &SupplyValue::lblSupply).Serialized();
    aType.Field("animateSpeed", &SupplyValue::animateSpeed).Serialized();
}

PLATFORM_REGISTER_TYPE(SupplyValue)

} // namespace Vexmire
