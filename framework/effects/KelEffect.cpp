/*
 * Runs a pooled effect as a small state machine and turns its emitters' batches into live
 * particles. Taking the object from its pool adds its entity to the engine and may call Play;
 * Process then counts down the delay, advances the clock, updates the emitters and hands ready
 * batches to Emit, which activates particles and has Order set their draw order. With auto-return,
 * EventComplete takes the entity out of the engine and the object back to its pool. OnWake must
 * come first, as it builds the emitters and attaches the handlers.
 */
#include "framework/effects/KelEffect.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelParticle.h"
#include "framework/log/K.h"
#include "framework/pools/KelPoolContainer.h"
#include "platform/core/Quat.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelEffect)

namespace Kelmont {
namespace {
constexpr const char* kSender = "KelEffect";
} // namespace

void KelEffect::Describe(Platform::TypeBuilder<KelEffect>& aType) {
    aType.Base<KelPoolable>();
    aType.Field("startDelay", &KelEffect::startDelay).Serialized();
    aType.Field("lifeTime", &KelEffect::lifeTime).Serialized();
    aType.Field("isLooping", &KelEffect::isLooping).Serialized();
    aType.Field("isAutoPlay", &KelEffect::isAutoPlay).Serialized();
    aType.Field("isAutoReturnToPool", &KelEffect::isAutoReturnToPool).Serialized();
    aType.Field("isAutoRepeat", &KelEffect::isAutoRepeat).Serialized();
    aType.Field("emitters", &KelEffect::emitters).Serialized();
}

Platform::Vec3 KelEffect::Position() const { return GetTransform().Position(); }

KelEffect& KelEffect::SetPosition(const Platform::Vec3& aPosition) {
    GetTransform().SetPosition(aPosition);
    return *this;
}

float KelEffect::Angle() const { return GetTransform().EulerAngles().z; }

// Replaces the whole rotation, so a tilt about x or y is lost.
KelEffect& KelEffect::SetAngle(float aDegrees) {
    GetTransform().SetRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees));
    return *this;
}

void KelEffect::OnWake() {
    _isAwake = true;
    _entity = GetSceneObject().GetComponent<KelEntity>();
    if (_entity.IsNone())
        K::Warning("Effect `" + GetName() + "` has no KelEntity; it never joins the engine.", kSender, this);
    _emitters.clear();
    _emitters.reserve(emitters.size());
    for (const std::shared_ptr<KelEmitterPreset>& preset : emitters) {
        K::Assert(preset == nullptr, "KelEmitter `" + GetName() + "` has missed preset.", kSender, this);
        _emitters.push_back(std::make_unique<KelEmitter>(preset));
    }
    if (isAutoReturnToPool)
        EventComplete.Add([this](KelEffect*) { CompleteHandler(); });
    _takenId = EventExtractedFromPool.Add([this] { TakenHandler(); });
    // A template saved inactive wakes only when its copy is first taken, after the take's events
    // were raised: start now, as the taken handler would have.
    if (Pool() != nullptr && !IsInPool())
        TakenHandler();
}

void KelEffect::OnDestroyed() {
    // The handler captured `this`, so it is detached before the base class tears down.
    EventExtractedFromPool.Remove(_takenId);
    _particles.clear();
    KelPoolable::OnDestroyed();
}

void KelEffect::TakenHandler() {
    if (KelEntity* entity = _entity.Get(); entity != nullptr && !entity->IsAddedToEngine())
        KelEngine::AddEntity(*entity);
    if (isAutoPlay)
        Play();
}

// Undoes TakenHandler: the entity leaves the engine before the object goes back to its pool.
void KelEffect::CompleteHandler() {
    if (KelEntity* entity = _entity.Get())
        KelEngine::RemoveEntity(*entity);
    ReturnToPool();
}

// Calling this while Waiting starts the delay afresh. EventPlay is raised at once even when a
// delay follows, and not again when the delay ends.
void KelEffect::Play() {
    if (_state == State::Playing)
        return;
    Reset();
    _state = _startDelay > 0.0f ? State::Waiting : State::Playing;
    EventPlay.Invoke(this);
}

// Rewinds the clock, delay and emitters without raising an event; the registered particles stay in
// their slots.
void KelEffect::Reset() {
    _duration = 0.0f;
    _state = State::Idle;
    _startDelay = startDelay;
    for (const auto& emitter : _emitters)
        emitter->Reset();
}

// Also cancels a pending delay. EventComplete is not raised, so stopping does not trigger the
// auto-return.
void KelEffect::Stop() {
    if (!IsPlaying())
        return;
    _state = State::Idle;
    EventStop.Invoke(this);
}

void KelEffect::Complete() {
    if (_state != State::Playing)
        return;
    // The state changes before the event, so a handler that calls Play is not turned away as
    // already playing.
    _state = State::Completed;
    EventComplete.Invoke(this);
}

