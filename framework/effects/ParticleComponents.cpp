/*
 * Gives particles their timing, source, place, look and motion, each part driven by its own preset
 * section. Reset reads the section, rolls the random offsets and applies the starting state;
 * Update carries it on, often by the share of the particle's life already spent. Burst, emission
 * and source decide when, how many and from which pool particles come, while the other parts write
 * to the particle's transform, renderers, actor or 2D body. Order matters: movement and impulse
 * start from the angle that position and rotation leave on the particle.
 */
#include "framework/effects/ParticleComponents.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <utility>

#include "framework/effects/KelActor.h"
#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEmitter.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Quat.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Kelmont {
namespace {

constexpr const char* kSender = "KelParticle";

float U() { return KelRandom::Range(0.0f, 1.0f); }
float R(const Platform::Vec2& aRange) { return KelRandom::Range(aRange); }
int RoundHalfEven(float aValue) { return Platform::Math::RoundToInt(aValue); }

} // namespace

// --- shared -------------------------------------------------------------------------------------

bool KelParticleComponent::HasPart(bool aPresent, const char* aComponent, const char* aPart) const {
    // Passes the caller's test through. On false the caller has to leave its part out, as nothing
    // is created in its place.
    if (aPresent)
        return true;
    // Copies of one template share its name: one warning per template and component.
    static std::set<std::string> reported;
    // Without a particle the warning is filed under `?`.
    const std::string name = _particle != nullptr ? _particle->SceneObject().GetName() : std::string("?");
    // insert tells whether the key is new: the first `Spark/image section` is logged and later
    // ones are silent for the rest of the run.
    if (reported.insert(name + "/" + aComponent).second) {
        K::Warning("Particle template `" + name + "` has no " + aPart + " for its " + aComponent + "; that part of its preset is skipped.",
                   kSender);
    }
    return false;
}

// Elapsed life over full life: 0.5 s into a life of 2 s gives 0.25. With no particle, or a life of
// zero or less, it gives 0 and skips the division. The result is not clamped here.
float KelParticleComponent::LifeFraction() const {
    const float life = _particle != nullptr ? _particle->LifeTime() : 0.0f;
    return life > 0.0f ? _particle->CurrentLifeTime() / life : 0.0f;
}

// Null exactly when no particle is set; the angle helpers below then read 0 or do nothing.
Platform::Transform* KelParticleComponent::ParticleTransform() const {
    return _particle != nullptr ? &_particle->SceneObject().GetTransform() : nullptr;
}

float KelParticleComponent::ParticleAngle() const {
    const Platform::Transform* transform = ParticleTransform();
    return transform != nullptr ? transform->EulerAngles().z : 0.0f;
}

// Replaces the whole rotation, so a tilt about x or y is lost and just the z angle remains.
void KelParticleComponent::SetParticleAngle(float aDegrees) const {
    if (Platform::Transform* transform = ParticleTransform())
        transform->SetRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees));
}

// A particle without an effect counts as unrotated, so inheritRotation then adds nothing.
float KelParticleComponent::EffectAngle() const {
    const KelEffect* effect = _particle != nullptr ? _particle->Effect() : nullptr;
    return effect != nullptr ? effect->Angle() : 0.0f;
}

// --- burst --------------------------------------------------------------------------------------

void BurstComponent::Reset(KelEmitter& /*aEmitter*/) {
    if (_isResetted)
        return; // a started sequence runs to its end across resets
    _isResetted = true;
    _burst = Section();
    _isActive = !_burst.list.empty();
    _currentIndex = 0;
    _count = 0;
    if (_isActive) {
        _delay = _burst.list[0].time;
    } else {
        // An empty list lowers the flag again, so a later reset can read the section anew.
        _isResetted = false;
    }
}

// The wait runs in scaled time and may fall below zero, which also counts as over.
void BurstComponent::Update(float aDeltaTime, float aTimeScale) { _delay -= aDeltaTime * aTimeScale; }

