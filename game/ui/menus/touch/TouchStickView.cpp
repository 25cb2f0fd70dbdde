/*
 * Turns one finger's drag into a stick axis, and reads fire and jump from that axis. A press
 * claims the stick for a touch id, drags with that id add up to an offset that is clamped to the
 * scaled radius, and a release clears the axis and sends the stick home. Setup waits for the first
 * OnFrame, and the reset methods do nothing before it. While the stick is held, Drag moves the
 * knob; otherwise OnFrame springs it back, so the two never compete.
 */
#include "game/ui/menus/touch/TouchStickView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/tweening/KelTweening.h"
#include "framework/tweening/TweenShortcuts.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UICamera.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Kelmont::Tweening::TweenTransformExtensions;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr float kRadToDeg = 57.29578f;
// The length of an axis rebuilt from a cosine and a sine may miss 1 by a rounding error, so the
// rim is tested with this margin.
constexpr float kRimTolerance = 0.00001f;
constexpr float kHomeTime = 0.25f;  // seconds, game time
constexpr float kSpringRate = 4.0f; // of the distance per second

} // namespace

TouchStickView::~TouchStickView() = default;

// --- outputs ---

bool TouchStickView::IsFire() {
    // Fire needs the stick held at the rim for the whole cooldown. With a cooldown of 0.5,
    // reaching the rim at 10.0 s gives false until 10.5 s, then true on each call until the stick
    // leaves the rim, which restarts the wait. The wait begins at the first call that sees the
    // rim, so this must be polled regularly.
    const bool atRim = std::fabs(Distance() - 1.0f) <= kRimTolerance;
    if (!_isFire) {
        if (!atRim)
            return false;
        _isFire = true;
        _cooldownTime = Platform::Time::SinceStart();
    } else if (!atRim) {
        _isFire = false;
        return false;
    }
    return Platform::Time::SinceStart() - _cooldownTime >= static_cast<double>(cooldown);
}

bool TouchStickView::IsJump() const {
    if (!enableJumpSupport || Distance() < distThreshold)
        return false;
    // The difference from straight up is wrapped so that it measures the short way round. An angle
    // of -170 gives -260, which becomes 100; an angle of 100 gives 10 and counts as a jump when
    // angleRange is at least 10.
    float difference = std::fmod(Angle() - 90.0f, 360.0f);
    if (difference <= -180.0f)
        difference += 360.0f;
    else if (difference > 180.0f)
        difference -= 360.0f;
    return std::fabs(difference) <= angleRange;
}

// Degrees counter-clockwise from the right, so up is 90 and down is -90. A centred stick gives 0,
// the same as right, which is why IsJump tests the distance first.
float TouchStickView::Angle() const { return std::atan2(_axis.y, _axis.x) * kRadToDeg; }

TouchStickView& TouchStickView::SetScale(float aValue) {
    _scale = aValue;
    // Drag clamps against the scaled radius, so it has to change together with the scale.
    _scaledRadius = radius * aValue;
    GetTransform().SetLocalScale(Vec3(aValue, aValue, aValue));
    return *this;
}

// Holds a single callback for the next accepted press: a second call replaces the first, and Press
// clears it when it fires.
TouchStickView& TouchStickView::OnTouch(Callback aCallback) {
    _touchCallback = std::move(aCallback);
    return *this;
}

TouchStickView& TouchStickView::OnRelease(Callback aCallback) {
    _releaseCallback = std::move(aCallback);
    return *this;
}

// --- press, release and drag ---

void TouchStickView::OnPress(bool aIsDown) {
    const Platform::UICamera* camera = Platform::UICamera::Current();
    if (camera == nullptr)
        return;
    if (aIsDown)
        Press(camera->CurrentTouchId(), camera->CurrentPosition());
    else
        Release(camera->CurrentTouchId());
}

void TouchStickView::OnDrag(const Vec2& aDelta) {
    const Platform::UICamera* camera = Platform::UICamera::Current();
    if (camera != nullptr)
        Drag(camera->CurrentTouchId(), aDelta);
}

