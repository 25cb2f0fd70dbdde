/*
 * Keeps a rectangle's edges relative to its object and adds the current world position whenever an
 * edge is asked for. The setters and the one-time setup share one target choice: sorting group,
 * then sprite renderer, then mesh renderer. Setup runs on waking or on first need, whichever comes
 * first, so edges and setters work on an object that has not woken yet.
 */
#include "game/core/sorting/SortRect.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

// Size (2, 4) with offset (1, 0) gives left 0, right 2, bottom -2 and top 2. Before the first call
// the edges are all 0, so call this after changing `size` or `offset` and before reading an edge.
void SortRect::UpdateRect() {
    _left = offset.x - size.x / 2.0f;
    _right = offset.x + size.x / 2.0f;
    _bottom = offset.y - size.y / 2.0f;
    _top = offset.y + size.y / 2.0f;
}

void SortRect::Initialize() {
    if (_isInit) {
        return;
    }
    _isInit = true;
    Platform::SceneObject& object = GetSceneObject();
    _transform = &object.GetTransform();
    _sortingGroup = object.GetComponent<Platform::SortingGroup>();
    _spriteRenderer = object.GetComponent<Platform::SpriteRenderer>();
    _meshRenderer = object.GetComponent<Platform::MeshRenderer>();
    // Brings the renderer in line with the stored order; without this, `SetSortingOrder` with that
    // same value would return early and the renderer would keep its own.
    if (auto* group = _sortingGroup.Get()) {
        group->SetSortingOrder(sortingOrder);
    } else if (auto* sprite = _spriteRenderer.Get()) {
        sprite->SetSortingOrder(sortingOrder);
    } else if (auto* mesh = _meshRenderer.Get()) {
        mesh->SetSortingOrder(sortingOrder);
    }
}

// The position is read on each call, so movement needs no `UpdateRect`. Rotation and scale do not
// affect the rectangle.
Platform::Vec2 SortRect::WorldPosition() {
    Initialize();
    const Platform::Vec3 position = _transform->Position();
    return {position.x, position.y};
}

float SortRect::Left() { return WorldPosition().x + _left; }
float SortRect::Right() { return WorldPosition().x + _right; }
float SortRect::Top() { return WorldPosition().y + _top; }
float SortRect::Bottom() { return WorldPosition().y + _bottom; }

SortRect& SortRect::SetSortingLayerName(const std::string& aName) {
    if (aName == layerName) {
        return *this;
    }
    Initialize();
    if (auto* group = _sortingGroup.Get()) {
        group->SetSortingLayerName(aName);
    } else if (auto* sprite = _spriteRenderer.Get()) {
        sprite->SetSortingLayerName(aName);
    } else if (auto* mesh = _meshRenderer.Get()) {
        mesh->SetSortingLayerName(aName);
    }
    // Stored even when there is no renderer to receive it, so the next call with the same name
    // returns early.
    layerName = aName;
    return *this;
}

SortRect& SortRect::SetSortingOrder(int aOrder) {
    if (aOrder == sortingOrder) {
        return *this;
    }
    // On first use this pushes the old stored order, which the new one then overwrites;
    // `sortingOrder` must therefore change after it.
    Initialize();
    if (auto* group = _sortingGroup.Get()) {
        group->SetSortingOrder(aOrder);
    } else if (auto* sprite = _spriteRenderer.Get()) {
        sprite->SetSortingOrder(aOrder);
    } else if (auto* mesh = _meshRenderer.Get()) {
        mesh->SetSortingOrder(aOrder);
    }
    sortingOrder = aOrder;
    return *this;
}

void SortRect::Describe(Platform::TypeBuilder<SortRect>& aType) {
    aType.Base<Platform::SceneComponent>().Name("SortRect");
    aType.Field("size", &SortRect::size).Serialized();
    aType.Field("offset", &SortRect::offset).Serialized();
    aType.Field("layerName", &SortRect::layerName).Serialized();
    aType.Field("sortingOrder", &SortRect::sortingOrder).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::SortRect)