// Fires one entry per call: when the wait is over it rolls the particle number into _count, steps
// to the next entry and returns true. Two entries with a wait of 0 therefore need two calls.
bool BurstComponent::NewParticleIsReady() {
    if (!_isActive || _delay > 0.0f)
        return false;
    const KelEmitterPreset::BurstItem& item = _burst.list[static_cast<size_t>(_currentIndex)];
    _count = KelRandom::Range(item.min, item.max);
    _currentIndex += 1;
    _isActive = _currentIndex < static_cast<int32_t>(_burst.list.size());
    if (_isActive) {
        // Each time is a wait counted from the firing of the entry before, not from the start:
        // times of 1 and 0.5 fire at about 1 s and 1.5 s.
        _delay = _burst.list[static_cast<size_t>(_currentIndex)].time;
    } else {
        // The last entry has fired, so the next Reset may start the sequence again.
        _isResetted = false;
    }
    return true;
}

// --- emission -----------------------------------------------------------------------------------

void EmissionComponent::Reset(KelEmitter& /*aEmitter*/) {
    _isActive = true;
    _emission = Section();
    // The first emission waits for an interval too: 0.5 with a roll of 0.1 makes it come after 0.6
    // s.
    _spawnInterval = _emission.spawnInterval + R(_emission.rndToSpawnInterval);
}

void EmissionComponent::Update(float aDeltaTime, float aTimeScale) { _spawnInterval -= aDeltaTime * aTimeScale; }

// Gives one emission however late the call is: an interval of 0.1 s and a step of 0.35 s yield
// one, not three. If the new interval is zero or less, the next call is ready at once.
bool EmissionComponent::NewParticleIsReady() {
    if (_spawnInterval > 0.0f)
        return false;
    _spawnInterval = _emission.spawnInterval + R(_emission.rndToSpawnInterval); // the overshoot is dropped
    return true;
}

// The random bounds are rounded to whole numbers before the roll and both ends can come up: 5
// particles with bounds -1.2 and 2.4 give 4 to 7.
int EmissionComponent::Count() {
    return _emission.numParticles +
           KelRandom::Range(RoundHalfEven(_emission.rndToNumParticles.x), RoundHalfEven(_emission.rndToNumParticles.y));
}

// --- source -------------------------------------------------------------------------------------

void SourceComponent::Reset(KelEmitter& /*aEmitter*/) {
    _isActive = false;
    // Starts before the list, so that the first pick in order lands on index 0.
    _prevIndex = -1;
}

// Chooses a template in list order or at random and asks for the pool kept under its root object's
// name. Callers must expect null, which comes back when IsExists is false, the list is empty or
// the chosen entry is unset.
KelPoolContainer* SourceComponent::PoolContainer() {
    if (!IsExists())
        return nullptr;
    const auto& templates = Section().templates;
    const int n = static_cast<int>(templates.size());
    if (n == 0)
        return nullptr; // no template to take a particle of
    _prevIndex += 1;
    if (Section().selectRandom)
        _prevIndex = KelRandom::Range(0, n); // the top value folds onto the first
    // Closes the ring in list order and folds the random roll as well: with three templates both 0
    // and 3 pick the first.
    if (_prevIndex >= n)
        _prevIndex = 0;
    const auto& chosen = templates[static_cast<size_t>(_prevIndex)];
    return chosen != nullptr ? KelPool::GetContainer(chosen->Root().GetName()) : nullptr;
}

// --- position -----------------------------------------------------------------------------------

float PositionComponent::Span(float aLower, float aUpper) {
    const float difference = aUpper - aLower;
    // Wraps the difference into 0..360; the test below then turns anything above 180 negative,
    // which gives the shorter way round. From 350 to 10 the difference -340 becomes 20, and from 0
    // to 270 it becomes -90. A full turn of 360 comes out as 0.
    float span = std::clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (span > 180.0f)
        span -= 360.0f;
    return span;
}