void TouchStickView::Press(int64_t aTouchId, const Vec2& aScreen) {
    // The first finger keeps the stick: a second press while it is held changes nothing, not even
    // the running tweens.
    if (!CanHandle() || _isTouched)
        return;
    // 1. Whatever the stick was animating stops.
    KillTween(_alphaTween);
    KillTween(_positionTween);
    // 2. A magnetable stick comes under the finger, unless the finger is too far from it.
    if (_settingsBox != nullptr && _settingsBox->magnetableSticks) {
        const ResizeScreenHandler& handler = *resizeScreenHandler.Get();
        const float width = handler.Width();
        const float height = handler.Height();
        // The lower bound of 1 keeps the divisions below valid if the device reports a zero size.
        const int screenWidth = std::max(1, Platform::Device::ScreenWidth());
        const int screenHeight = std::max(1, Platform::Device::ScreenHeight());
        const Platform::Transform* parent = GetTransform().Parent();
        const Vec3 parentPosition = parent != nullptr ? parent->LocalPosition() : Vec3();
        // Converts screen pixels to UI units measured from the centre, then to the parent's space.
        // With a UI width of 1280 on a 2560 pixel screen, a touch at x 640 is 320 from the left,
        // or -320 from the centre; under a parent at x -400 it becomes 80.
        const Vec3 point(aScreen.x / static_cast<float>(screenWidth) * width - (width * 0.5f + parentPosition.x),
                         aScreen.y / static_cast<float>(screenHeight) * height - (height * 0.5f + parentPosition.y), 0.0f);
        if (Platform::Transform* moved = container.Get()) {
            const Vec3 from = moved->LocalPosition();
            const float dx = point.x - from.x;
            const float dy = point.y - from.y;
            // Returning here leaves the stick unclaimed, so another finger can still take it. A
            // finger exactly at maxDistance is accepted.
            if (std::sqrt(dx * dx + dy * dy) > maxDistance)
                return;
            moved->SetLocalPosition(point);
        }
    }
    // 3. The stick is this finger's.
    _isTouched = true;
    _currentTouchID = aTouchId;
    _deltaPos = Vec2();
    // 4. Feedback and listeners.
    Over();
    EventTouch.Invoke();
    // The callback is taken out before it runs, so it fires once and may itself register the next
    // one without having it erased.
    Callback callback = std::exchange(_touchCallback, nullptr);
    if (callback)
        callback();
}

void TouchStickView::Release(int64_t aTouchId) {
    // A second finger that pressed the held stick in vain lets go of nothing.
    if (_isTouched && aTouchId != _currentTouchID)
        return;
    Release();
}

// Hide calls this form directly to let go whichever finger holds the stick. The state is cleared
// before the event and the callback, so listeners already see a free stick with a zero axis.
void TouchStickView::Release() {
    if (!CanHandle())
        return;
    _isTouched = false;
    _currentTouchID = kNoTouch;
    ResetJoystickPosition();
    Out();
    EventRelease.Invoke();
    Callback callback = std::exchange(_releaseCallback, nullptr);
    if (callback)
        callback();
}

void TouchStickView::Drag(int64_t aTouchId, const Vec2& aDelta) {
    if (!CanHandle() || !_isTouched || aTouchId != _currentTouchID)
        return;
    const int screenWidth = std::max(1, Platform::Device::ScreenWidth());
    // Finger movement arrives in screen pixels and the radius is in UI units. One ratio, taken
    // from the width, serves both axes so that the drag keeps its direction.
    const float ratio = resizeScreenHandler->Width() / static_cast<float>(screenWidth);
    _deltaPos = Vec2(_deltaPos.x + aDelta.x * ratio, _deltaPos.y + aDelta.y * ratio);
    const float angle = std::atan2(_deltaPos.y, _deltaPos.x);
    // Only the distance is clamped, not the summed offset. With a scaled radius of 100, a finger
    // that went 150 out must come back 50 before the stick leaves the rim.
    _dist = std::min(std::sqrt(_deltaPos.x * _deltaPos.x + _deltaPos.y * _deltaPos.y), _scaledRadius);
    // The knob is drawn inside the scaled stick, so its offset shrinks as the stick grows.
    const float knob = _dist * (2.0f - _scale);
    if (_stickTransform != nullptr) {
        _stickPos = Vec3(lockXAxis ? 0.0f : std::cos(angle) * knob, lockYAxis ? 0.0f : std::sin(angle) * knob, 0.0f);
        _stickTransform->SetLocalPosition(_stickPos);
    }
    const float part = _scaledRadius > 0.0f ? _dist / _scaledRadius : 0.0f;
    // A scaled radius of 100 and an offset of (30, 40) give a part of 0.5 and an axis of (0.3,
    // 0.4). A locked axis is set to zero and the other is not stretched to make up for it.
    _axis = Vec2(lockXAxis ? 0.0f : std::cos(angle) * part, lockYAxis ? 0.0f : std::sin(angle) * part);
}

