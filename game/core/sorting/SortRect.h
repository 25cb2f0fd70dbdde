#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class MeshRenderer;
class SortingGroup;
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

/// The rectangle a child of a `LayerSorter` is sorted by, and the renderer its sorting layer and
/// order go to: the object's sorting group when it has one, else its sprite renderer, else its
/// mesh renderer. The applied values are stored here too, so an object without any of the three
/// still keeps them, and a value equal to the stored one is never written again.
class SortRect : public Platform::SceneComponent {
public:
    Platform::Vec2 size{1.0f, 1.0f};   // rectangle size, world units, >= 0
    Platform::Vec2 offset;             // rectangle centre relative to the object's position, world units
    std::string layerName = "Default"; // sorting layer last applied
    int sortingOrder = 0;              // sorting order last applied

    /// Recomputes the relative edges from `size` and `offset`.
    void UpdateRect();
    /// Once: fetches the transform and the three optional components and pushes the stored order
    /// into the first one present (the layer name is not pushed).
    void Initialize();
    void ApplyChanges() { Initialize(); }

    // World edges: the object's world position plus the relative edges.
    [[nodiscard]] float Left();
    [[nodiscard]] float Right();
    [[nodiscard]] float Top();
    [[nodiscard]] float Bottom();

    [[nodiscard]] const std::string& SortingLayerName() const { return layerName; }
    /// Nothing when aName equals the stored name; otherwise it goes to the renderer and is stored.
    SortRect& SetSortingLayerName(const std::string& aName);
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    /// Nothing when aOrder equals the stored order; otherwise it goes to the renderer and is stored.
    SortRect& SetSortingOrder(int aOrder);

    void OnWake() override { Initialize(); }

    static void Describe(Platform::TypeBuilder<SortRect>& aType);

private:
    [[nodiscard]] Platform::Vec2 WorldPosition();

    float _left = 0.0f;
    float _top = 0.0f;
    float _right = 0.0f;
    float _bottom = 0.0f;
    Platform::Ref<Platform::SortingGroup> _sortingGroup;
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    Platform::Ref<Platform::MeshRenderer> _meshRenderer;
    Platform::Transform* _transform = nullptr; // this object's own transform, which lives as long as this component
    bool _isInit = false;
};

} // namespace Vexmire
