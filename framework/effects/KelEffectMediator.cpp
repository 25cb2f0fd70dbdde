/*
 * Ties one pooled effect at a time to an owner transform. Play takes an effect, subscribes to its
 * completion and return events, applies the entry's overrides and starts it; Process then keeps it
 * on the owner as the entry asks, and Stop, a completion or a return to the pool ends the hold.
 * Release is the shared way out and removes both subscriptions, because their handlers capture
 * this mediator. _isPlaying marks the hold, and _isCollided, once set, blocks further contact
 * plays until Reset.
 */
#include "framework/effects/KelEffectMediator.h"

#include <utility>

#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelRandom.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Transform.h"

namespace Kelmont {

// The entry's offset and angle are not applied here; the spawner sets them after construction and
// on each reuse.
KelEffectMediator::KelEffectMediator(std::string aName, Platform::Transform& aOwnerTransform, const KelEffectSettings& aSettings)
    : _settings(aSettings), _transform(&aOwnerTransform), _name(std::move(aName)) {}

KelEffectMediator::~KelEffectMediator() { Release(); }

// Lets go of a held effect without completing it, and lets an impact-once entry play again. Offset
// and angle stay.
void KelEffectMediator::Reset() {
    _isPlaying = false;
    _isCollided = false;
    Release();
}

float KelEffectMediator::OwnerAngle() const {
    const Platform::Transform* owner = _transform.Get();
    return owner != nullptr ? owner->EulerAngles().z : 0.0f;
}

void KelEffectMediator::Play() {
    Platform::Transform* owner = _transform.Get();
    const std::string templateName = _settings.TemplateName();
    _isPlaying = true;
    // A second Play while an effect is still held only lets go of the old one; Release does not
    // complete it.
    Release();
    KelEffect* effect = nullptr;
    if (owner != nullptr && !templateName.empty()) {
        const Platform::Vec3 at = owner->Position();
        effect = KelEffectEngine::GetEffect(templateName, Platform::Vec3(at.x + _positionOffset.x, at.y + _positionOffset.y, at.z), 0.0f);
    }
    if (effect == nullptr) {
        _isPlaying = false; // no template or no pooled copy (the pool module warned): stay idle
        return;
    }
    _effect = effect;
    _completeId = effect->EventComplete.Add([this](KelEffect*) { Stop(); });
    // An effect returned behind the mediator's back (a level's clean-up) is no longer its own.
    _returnedId = effect->EventPlacedToPool.Add([this] {
        Release();
        _isPlaying = false;
    });
    effect->SetAngle(_angle + (_settings.isInheritAngle ? OwnerAngle() : 0.0f));
    if (_settings.customDelay)
        effect->startDelay = _settings.delay + KelRandom::Range(_settings.rndToDelay);
    if (_settings.customLifeTime) {
        effect->isLooping = false;
        effect->lifeTime = _settings.lifeTime + KelRandom::Range(_settings.rndToLifeTime);
    }
    // Delay, life and angle are set before Reset and Play, so the run starts from this entry's
    // values.
    effect->Reset();
    effect->Play();
}

void KelEffectMediator::Stop() {
    if (!_isPlaying)
        return;
    // The flag is cleared and the handlers are removed before Complete, so a completion event
    // raised by it can't lead back into this mediator.
    _isPlaying = false;
    KelEffect* effect = _effect.Get();
    Release();
    if (effect != nullptr)
        effect->Complete();
}

void KelEffectMediator::Release() {
    if (KelEffect* effect = _effect.Get()) {
        effect->EventComplete.Remove(_completeId);
        effect->EventPlacedToPool.Remove(_returnedId);
    }
    _completeId = 0;
    _returnedId = 0;
    _effect.Reset();
}

void KelEffectMediator::PlaceOnOwner(const Platform::Vec2& aOffset) {
    KelEffect* effect = _isPlaying ? _effect.Get() : nullptr;
    const Platform::Transform* owner = _transform.Get();
    if (effect == nullptr || owner == nullptr)
        return;
    const Platform::Vec3 at = owner->Position();
    effect->SetPosition(Platform::Vec3(at.x + aOffset.x, at.y + aOffset.y, 0.0f));
}

void KelEffectMediator::Process(float /*aDeltaTime*/) {
    KelEffect* effect = _isPlaying ? _effect.Get() : nullptr;
    const Platform::Transform* owner = _transform.Get();
    if (effect == nullptr || owner == nullptr)
        return;
    const float ownerAngle = owner->EulerAngles().z;
    if (_settings.isUpdatePosition) {
        _offset = _positionOffset;
        // The limit is on the squared length, so 1e-10 means that offsets shorter than 1e-5 units
        // are not rotated.
        if (_offset.SqrLength() >= 1e-10f)
            _offset = KelAngle::RotateAroundDeg(_offset, _zeroPivot, ownerAngle);
        PlaceOnOwner(_offset);
    }
    if (_settings.isInheritAngle)
        effect->SetAngle(ownerAngle + _angle);
}

void KelEffectMediator::HandleContact(const Platform::Collision2D& aCollision) {
    const Platform::Collider2D* other = aCollision.Collider;
    // A collider stands on its object's layer.
    const bool onMask = other != nullptr && _settings.impactLayerMask.Contains(other->Layer());
    // With isImpactOnce and isDisableOnInpact both set, the first matching contact plays the
    // effect and sets _isCollided; a second one fails this test and falls through to Stop.
    if (!_isCollided && _settings.kind == KelEffectKind::Physic && onMask) {
        const Platform::Transform* owner = _transform.Get();
        const Platform::Vec3 at = owner != nullptr ? owner->Position() : Platform::Vec3();
        _position = Platform::Vec2(at.x, at.y);
        if (aCollision.ContactCount > 0)
            _contacts[0] = aCollision.Contacts[0];
        if (_settings.isPlaceToImpactPosition && aCollision.ContactCount > 0)
            _position = _contacts[0].Point;
        if (_settings.isUseImpactAngle && aCollision.ContactCount > 0)
            _angle = KelAngle::BetweenDeg(_contacts[0].Normal);
        else if (_settings.isInheritAngle)
            _angle = OwnerAngle(); // Play adds the owner's angle once more
        _isCollided = _settings.isImpactOnce;
        Play();
        return;
    }
    if (_settings.isDisableOnInpact)
        Stop();
}

void KelEffectMediator::SetOffset(const Platform::Vec2& aOffset) {
    _positionOffset = aOffset;
    // Uses the offset unrotated; with isUpdatePosition the next Process turns it by the owner's
    // angle.
    PlaceOnOwner(aOffset);
}

void KelEffectMediator::SetAngle(float aDegrees) {
    _angle = aDegrees;
    if (!_isPlaying)
        return;
    if (KelEffect* effect = _effect.Get())
        effect->SetAngle(aDegrees);
}

} // namespace Kelmont