// --- home, reset and the uncalled operations ---

void TouchStickView::ResetJoystickPosition() {
    if (!_isInit)
        return;
    _axis = Vec2();
    KillTween(_positionTween);
    _positionTween = TweenTransformExtensions::ToLocalPosition(GetTransform(), _stickOffset, kHomeTime);
    _positionTween->SetEase(KelEase::OutCubic);
    _isTouched = false;
}

// Lets go silently: unlike Release, it raises no event, runs no callback and starts no alpha fade.
void TouchStickView::Reset() {
    if (!_isInit)
        return;
    _isTouched = false;
    _currentTouchID = kNoTouch;
    ResetJoystickPosition();
}

void TouchStickView::SetEnable(bool aEnabled) {
    _isEnabled = aEnabled;
    if (!aEnabled)
        Reset();
}

// Fades the two sprites through their own tweens. It leaves _isVisible and the whole element's
// alpha alone, which belong to Show and Hide.
void TouchStickView::SetVisible(bool aVisible) {
    const float to = aVisible ? maxAlpha : 0.0f;
    if (Platform::SpriteWidget* knob = sprStick.Get()) {
        KillTween(_stickAlphaTween);
        _stickAlphaTween = UIWidgetExtension::ToAlpha(*knob, to, 0.1f);
    }
    if (Platform::SpriteWidget* ring = sprBackground.Get()) {
        KillTween(_backgroundAlphaTween);
        _backgroundAlphaTween = UIWidgetExtension::ToAlpha(*ring, to, 0.1f);
    }
}

void TouchStickView::Show() {
    if (_isVisible)
        return;
    _isVisible = true;
    ResetJoystickPosition();
    KillTween(_alphaTween);
    _alphaTween = UIElementExtension::ToAlpha(*this, 1.0f, 0.1f);
    _alphaTween->SetEase(KelEase::OutCubic);
    // The move home starts right away and the fade waits, so the stick is mostly back in place
    // before it appears.
    _alphaTween->delay = 0.2f;
}

void TouchStickView::Hide() {
    if (!_isVisible)
        return;
    // Cleared before Release so that Out, called from there, returns at once and starts no fade of
    // its own.
    _isVisible = false;
    Release();
    KillTween(_alphaTween);
    _alphaTween = UIElementExtension::ToAlpha(*this, 0.0f, 0.1f);
    _alphaTween->SetEase(KelEase::InCubic);
}

// Over brightens the held stick to 0.75 and Out dims it to 0.1. Both share _alphaTween with Show
// and Hide, so the latest call decides the alpha.
void TouchStickView::Over() {
    if (!_isVisible || !_isEnabled)
        return;
    KillTween(_alphaTween);
    _alphaTween = UIElementExtension::ToAlpha(*this, 0.75f, 0.25f);
    _alphaTween->SetEase(KelEase::OutCubic);
}

void TouchStickView::Out() {
    if (!_isVisible || !_isEnabled)
        return;
    KillTween(_alphaTween);
    _alphaTween = UIElementExtension::ToAlpha(*this, 0.1f, 0.5f);
    _alphaTween->SetEase(KelEase::InCubic);
}

// --- frames ---

void TouchStickView::OnStart() {
    // The pointer is kept rather than the value, so Press reads the current magnet setting each
    // time. Until it is set, Press treats the stick as fixed.
    _settingsBox = &SettingsBoxLoader::Shared();
    _scaledRadius = radius * _scale;
}

