#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEntity.h"
#include "framework/effects/IParticle.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Kelmont {

class KelPoolable;

/// A pooled particle: the entity of a particle template (beside its `KelPoolable` and a sprite
/// renderer or sorting group that takes its draw order; a 2D body, trail or `KelActor` where a
/// preset section needs one). It has no behaviour of its own: one instance of each of the
/// fifteen component types, made once at wake and reset at each activation, does the work.
class KelParticle : public KelEntity, public IParticle, public Platform::ContactHandler2D {
public:
    void Activate(KelEffect* aEffect, KelEmitter& aEmitter) override;
    /// One frame: every present and active component in order, then the age grows by aDeltaTime.
    void Process(float aDeltaTime, float aTimeScale);
    void Kill() override;

    [[nodiscard]] int EffectID() const override { return _effectId; }
    void SetEffectID(int aId) override { _effectId = aId; }
    [[nodiscard]] float BirthTime() const override { return _birthTime; }
    void SetBirthTime(float aTime) override { _birthTime = aTime; }
    [[nodiscard]] std::string SortingLayer() const override;
    void SetSortingLayer(const std::string& aLayer) override;
    [[nodiscard]] int SortingOrder() const override;
    void SetSortingOrder(int aOrder) override;
    [[nodiscard]] Platform::SceneObject& SceneObject() const override { return GetSceneObject(); }
    [[nodiscard]] KelEffect* Effect() const override { return _effect.Get(); }
    [[nodiscard]] float LifeTime() const override { return _lifeTime; }
    void SetLifeTime(float aSeconds) override { _lifeTime = aSeconds; }
    [[nodiscard]] float CurrentLifeTime() const override { return _currentLifeTime; }
    void SetCurrentLifeTime(float aSeconds) override { _currentLifeTime = aSeconds; }
    [[nodiscard]] bool IsActive() const override { return _isActive; }
    void SetIsActive(bool aActive) override { _isActive = aActive; }
    [[nodiscard]] bool IsHasCollision() const override { return _isHasCollision; }
    void SetIsHasCollision(bool aHasCollision) override { _isHasCollision = aHasCollision; }

    /// The components in the engine's order (made at wake; empty before).
    [[nodiscard]] const std::vector<std::unique_ptr<IComponent>>& Components() const { return _components; }

    void OnWake() override;
    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    static void Describe(Platform::TypeBuilder<KelParticle>& aType);

private:
    /// Runs aVisit on the draw-order target: the sorting group, else the sprite renderer, else nothing.
    template <class TVisit>
    void VisitSortTarget(TVisit&& aVisit) const {
        if (_hasSortingGroup) {
            if (Platform::SortingGroup* group = _sortingGroup.Get())
                aVisit(*group);
        } else if (_hasSpriteRenderer) {
            if (Platform::SpriteRenderer* sprite = _spriteRenderer.Get())
                aVisit(*sprite);
        }
    }

    Platform::Ref<KelPoolable> _poolObject;
    std::vector<std::unique_ptr<IComponent>> _components;
    Platform::Ref<Platform::SortingGroup> _sortingGroup;
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    bool _hasSortingGroup = false;
    bool _hasSpriteRenderer = false;
    int _componentsCount = 0;
    int _effectId = 0;
    float _birthTime = 0.0f;
    Platform::Ref<KelEffect> _effect;
    float _lifeTime = 0.0f;
    float _currentLifeTime = 0.0f;
    bool _isActive = false;
    bool _isHasCollision = false;
};

} // namespace Kelmont