void PositionComponent::Reset(KelEmitter& aEmitter) {
    // The particle is placed once, here, so there is nothing left to update.
    _isActive = false;
    Platform::Transform* transform = ParticleTransform();
    if (transform == nullptr)
        return;
    const KelEmitterPreset::Position& section = Section();
    Platform::Vec2 offset = section.position + Platform::Vec2(R(section.rndToPositionX), R(section.rndToPositionY));
    float lower = section.initialAngle + section.lowerAngle;
    float upper = section.initialAngle + section.upperAngle;
    const KelEffect* effect = _particle->Effect();
    const float effectAngle = EffectAngle();
    // The offset turns about the effect's origin and both angle bounds shift by the same amount,
    // so the whole spawn shape rotates as one.
    if (section.inheritRotation) {
        offset = KelAngle::RotateAroundDeg(offset, Platform::Vec2(0.0f, 0.0f), effectAngle);
        lower += effectAngle;
        upper += effectAngle;
    }
    const Platform::Vec3 origin = effect != nullptr ? effect->Position() : Platform::Vec3(0.0f, 0.0f, 0.0f);
    const float distance = section.distance + R(section.rndToDistance);
    float angle = 0.0f;
    // The counter is kept in the emitter because it must carry over from one particle to the next.
    // A countParticles below 1 falls through to the random branch, which keeps the division valid.
    if (section.strongOrder && section.countParticles >= 1) {
        const int n = aEmitter.SpawnCount() + 1;
        aEmitter.SetSpawnCount(n);
        // One particle a cycle has no step between angles: it takes the lower one.
        angle = section.countParticles == 1
                    ? lower
                    : lower + Span(lower, upper) / static_cast<float>(section.countParticles - 1) * static_cast<float>(n);
        // A full cycle has been placed, so the counting starts over.
        if (n >= section.countParticles)
            aEmitter.SetSpawnCount(0);
    } else {
        // The bounds are not wrapped here, so 0 to 360 covers the full circle, which Span would
        // reduce to nothing.
        angle = lower + (upper - lower) * U();
    }
    // Turns the particle to point along its own placing angle. Movement reads the particle's angle
    // in its Reset, so this has to come before it to count.
    if (section.rotate)
        SetParticleAngle(angle);
    const float radians = angle * KelAngle::DegToRad;
    // Depth is written as 0; the effect's own z is not carried over.
    transform->SetPosition({offset.x + origin.x + distance * std::cos(radians), offset.y + origin.y + distance * std::sin(radians), 0.0f});
}

// --- life time ----------------------------------------------------------------------------------

void LifeTimeComponent::Reset(KelEmitter& /*aEmitter*/) {
    float duration = Section().duration + R(Section().rndToDuration);
    // Keeps the life above zero, as LifeFraction divides by it: 0.2 with a roll of -0.3 becomes
    // 0.1. Small positive values such as 0.05 stay as they are.
    if (duration <= 0.0f)
        duration = 0.1f;
    // The particle is told the full length for LifeFraction, while _duration is a separate
    // countdown that ends the life.
    if (_particle != nullptr)
        _particle->SetLifeTime(duration);
    _duration = duration;
    _isActive = true;
}

void LifeTimeComponent::Update(float aDeltaTime, float aTimeScale) {
    _duration -= aDeltaTime * aTimeScale;
    if (_duration > 0.0f)
        return;
    _duration = 0.0f;
    // The component is marked as finished before Kill, so nothing here is touched once the
    // particle has been ended.
    _isActive = false;
    if (_particle != nullptr)
        _particle->Kill();
}

// --- image --------------------------------------------------------------------------------------

namespace {
// Null stands for a missing particle as well as a missing renderer, so callers need to test just
// the result.
Platform::SpriteRenderer* SpriteOf(const IParticle* aParticle, bool aInChildren) {
    if (aParticle == nullptr)
        return nullptr;
    const Platform::SceneObject& object = aParticle->SceneObject();
    return aInChildren ? object.GetComponentInChildren<Platform::SpriteRenderer>(true) : object.GetComponent<Platform::SpriteRenderer>();
}
} // namespace

