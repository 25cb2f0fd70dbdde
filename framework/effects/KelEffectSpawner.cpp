/*
 * Turns a table of named entries into playing effects on one object. Play requests, auto-play at
 * start and contacts all end in a KelEffectMediator, which GetMediator finds idle or makes;
 * mediators stay in _mediators until the spawner is destroyed, so a name gains another one only
 * when all of its own are busy. On a pooled object the take and return events drive StartLogic and
 * StopAll, otherwise OnWake starts the logic itself. _isActive gates OnFrame and
 * OnCollisionEnter2D; StartLogic and a Play request set it, StopAll clears it.
 */
#include "framework/effects/KelEffectSpawner.h"

#include "framework/log/K.h"
#include "framework/pools/KelPoolable.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelEffectSpawner)

namespace Kelmont {
namespace {
constexpr const char* kSender = "KelEffectSpawner";
} // namespace

// The quoted names are what the fields are registered under and need not match the member:
// effectTemplate goes by "template".
void KelEffectSettings::Describe(Platform::TypeBuilder<KelEffectSettings>& aType) {
    aType.Field("name", &KelEffectSettings::name).Serialized();
    aType.Field("template", &KelEffectSettings::effectTemplate).Serialized();
    aType.Field("kind", &KelEffectSettings::kind).Serialized();
    aType.Field("isAutoPlay", &KelEffectSettings::isAutoPlay).Serialized();
    aType.Field("isUpdatePosition", &KelEffectSettings::isUpdatePosition).Serialized();
    aType.Field("isInheritAngle", &KelEffectSettings::isInheritAngle).Serialized();
    aType.Field("isDisableOnInpact", &KelEffectSettings::isDisableOnInpact).Serialized();
    aType.Field("isPlaceToImpactPosition", &KelEffectSettings::isPlaceToImpactPosition).Serialized();
    aType.Field("isUseImpactAngle", &KelEffectSettings::isUseImpactAngle).Serialized();
    aType.Field("isImpactOnce", &KelEffectSettings::isImpactOnce).Serialized();
    aType.Field("impactLayerMask", &KelEffectSettings::impactLayerMask).Serialized();
    aType.Field("customDelay", &KelEffectSettings::customDelay).Serialized();
    aType.Field("delay", &KelEffectSettings::delay).Serialized();
    aType.Field("rndToDelay", &KelEffectSettings::rndToDelay).Serialized();
    aType.Field("customLifeTime", &KelEffectSettings::customLifeTime).Serialized();
    aType.Field("lifeTime", &KelEffectSettings::lifeTime).Serialized();
    aType.Field("rndToLifeTime", &KelEffectSettings::rndToLifeTime).Serialized();
    aType.Field("angle", &KelEffectSettings::angle).Serialized();
    aType.Field("offset", &KelEffectSettings::offset).Serialized();
    aType.Field("dotColor", &KelEffectSettings::dotColor).Serialized();
    aType.Field("isOpened", &KelEffectSettings::isOpened).Serialized();
}

void KelEffectSpawner::Describe(Platform::TypeBuilder<KelEffectSpawner>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("effects", &KelEffectSpawner::effects).Serialized();
}

void KelEffectSpawner::OnWake() {
    _isActive = false;
    _transform = &GetTransform();
    _poolObject = GetSceneObject().GetComponent<KelPoolable>();
    // A pooled object that is still in its pool starts nothing at wake; the take event does it
    // later.
    if (KelPoolable* pooled = _poolObject.Get()) {
        _takenId = pooled->EventExtractedFromPool.Add([this] { StartLogic(); });
        _returnedId = pooled->EventPlacedToPool.Add([this] { StopAll(); });
        // A copy that wakes only when first taken missed that take's event.
        if (pooled->Pool() != nullptr && !pooled->IsInPool())
            StartLogic();
        return;
    }
    StartLogic();
}

void KelEffectSpawner::OnDestroyed() {
    if (KelPoolable* pooled = _poolObject.Get()) {
        // Both handlers capture this spawner, so they are removed before it goes.
        pooled->EventExtractedFromPool.Remove(_takenId);
        pooled->EventPlacedToPool.Remove(_returnedId);
    }
    // Looping effects would outlive an owner that is gone: they complete with it.
    StopAll();
    // Destroying a mediator only lets go of its effect, so StopAll has to complete the playing
    // ones first.
    _mediators.clear();
}

void KelEffectSpawner::StartLogic() {
    _isActive = true;
    for (const Settings& entry : effects) {
        if (entry.kind == EKind::Physic) {
            // A Physic mediator is made ahead of time, because a contact is only offered to
            // mediators that already exist. Reset also re-arms an impact-once entry.
            if (KelEffectMediator* mediator = GetMediator(entry.name))
                mediator->Reset();
        } else if (entry.isAutoPlay) {
            if (KelEffectMediator* mediator = GetMediator(entry.name)) {
                mediator->Reset();
                mediator->Play();
            }
        }
    }
}

void KelEffectSpawner::AutoPlay() { StartLogic(); }

KelEffectMediator* KelEffectSpawner::GetMediator(std::string_view aEffectName) {
    const Settings* entry = nullptr;
    for (const Settings& candidate : effects) {
        if (candidate.name == aEffectName) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) {
        K::Assert(true, "Can't find the `" + std::string(aEffectName) + "` effect for `" + GetName() + "` object!", kSender, this);
        return nullptr;
    }
    // Three Plays of one name while all of them still run make three mediators; once one of these
    // ends, a fourth Play reuses it. Only offset and angle are refreshed from the table here, the
    // other settings stay as copied when the mediator was made.
    for (const std::unique_ptr<KelEffectMediator>& mediator : _mediators) {
        if (!mediator->IsPlaying() && mediator->Name() == aEffectName) {
            mediator->SetOffset(entry->offset);
            mediator->SetAngle(entry->angle);
            return mediator.get();
        }
    }
    Platform::Transform* owner = _transform.Get();
    if (owner == nullptr)
        owner = &GetTransform();
    _mediators.push_back(std::make_unique<KelEffectMediator>(entry->name, *owner, *entry));
    // Growing the vector moves the unique_ptrs, not the mediators, so pointers handed out earlier
    // stay valid.
    KelEffectMediator* made = _mediators.back().get();
    made->SetOffset(entry->offset);
    made->SetAngle(entry->angle);
    return made;
}

// A null aOffset or aAngle means the entry's own value. The mediator is returned even when its
// Play found no effect, so a caller that needs to know checks IsPlaying.
KelEffectMediator* KelEffectSpawner::PlayWith(std::string_view aEffectName, const Platform::Vec2* aOffset, const float* aAngle) {
    // Without a given offset the event carries a default Vec2, not the entry's offset.
    const Platform::Vec2 requested = aOffset != nullptr ? *aOffset : Platform::Vec2();
    EventEffectPlayed.Invoke(std::string(aEffectName), Platform::Vec3(requested.x, requested.y, 0.0f));
    // A request by name wakes a spawner that StopAll had made inactive, so its effects are
    // followed again.
    _isActive = true;
    KelEffectMediator* mediator = GetMediator(aEffectName);
    if (mediator == nullptr)
        return nullptr;
    // The overrides come after GetMediator, which has just written the entry's own values into the
    // mediator; Reset below leaves both alone.
    if (aOffset != nullptr)
        mediator->SetOffset(*aOffset);
    if (aAngle != nullptr)
        mediator->SetAngle(*aAngle);
    mediator->Reset();
    mediator->Play();
    return mediator;
}

KelEffectMediator* KelEffectSpawner::Play(std::string_view aEffectName) { return PlayWith(aEffectName, nullptr, nullptr); }

KelEffectMediator* KelEffectSpawner::Play(std::string_view aEffectName, const Platform::Vec2& aPositionOffset) {
    return PlayWith(aEffectName, &aPositionOffset, nullptr);
}

KelEffectMediator* KelEffectSpawner::Play(std::string_view aEffectName, const Platform::Vec2& aPositionOffset, float aAngleDeg) {
    return PlayWith(aEffectName, &aPositionOffset, &aAngleDeg);
}

void KelEffectSpawner::Stop(std::string_view aEffectName) {
    for (const std::unique_ptr<KelEffectMediator>& mediator : _mediators) {
        if (mediator->IsPlaying() && mediator->Name() == aEffectName)
            mediator->Stop();
    }
}

void KelEffectSpawner::StopAll() {
    _isActive = false;
    // Idle mediators ignore Stop, and all of them stay in the list for the next start.
    for (const std::unique_ptr<KelEffectMediator>& mediator : _mediators)
        mediator->Stop();
}

bool KelEffectSpawner::HasEffect(std::string_view aEffectName) const {
    for (const Settings& entry : effects) {
        if (entry.name == aEffectName)
            return true;
    }
    return false;
}

std::vector<std::string> KelEffectSpawner::GetEffectNames() const {
    std::vector<std::string> names;
    names.reserve(effects.size());
    for (const Settings& entry : effects)
        names.push_back(entry.name);
    return names;
}

void KelEffectSpawner::SetOffset(std::string_view aEffectName, const Platform::Vec2& aNewOffset) {
    for (Settings& entry : effects) {
        if (entry.name == aEffectName)
            entry.offset = aNewOffset;
    }
}

void KelEffectSpawner::OnFrame() {
    if (!_isActive)
        return;
    const float dt = Platform::Time::DeltaTime();
    // By index: a mediator's effect may complete inside Process, never adding mediators.
    for (size_t i = 0; i < _mediators.size(); ++i)
        _mediators[i]->Process(dt);
}

void KelEffectSpawner::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    if (!_isActive)
        return;
    // The contact goes to idle and playing mediators alike: a Physic one may start, and a playing
    // one of either kind may be stopped by isDisableOnInpact.
    for (size_t i = 0; i < _mediators.size(); ++i)
        _mediators[i]->HandleContact(aCollision);
}

} // namespace Kelmont