void KelEffect::Process(float aDeltaTime, float aTimeScale) {
    switch (_state) {
    case State::Completed:
        if (isAutoRepeat)
            Play();
        break;
    case State::Waiting:
        _startDelay -= aDeltaTime;
        // Time past the delay is dropped. With a delay of 0.05 and ticks of 0.03, the second tick
        // reaches -0.01 and switches to Playing; the third is the first to advance the clock and
        // emitters.
        if (_startDelay <= 0.0f) {
            _startDelay = 0.0f;
            _state = State::Playing;
        }
        break;
    case State::Playing:
        _duration += aDeltaTime;
        for (const auto& emitter : _emitters) {
            if (!emitter->IsActive())
                continue;
            emitter->Update(aDeltaTime, aTimeScale);
            if (emitter->EmissionIsReady())
                Emit(*emitter);
        }
        // The state is tested again because a call in the loop may have stopped or completed the
        // effect, which must not then complete here. A `lifeTime` of 0 completes on the first
        // playing tick, after the emitters have been updated.
        if (!isLooping && _duration >= lifeTime && _state == State::Playing) {
            _state = State::Completed;
            EventComplete.Invoke(this);
        }
        break;
    case State::Idle: break;
    }
}

void KelEffect::Emit(KelEmitter& aEmitter) {
    const size_t count = aEmitter.emissionList.size();
    for (size_t i = 0; i < count; ++i) {
        KelPoolContainer* pool = aEmitter.emissionList[i];
        KelParticle* particle = pool != nullptr ? pool->Get<KelParticle>() : nullptr;
        if (particle == nullptr) {
            // A source without templates, a template whose pool is not loaded, an exhausted pool
            // or a template that is no particle: the entry is skipped.
            if (aEmitter.TakeFirstMissingParticle()) {
                K::Warning(
                    "Effect `" + GetName() + "` got no particle from " +
                        (pool != nullptr ? "pool `" + pool->name + "`" : std::string("its source (no template or pool not loaded)")) +
                        "; those particles are skipped.",
                    kSender, this);
            }
            continue;
        }
        particle->Activate(this, aEmitter);
        particle->SetEffectID(aEmitter.ID);
        // Birth time is the effect's own clock, so particles of one batch share the same value.
        particle->SetBirthTime(_duration);
        if (aEmitter.IsAllowSorting())
            Register(*particle);
    }
    // Emptied so that the next batch does not emit these entries again.
    aEmitter.emissionList.clear();
    Order(aEmitter);
}

void KelEffect::Register(KelParticle& aParticle) {
    for (Platform::Ref<KelParticle>& slot : _particles) {
        // Filling the first empty slot keeps the list from growing while there is room; Order is
        // what empties slots.
        if (slot.IsNone()) {
            slot = &aParticle;
            return;
        }
    }
    _particles.emplace_back(&aParticle);
}

void KelEffect::Order(KelEmitter& aEmitter) {
    if (!aEmitter.IsAllowSorting())
        return;
    const KelEmitterPreset::Image& image = aEmitter.Preset()->image;
    const ESortingMode mode = image.sortingMode;
    // The sorter is a member reused by each call, so entries of the previous ordering have to go
    // first.
    if (mode == ESortingMode::OldestInFront || mode == ESortingMode::YoungestInFront)
        _sorter.Clear();
    for (Platform::Ref<KelParticle>& slot : _particles) {
        KelParticle* particle = slot.Get();
        if (particle == nullptr)
            continue;
        // Comes before the ID test, so inactive particles of other emitters give up their slots as
        // well.
        if (!particle->IsActive()) {
            slot.Reset();
            continue;
        }
        if (particle->EffectID() != aEmitter.ID)
            continue;
        if (mode == ESortingMode::None) {
            particle->SetSortingLayer(image.sortingLayer);
            particle->SetSortingOrder(image.sortingOrder);
        } else if (mode == ESortingMode::OldestInFront || mode == ESortingMode::YoungestInFront) {
            _sorter.Add(particle, particle->BirthTime());
        }
    }
    if (mode != ESortingMode::OldestInFront && mode != ESortingMode::YoungestInFront)
        return;
    // Descending birth times put the youngest first. For births 1, 2 and 3 and a base order of 10,
    // OldestInFront gives 12, 11 and 10, so the oldest gets the highest order.
    _sorter.Sort(mode == ESortingMode::OldestInFront ? KelSorterOrder::DESC : KelSorterOrder::ASC);
    // One emitter takes up as many consecutive orders as it has sorted particles, which can run
    // into the range of another emitter with a nearby base.
    for (int k = 0; k < _sorter.Count(); ++k) {
        KelParticle* particle = _sorter.GetAt(k);
        particle->SetSortingLayer(image.sortingLayer);
        particle->SetSortingOrder(image.sortingOrder + k);
    }
}

} // namespace Kelmont