void TouchStickView::Init() {
    // Set first, because Reset and ResetJoystickPosition below return early without it.
    _isInit = true;
    if (ResizeScreenHandler* handler = resizeScreenHandler.Get()) {
        Platform::Ref<TouchStickView> self(this);
        _resizeId = handler->OnResizeEvent([self](Vec2, float) {
            TouchStickView* stick = self.Get();
            // A resize sends a free stick home again, but does not pull a held one away from its
            // finger.
            if (stick != nullptr && !stick->_isTouched)
                stick->ResetJoystickPosition();
        });
    }
    if (Platform::SpriteWidget* knob = sprStick.Get()) {
        knob->SetAlpha(maxAlpha);
        // Stays null when there is no knob sprite. Drag and UpdateKnob test for that, and the axis
        // still works without a picture.
        _stickTransform = &knob->GetTransform();
    }
    if (Platform::SpriteWidget* ring = sprBackground.Get())
        ring->SetAlpha(maxAlpha);
    _stickPos = _stickOffset;
    Reset();
    ResetJoystickPosition();
}

void TouchStickView::OnFrame() {
    if (!_isInit)
        Init();
    if (_isTouched)
        return;
    UpdateKnob();
}

// The released knob springs back: a linear step of the distance toward 0 along its direction.
void TouchStickView::UpdateKnob() {
    // At 60 frames a second the factor is 1 - 4/60, about 0.933, so a distance of 100 becomes 93.3
    // and then 87.1. It shrinks even without a knob sprite.
    _dist *= 1.0f - kSpringRate * Platform::Time::DeltaTime();
    if (_stickTransform == nullptr)
        return;
    const Vec3 knob = _stickTransform->LocalPosition();
    // The direction is read back from the knob's current position, so it returns along the line on
    // which it was released.
    const float angle = std::atan2(knob.y, knob.x);
    _stickPos = Vec3(_dist * std::cos(angle), _dist * std::sin(angle), _stickPos.z);
    _stickTransform->SetLocalPosition(_stickPos);
}

void TouchStickView::OnDestroyed() {
    // The handler may already be gone, and an id of 0 means that nothing was registered.
    if (ResizeScreenHandler* handler = resizeScreenHandler.Get(); handler != nullptr && _resizeId != 0)
        handler->EventResized.Remove(_resizeId);
    _resizeId = 0;
    KillTween(_alphaTween);
    KillTween(_stickAlphaTween);
    KillTween(_backgroundAlphaTween);
    KillTween(_positionTween);
}

void TouchStickView::Describe(Platform::TypeBuilder<TouchStickView>& aType) {
    aType.Base<UIElement>();
    aType.Field("container", &TouchStickView::container).Serialized();
    aType.Field("sprStick", &TouchStickView::sprStick).Serialized();
    aType.Field("sprBackground", &TouchStickView::sprBackground).Serialized();
    aType.Field("maxAlpha", &TouchStickView::maxAlpha).Serialized();
    aType.Field("radius", &TouchStickView::radius).Serialized();
    aType.Field("maxDistance", &TouchStickView::maxDistance).Serialized();
    aType.Field("lockXAxis", &TouchStickView::lockXAxis).Serialized();
    aType.Field("lockYAxis", &TouchStickView::lockYAxis).Serialized();
    aType.Field("enableFireSupport", &TouchStickView::enableFireSupport).Serialized();
    aType.Field("cooldown", &TouchStickView::cooldown).Serialized();
    aType.Field("enableJumpSupport", &TouchStickView::enableJumpSupport).Serialized();
    aType.Field("angleRange", &TouchStickView::angleRange).Serialized();
    aType.Field("distThreshold", &TouchStickView::distThreshold).Serialized();
    // The handler is injected rather than serialized. Dragging and magnetic presses read its size,
    // so it has to be set before the stick is touched.
    aType.Field("ResizeScreenHandler", &TouchStickView::resizeScreenHandler).Inject();
}

PLATFORM_REGISTER_TYPE(TouchStickView)

} // namespace Vexmire
