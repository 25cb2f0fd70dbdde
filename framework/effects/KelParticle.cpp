/*
 * Runs one pooled particle from wake to return. OnWake makes its own set of components, Activate
 * gives them the emitter's presets and enters the particle into the engine, Process steps them
 * each frame, and Kill takes the particle out and hands it back to its pool. The components stay
 * for the next activation, so Activate must renew whatever state they carry.
 */
#include "framework/effects/KelParticle.h"

#include "framework/core/KelEngine.h"
#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/effects/KelEmitter.h"
#include "framework/pools/KelPoolable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelParticle)

namespace Kelmont {

void KelParticle::Describe(Platform::TypeBuilder<KelParticle>& aType) { aType.Base<KelEntity>(); }

void KelParticle::OnWake() {
    Platform::SceneObject& object = GetSceneObject();
    _poolObject = object.GetComponent<KelPoolable>();
    _components.clear();
    // The order of AvailableComponents fixes each component's index, which Activate relies on to
    // pair it with the emitter's component.
    for (const KelEffectEngine::ComponentType& type : KelEffectEngine::AvailableComponents()) {
        _components.push_back(type.make());
        _components.back()->Initialize(*this);
    }
    _componentsCount = static_cast<int>(_components.size());
    _sortingGroup = object.GetComponent<Platform::SortingGroup>();
    _hasSortingGroup = !_sortingGroup.IsNone();
    // The sprite renderer is looked up only without a sorting group, because VisitSortTarget
    // prefers the group.
    if (!_hasSortingGroup) {
        _spriteRenderer = object.GetComponent<Platform::SpriteRenderer>();
        _hasSpriteRenderer = !_spriteRenderer.IsNone();
    }
}

void KelParticle::OnCollisionEnter2D(const Platform::Collision2D& /*aCollision*/) { _isHasCollision = true; }

void KelParticle::Activate(KelEffect* aEffect, KelEmitter& aEmitter) {
    _effect = aEffect;
    _currentLifeTime = 0.0f;
    _isActive = true;
    // Component i takes its preset from the emitter's component i, so both lists must follow the
    // same order. The double bound stops at the shorter list.
    for (int i = 0; i < _componentsCount && i < static_cast<int>(aEmitter.components.size()); ++i) {
        const IComponent& source = *aEmitter.components[static_cast<size_t>(i)];
        IComponent& own = *_components[static_cast<size_t>(i)];
        own.SetPreset(source.Preset());
        // Components of absent sections keep their old state and are skipped by Process.
        if (source.IsExists())
            own.Reset(aEmitter);
    }
    // A particle that is still in the engine is not added a second time.
    if (!IsAddedToEngine())
        KelEngine::AddEntity(*this);
}

void KelParticle::Process(float aDeltaTime, float aTimeScale) {
    if (!_isActive)
        return;
    // Not cut short when a component kills the particle: the rest of the pass still runs once.
    for (const auto& component : _components) {
        if (component->IsExists() && component->IsActive())
            component->Update(aDeltaTime, aTimeScale);
    }
    // Added after the components have run, so the first pass after Activate starts at age 0.
    // aTimeScale doesn't affect the age.
    _currentLifeTime += aDeltaTime;
}

// The particle is made inactive and leaves the engine before its object goes back to the pool.
// Without a KelPoolable those first steps are all that happens.
void KelParticle::Kill() {
    _effect = nullptr;
    _isActive = false;
    KelEngine::RemoveEntity(*this);
    if (KelPoolable* poolable = _poolObject.Get())
        poolable->ReturnToPool();
}

// Gives an empty string when there is neither a sorting group nor a sprite renderer; SortingOrder
// gives 0 in that case, and the setters do nothing.
std::string KelParticle::SortingLayer() const {
    std::string layer;
    VisitSortTarget([&](const auto& aTarget) { layer = aTarget.SortingLayerName(); });
    return layer;
}

void KelParticle::SetSortingLayer(const std::string& aLayer) {
    VisitSortTarget([&](auto& aTarget) { aTarget.SetSortingLayerName(aLayer); });
}

int KelParticle::SortingOrder() const {
    int order = 0;
    VisitSortTarget([&](const auto& aTarget) { order = aTarget.SortingOrder(); });
    return order;
}

void KelParticle::SetSortingOrder(int aOrder) {
    VisitSortTarget([&](auto& aTarget) { aTarget.SetSortingOrder(aOrder); });
}

} // namespace Kelmont