void ImageComponent::Reset(KelEmitter& /*aEmitter*/) {
    _isActive = false;
    const KelEmitterPreset::Image& section = Section();
    // Looked up at each reset, since the section decides between the particle's own sprite and a
    // child's.
    _sprite = SpriteOf(_particle, section.useChildSprite);
    Platform::SpriteRenderer* sprite = _sprite.Get();
    if (!HasPart(sprite != nullptr, "image section", "sprite renderer"))
        return;
    // Range includes both ends, so 0 and 1 can both come up. Without the random flag the fixed
    // value is written, which also undoes a flip left by an earlier reset.
    sprite->flipX = section.rndFlipX ? KelRandom::Range(0, 1) == 1 : section.flipX;
    sprite->flipY = section.rndFlipY ? KelRandom::Range(0, 1) == 1 : section.flipY;
}

// --- actor --------------------------------------------------------------------------------------

void ActorComponent::Reset(KelEmitter& /*aEmitter*/) {
    _isActive = false;
    if (_particle == nullptr)
        return;
    const KelEmitterPreset::Actor& section = Section();
    const Platform::SceneObject& object = _particle->SceneObject();
    _actor = section.useChildActor ? object.GetComponentInChildren<KelActor>(true) : object.GetComponent<KelActor>();
    KelActor* actor = _actor.Get();
    if (!HasPart(actor != nullptr, "actor section", "KelActor"))
        return;
    // The timing fields are set before the play calls below, so the animation starts with the new
    // values.
    actor->timeScale = section.timeScale + R(section.rndToTimeScale);
    actor->reverse = section.reverse;
    actor->loop = section.loop;
    actor->loopDelay = section.loopDelay + R(section.rndToLoopDelay);
    if (section.playAnimation) {
        if (section.selectRandomFrame) {
            actor->PlayRandomFrame();
        } else {
            actor->GotoAndPlay(section.startFrame);
        }
    } else {
        // Shows a still frame. Random frames are numbered from 1 up to and including the total.
        actor->GotoAndStop(section.selectRandomFrame ? KelRandom::Range(1, actor->TotalFrames()) : section.startFrame);
    }
}

// --- colour -------------------------------------------------------------------------------------

void ColourComponent::Initialize(IParticle& aParticle) {
    KelParticleComponent::Initialize(aParticle);
    // Both renderers are found once here; Reset then picks one by the section's useChildSprite.
    _sprite = SpriteOf(&aParticle, false);
    _childSprite = SpriteOf(&aParticle, true);
}

void ColourComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::Colour& section = Section();
    _delta = 0.0f;
    _isGradientColor = section.gradientColor;
    // A gradient needs updates, while a fixed start colour is written once below.
    _isActive = section.gradientColor;
    _targetSprite = section.useChildSprite ? _childSprite : _sprite;
    Platform::SpriteRenderer* target = _targetSprite.Get();
    if (!HasPart(target != nullptr, "colour section", "sprite renderer")) {
        _isActive = false;
        return;
    }
    target->color = section.gradientColor ? section.gradient.Evaluate(0.0f) : section.startColor;
}

void ColourComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    // The colour follows the particle's age rather than the frame step, so a jump in the current
    // life time moves it on as well.
    _delta = LifeFraction();
    if (Platform::SpriteRenderer* target = _targetSprite.Get())
        target->color = Section().gradient.Evaluate(_delta);
}

// --- scale --------------------------------------------------------------------------------------

void ScaleComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::Scale& section = Section();
    _isActive = section.animateScale;
    _proportional = section.proportional;
    _endScale = section.endScale;
    _startScale = {section.startScale.x + R(section.rndToScaleX), section.startScale.y + R(section.rndToScaleY)};
    const KelEffect* effect = _particle != nullptr ? _particle->Effect() : nullptr;
    // Moves the start scale towards the end scale by the effect's Duration over its lifeTime, held
    // to 0..1 and passed through the curves. With 1 over 4, a straight curve, start 2 and end 0,
    // the particle starts at 1.5. A life time of zero is skipped, as it is the divisor.
    if (section.effectLifeTime && effect != nullptr && !KelMath::Equal(effect->lifeTime, 0.0f)) {
        const float k = std::clamp(effect->Duration() / effect->lifeTime, 0.0f, 1.0f);
        _startScale.x = KelMath::Lerp(_startScale.x, _endScale.x, section.scaleCurveX.Evaluate(k));
        _startScale.y = KelMath::Lerp(_startScale.y, _endScale.y, section.scaleCurveY.Evaluate(k));
    }
    Apply(_startScale.x, _startScale.y);
}

void ScaleComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    _delta = LifeFraction();
    // Worked out from the two end values each time, not added up, so the frame rate does not
    // change the result.
    _dx = KelMath::Lerp(_startScale.x, _endScale.x, Section().scaleCurveX.Evaluate(_delta));
    _dy = KelMath::Lerp(_startScale.y, _endScale.y, Section().scaleCurveY.Evaluate(_delta));
    Apply(_dx, _dy);
}

// A proportional scale uses x for both axes and ignores the y value.
void ScaleComponent::Apply(float aX, float aY) const {
    // The first transform on the object or below is always the object's own.
    if (Platform::Transform* transform = ParticleTransform())
        transform->SetLocalScale({aX, _proportional ? aX : aY, 1.0f});
}

// --- rotation -----------------------------------------------------------------------------------

void RotationComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::Rotation& section = Section();
    // Either mode needs updates; if both are set, Update lets the angular speed win.
    _isActive = section.enableRotation || section.animateAngle;
    _startAngle = section.startAngle + R(section.rndToAngle);
    _endAngle = section.endAngle;
    _angularSpeed = section.angularSpeed + R(section.rndToAngularSpeed);
    _enableRotation = section.enableRotation;
    _animateAngle = section.animateAngle;
    _accel = section.accel;
    _drag = section.drag;
    // Both ends shift by the same angle, so the sweep between them keeps its size.
    if (section.inheritRotation) {
        _startAngle += EffectAngle();
        _endAngle += EffectAngle();
    }
    SetParticleAngle(_startAngle);
}

void RotationComponent::Update(float aDeltaTime, float aTimeScale) {
    const float step = aDeltaTime * aTimeScale;
    if (_enableRotation) {
        // Turns by the speed held before this step and changes the speed afterwards. Drag is a
        // factor per update, where 1 keeps the speed: 90 degrees a second, a step of 0.1, no accel
        // and a drag of 0.9 turn the particle by 9 degrees and leave a speed of 81.
        SetParticleAngle(ParticleAngle() + _angularSpeed * step);
        _angularSpeed = _drag * (_angularSpeed + _accel * step);
    } else if (_animateAngle) {
        SetParticleAngle(KelAngle::LerpDeg(_startAngle, _endAngle, Section().curveAngle.Evaluate(LifeFraction())));
    }
}

// --- movement -----------------------------------------------------------------------------------

void MovementComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::Movement& section = Section();
    _isActive = true;
    _startSpeed = section.speed + R(section.rndToSpeed);
    _endSpeed = section.endSpeed;
    _speed = _startSpeed;
    // The heading is the angle the particle has at this moment, so position and rotation have to
    // be reset first.
    _angle = ParticleAngle() * KelAngle::DegToRad;
    _velocity = Platform::Vec2(std::cos(_angle), std::sin(_angle)) * _speed;
}

