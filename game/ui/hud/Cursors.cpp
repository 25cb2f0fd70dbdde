/*
 * Implements the cursor looks: a shared base for choice and position, and a tilt, a fill and a
 * kick on top of it. Show() only marks a look as chosen; the next SetPosition() switches its
 * object on. The animated looks follow one pattern: a press or a start sets _isAnimate, Execute()
 * advances _time while it is set, and a helper writes the result to the widgets or transforms.
 * Reset() stops the animation and puts the look back to its start.
 */
#include "game/ui/hud/Cursors.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Quat.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Platform::Vec3;

namespace {
// A duration that can time an animation: a positive, finite number of seconds; anything else ends
// the animation at once.
float Playable(float aDuration) { return std::isfinite(aDuration) && aDuration > 0.0f ? aDuration : 0.0f; }
} // namespace

// --- CursorBase ------------------------------------------------------------------------------

void CursorBase::SetUp() {
    if (_isInit)
        return;
    _isInit = true;
    Platform::Transform* own = pivot.Get();
    // Falling back to the own transform means the pointer is set after SetUp(), so the position
    // methods use it unchecked. It is cached once, so a later change of `pivot` is not noticed.
    _pivotTransform = own != nullptr ? own : &GetTransform();
}

Vec3 CursorBase::Position() {
    SetUp();
    return _pivotTransform->LocalPosition();
}

void CursorBase::SetPosition(const Vec3& aPosition) {
    SetUp();
    // _isVisible means chosen and _isActive means the object has come on since. Switching on here,
    // together with the new position, keeps the look from appearing at its old place. A look that
    // is not chosen moves without coming on.
    if (_isVisible && !_isActive) {
        SetActive(true);
        _isActive = true;
    }
    _pivotTransform->SetLocalPosition(aPosition);
}

void CursorBase::Show() {
    if (_isVisible)
        return;
    _isVisible = true;
    // IsActive() reports _isVisible, so CursorSetView already finds this look and sends it the
    // position that brings its object on.
    _isActive = false;
}

void CursorBase::Hide() {
    if (!_isVisible)
        return;
    _isVisible = false;
    _isActive = false;
    SetActive(false);
}

void CursorBase::Describe(Platform::TypeBuilder<CursorBase>& aType) {
    aType.Base<UIElement>();
    aType.Field("pivot", &CursorBase::pivot).Serialized();
    aType.Field("id", &CursorBase::id).Serialized();
}

// --- HandCursor ------------------------------------------------------------------------------

void HandCursor::Down(bool aValue) {
    _isDown = aValue;
    // A release needs the animation running too, to bring _time back to 0.
    _isAnimate = true;
}

void HandCursor::Execute(float aDeltaTime) {
    if (!_isAnimate)
        return;
    const float step = speed * aDeltaTime;
    // At speed 3 and frames of 0.1 s each step is 0.3: a press gives 0.3, 0.6, 0.9, then 1, where
    // it holds. A release gives 0.7, 0.4, 0.1, then 0, and stops. A release midway turns back from
    // the time reached.
    if (_isDown) {
        _time = std::min(_time + step, 1.0f);
    } else {
        _time -= step;
        if (_time < 0.0f) {
            _time = 0.0f;
            _isAnimate = false;
        }
    }
    // Also runs on the frame that stops, so the tilt at time 0 is written.
    ApplyTilt();
}

void HandCursor::Reset() {
    _isAnimate = false;
    _isDown = false;
    _time = 0.0f;
    ApplyTilt();
}

void HandCursor::ApplyTilt() {
    Platform::Transform* tilt = animTransform.Get();
    if (tilt == nullptr)
        return;
    const float c = curve.Evaluate(_time);
    // The curve value is not clamped here: 0.5 stands halfway, and a value above 1 tilts past
    // `to`.
    tilt->SetLocalRotation(Platform::Quat::Euler(from + (to - from) * c));
}

void HandCursor::Describe(Platform::TypeBuilder<HandCursor>& aType) {
    aType.Base<CursorBase>();
    aType.Field("animTransform", &HandCursor::animTransform).Serialized();
    aType.Field("from", &HandCursor::from).Serialized();
    aType.Field("to", &HandCursor::to).Serialized();
    aType.Field("speed", &HandCursor::speed).Serialized();
    aType.Field("curve", &HandCursor::curve).Serialized();
}

// --- ReloadCursor ----------------------------------------------------------------------------

void ReloadCursor::Start(float aDuration) {
    _time = 0.0f;
    _totalTime = Playable(aDuration);
    // A duration that cannot be played becomes 0, so nothing runs and UpdateFill() writes a full
    // fill at once.
    _isAnimate = _totalTime > 0.0f;
    if (!_isAnimate)
        _time = _totalTime;
    UpdateFill();
}