void MovementComponent::Update(float aDeltaTime, float aTimeScale) {
    Platform::Transform* transform = ParticleTransform();
    if (transform == nullptr)
        return;
    const KelEmitterPreset::Movement& section = Section();
    const float step = aDeltaTime * aTimeScale;
    // With gravity the velocity is carried from frame to frame and the angle may follow it.
    // Without gravity the angle leads: the velocity is rebuilt from it on each update, so a
    // particle that rotates flies in a curve.
    if (section.gravity) {
        // The position below uses the new velocity: (2, 0) with a gravityFactor of (0, -10) and a
        // step of 0.1 moves at (2, -1).
        _velocity = _velocity + section.gravityFactor * step;
        if (section.rotate)
            SetParticleAngle(KelAngle::BetweenDeg(_velocity));
    } else {
        _delta = LifeFraction();
        _angle = ParticleAngle() * KelAngle::DegToRad;
        _velocity = Platform::Vec2(std::cos(_angle), std::sin(_angle)) * _speed; // the speed before this frame's change
        // An animated speed depends on age alone. Otherwise it builds on the last speed: 10 with
        // an accel of 5, a step of 0.1 and a drag of 0.5 becomes 5.25.
        _speed = section.animateSpeed ? KelMath::Lerp(_startSpeed, _endSpeed, section.speedCurve.Evaluate(_delta))
                                      : section.drag * (_speed + section.accel * step);
    }
    const Platform::Vec3 position = transform->Position();
    // Adds to the transform's present place, so moves made elsewhere are kept, and z stays as it
    // is.
    _position = {position.x + _velocity.x * step, position.y + _velocity.y * step, position.z};
    transform->SetPosition(_position);
}

// --- physic settings ----------------------------------------------------------------------------

void PhysicSettingsComponent::Initialize(IParticle& aParticle) {
    KelParticleComponent::Initialize(aParticle);
    _body = aParticle.SceneObject().GetComponent<Platform::Body2DComponent>();
}

void PhysicSettingsComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::PhysicSettings& section = Section();
    // Updates serve just to turn collisions into lost life.
    _isActive = section.lifeTimeLoss;
    Platform::Body2DComponent* component = _body.Get();
    if (!HasPart(component != nullptr, "physic settings", "2D rigid body")) {
        _isActive = false;
        return;
    }
    Platform::Body2D& body = component->Body();
    // Settings with a custom flag are written when it is set. Otherwise the body keeps its present
    // value, even one from an earlier reset.
    if (section.customMass) {
        body.SetAutoMass(section.autoMass);
        if (!section.autoMass)
            body.SetMass(section.mass + R(section.rndToMass));
    }
    if (section.customLinearDrag)
        body.SetLinearDrag(section.linearDrag + R(section.rndToLinearDrag));
    if (section.customAngularDrag)
        body.SetAngularDrag(section.angularDrag + R(section.rndToAngularDrag));
    if (section.customGravityScale)
        body.SetGravityScale(section.gravityScale + R(section.rndToGravityScale));
    // Has no custom flag, so a reset that finds a body overwrites it.
    body.SetFreezeRotation(section.freezeRotation);
}

void PhysicSettingsComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    if (_particle == nullptr || !_particle->IsHasCollision())
        return;
    // Moves the over-life curves on; the countdown that ends the life is not shortened.
    _particle->SetCurrentLifeTime(_particle->CurrentLifeTime() + Section().amountTimeLosing);
    // Lowers the flag so that the same hit does not cost life again at the next update.
    _particle->SetIsHasCollision(false);
}

// --- physic impulse -----------------------------------------------------------------------------

void PhysicImpulseComponent::Initialize(IParticle& aParticle) {
    KelParticleComponent::Initialize(aParticle);
    _body = aParticle.SceneObject().GetComponent<Platform::Body2DComponent>();
    Platform::SpriteRenderer* sprite = SpriteOf(&aParticle, true);
    _hasChild = sprite != nullptr;
    // Keeping the sprite's transform lets Update turn the picture without turning the body.
    _childTransform = sprite != nullptr ? &sprite->GetTransform() : nullptr;
}

void PhysicImpulseComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::PhysicImpulse& section = Section();
    // The push happens once, below; updates are needed just to keep the rotation along the flight.
    _isActive = section.rotate;
    Platform::Body2DComponent* component = _body.Get();
    if (!HasPart(component != nullptr, "physic impulse", "2D rigid body")) {
        _isActive = false;
        return;
    }
    Platform::Body2D& body = component->Body();
    // The body starts from the place the position component gave the particle, at rest.
    const Platform::Vec3 position = ParticleTransform()->Position();
    // Without clearing both speeds, the new impulse would add to whatever motion the body still
    // had.
    body.SetPosition({position.x, position.y}).SetRotation(ParticleAngle()).SetVelocity({0.0f, 0.0f}).SetAngularVelocity(0.0f);
    // Preset forces are given in tenths: 50 makes an impulse of 5.
    const float force = (section.force + R(section.rndToForce)) / 10.0f;
    float angle = section.useParticleAngle ? ParticleAngle() : section.startAngle;
    // The spread is added to the base angle: 90 with bounds of -10 and 10 gives 80 to 100, before
    // the effect's own angle is added.
    angle += section.rndToAngleLower + (section.rndToAngleUpper - section.rndToAngleLower) * U();
    if (section.inheritRotation)
        angle += EffectAngle();
    const float radians = angle * KelAngle::DegToRad;
    const Platform::Vec2 impulse = Platform::Vec2(std::cos(radians), std::sin(radians)) * force;
    // An impulse at a point off the centre of mass also spins the body, while AddForce pushes it
    // without spin.
    if (section.applyToPosition) {
        const Platform::Vec2 point{position.x + section.position.x + R(section.rndToPositionX),
                                   position.y + section.position.y + R(section.rndToPositionY)};
        body.AddForceAtPosition(impulse, point, Platform::ForceMode2D::Impulse);
    } else {
        body.AddForce(impulse, Platform::ForceMode2D::Impulse);
    }
    // Torque is divided by ten too, but it is applied as a force and not as an impulse.
    if (section.addTorque)
        body.AddTorque((section.torqueForce + R(section.rndToTorqueForce)) / 10.0f, Platform::ForceMode2D::Force);
}

void PhysicImpulseComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    Platform::Body2DComponent* component = _body.Get();
    if (component == nullptr)
        return;
    const float direction = KelAngle::BetweenDeg(component->Body().Velocity());
    // With a child to turn, the body's rotation is left to the physics. Otherwise the body itself
    // is turned to its flight direction, which overrides its spin.
    if (Section().rotateChild && _hasChild && _childTransform != nullptr) {
        _childTransform->SetRotation(Platform::Quat::Euler(0.0f, 0.0f, direction));
    } else {
        component->Body().SetRotation(direction);
    }
}

// --- physic explosion ---------------------------------------------------------------------------

float PhysicExplosionComponent::Divisor(float aDistance, const KelEmitterPreset::PhysicExplosion& aExplosion) {
    const float pixels = aDistance * aExplosion.pixelsPerUnit;
    // pixelsPerUnit cancels out, so this compares distance / radius with startDecay. With a radius
    // of 4 and a startDecay of 0.5, targets nearer than 2 units get minDistance, the smallest
    // divisor and so the strongest push.
    if (pixels / (aExplosion.pixelsPerUnit * aExplosion.radius) < aExplosion.startDecay)
        return aExplosion.minDistance;
    // Farther out the divisor grows with the distance in pixels: 3 units at 100 pixels per unit, a
    // radius of 4 and a startDecay of 0.5 give 302. The lower limit means the push is never
    // stronger than in the inner zone.
    return std::max(pixels + aExplosion.radius * aExplosion.startDecay, aExplosion.minDistance);
}

void PhysicExplosionComponent::Reset(KelEmitter& /*aEmitter*/) {
    // Reset just arms the blast. It goes off in Update, so a place given to the particle in
    // between still counts.
    _isActive = true;
    _explosion = Section();
}

void PhysicExplosionComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    // A blast happens once; clearing the flag first makes the early return below end it too.
    _isActive = false;
    Platform::Transform* transform = ParticleTransform();
    if (transform == nullptr)
        return;
    const Platform::Vec3 position = transform->Position();
    const Platform::Vec2 centre{position.x, position.y};
    // The hits land in the _hits buffer, so its size limits how many colliders one blast can
    // reach.
    _hitCount = Platform::Physics2D::OverlapCircle(centre, _explosion.radius, _explosion.mask, std::span<Platform::Collider2D*>(_hits));
    for (int i = 0; i < _hitCount; ++i) {
        const Platform::Collider2DComponent* collider = Platform::Physics2D::ComponentOf(_hits[static_cast<size_t>(i)]);
        if (collider == nullptr)
            continue;
        const Platform::SceneObject& object = collider->GetSceneObject();
        Platform::Body2DComponent* body = object.GetComponent<Platform::Body2DComponent>();
        // The body must sit on the collider's own object; one on a parent is not looked for. Hits
        // are not merged, so an object listed with two colliders is pushed twice.
        if (body == nullptr)
            continue;
        const Platform::Vec3 target3 = object.GetTransform().Position();
        const Platform::Vec2 target{target3.x, target3.y};
        const float angle = KelAngle::BetweenRad(centre, target);
        const float q = Divisor(KelMath::Distance(centre, target), _explosion);
        // Points from the centre towards the target, so a positive force pushes outwards: a force
        // of 300 over a divisor of 150 gives an impulse of length 2.
        const Platform::Vec2 impulse = Platform::Vec2(std::cos(angle), std::sin(angle)) * (_explosion.force / q);
        body->Body().AddForceAtPosition(impulse, target, Platform::ForceMode2D::Impulse);
    }
}

// --- trail --------------------------------------------------------------------------------------

void TrailComponent::Initialize(IParticle& aParticle) {
    KelParticleComponent::Initialize(aParticle);
    _trail = aParticle.SceneObject().GetComponent<Platform::TrailRenderer>();
}

void TrailComponent::Reset(KelEmitter& /*aEmitter*/) {
    const KelEmitterPreset::Trail& section = Section();
    // Active for at least one update even when the time is not animated, because the sorting is
    // taken over there.
    _isActive = true;
    Platform::TrailRenderer* trail = _trail.Get();
    if (!HasPart(trail != nullptr, "trail section", "trail renderer")) {
        _isActive = false;
        return;
    }
    _startTime = section.startTime + R(section.rndToStartTime);
    trail->widthMultiplier = section.startWidth + R(section.rndToStartWidth);
    trail->widthCurve = section.widthCurve;
    trail->colorGradient = section.gradient;
    // Drops the points of an earlier use; otherwise the trail would be drawn from the old place to
    // the new one.
    trail->Clear();
    _needToInit = true;
}

void TrailComponent::Update(float /*aDeltaTime*/, float /*aTimeScale*/) {
    Platform::TrailRenderer* trail = _trail.Get();
    if (trail == nullptr || _particle == nullptr)
        return;
    const KelEmitterPreset::Trail& section = Section();
    if (_needToInit) {
        // The ordering of the same emission has given the particle its sorting by now.
        _needToInit = false;
        trail->SetSortingLayerName(_particle->SortingLayer());
        trail->SetSortingOrder(_particle->SortingOrder());
        // From here on, updates are needed just for an animated time.
        _isActive = section.animateTime;
        if (!section.animateTime)
            return;
    }
    _delta = LifeFraction();
    // Blends by age: a start of 1, an end of 0.2 and a curve value of 0.5 give 0.6.
    trail->time = KelMath::Lerp(_startTime, section.endTime, section.timeCurve.Evaluate(_delta));
}

} // namespace Kelmont