void ReloadCursor::Execute(float aDeltaTime) {
    if (!_isAnimate)
        return;
    _time += aDeltaTime;
    if (_time >= _totalTime) {
        // Clamped so that the last fill written is exactly 1, however long the frame was.
        _time = _totalTime;
        _isAnimate = false;
    }
    UpdateFill();
}

void ReloadCursor::Reset() {
    _isAnimate = false;
    _time = 0.0f;
    _totalTime = 0.0f;
    // Written directly, because UpdateFill() would show a total time of 0 as full.
    _fill = 0.0f;
    if (Platform::SpriteWidget* fill = sprFill.Get())
        fill->SetFillAmount(0.0f);
}

void ReloadCursor::UpdateFill() {
    // With a total of 2 s, 0.5 s gives a fill of 0.25.
    _fill = _totalTime > 0.0f ? _time / _totalTime : 1.0f;
    if (Platform::SpriteWidget* fill = sprFill.Get())
        fill->SetFillAmount(_fill);
}

void ReloadCursor::Describe(Platform::TypeBuilder<ReloadCursor>& aType) {
    aType.Base<CursorBase>();
    aType.Field("duration", &ReloadCursor::duration).Serialized();
    aType.Field("sprFill", &ReloadCursor::sprFill).Serialized();
}

// --- SimpleAimCursor -------------------------------------------------------------------------

void SimpleAimCursor::Start(float aDuration) {
    _time = 0.0f;
    _totalTime = Playable(aDuration);
    _isAnimate = true;
    if (_totalTime <= 0.0f) {
        // Nothing to time: the kick stands at its end at once.
        Apply(curve.Evaluate(1.0f));
        // Execute() divides by _totalTime, so the animation must not stay on with a total of 0.
        _isAnimate = false;
    }
}

void SimpleAimCursor::Execute(float aDeltaTime) {
    if (!_isAnimate)
        return;
    _time += aDeltaTime;
    // With a duration of 0.1 s, a first frame of 0.06 s reads the curve at 0.6.
    Apply(curve.Evaluate(_time / _totalTime));
    if (_time >= _totalTime)
        _isAnimate = false;
}

void SimpleAimCursor::Reset() {
    _isAnimate = false;
    _time = 0.0f;
    // The rest pose is the curve's value at 0, which is `from` only if the curve starts at 0.
    Apply(curve.Evaluate(0.0f));
}

// Each value is computed from `from` and `to`, not added to the present one, so repeated kicks do
// not pile up. A scale from 1 to 1.2 at aC 0.5 is 1.1. A transform may stand in several lists, to
// move and turn at once.
void SimpleAimCursor::Apply(float aC) {
    for (const AimItem& item : positions) {
        if (Platform::Transform* t = item.transform.Get())
            t->SetLocalPosition(item.from + (item.to - item.from) * aC);
    }
    for (const AimItem& item : rotations) {
        if (Platform::Transform* t = item.transform.Get())
            t->SetLocalRotation(Platform::Quat::Euler(item.from + (item.to - item.from) * aC));
    }
    for (const AimItem& item : scales) {
        if (Platform::Transform* t = item.transform.Get())
            t->SetLocalScale(item.from + (item.to - item.from) * aC);
    }
}

void SimpleAimCursor::AimItem::Describe(Platform::TypeBuilder<AimItem>& aType) {
    aType.Field("transform", &AimItem::transform).Serialized();
    aType.Field("from", &AimItem::from).Serialized();
    aType.Field("to", &AimItem::to).Serialized();
}

// Only the designer fields are described; the running state is left out.
void SimpleAimCursor::Describe(Platform::TypeBuilder<SimpleAimCursor>& aType) {
    aType.Base<CursorBase>();
    aType.Field("positions", &SimpleAimCursor::positions).Serialized();
    aType.Field("rotations", &SimpleAimCursor::rotations).Serialized();
    aType.Field("scales", &SimpleAimCursor::scales).Serialized();
    aType.Field("duration", &SimpleAimCursor::duration).Serialized();
    aType.Field("curve", &SimpleAimCursor::curve).Serialized();
}

PLATFORM_REGISTER_TYPE(CursorBase)
PLATFORM_REGISTER_TYPE(DefaultCursor)
PLATFORM_REGISTER_TYPE(HandCursor)
PLATFORM_REGISTER_TYPE(ReloadCursor)
PLATFORM_REGISTER_TYPE(SimpleAimCursor)

} // namespace Vexmire
