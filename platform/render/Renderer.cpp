/*
 * Keeps the list of switched-on renderers and gives each its material, sort key and visibility. A
 * concrete renderer's Collect can call Queue, which combines the sorting fields, the distance from
 * the camera and an active sorting group into one queue item. SetVisible passes changes on to the
 * object's components.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

float DistanceAlongView(const Camera& aCamera, const Vec3& aPoint) {
    const Transform& camera = aCamera.GetTransform();
    // Measures depth along the view axis, not straight-line distance: for a camera at z -10 facing
    // +z, a point at z 5 gives 15 however far it lies to the side.
    return Vec3::Dot(aPoint - camera.Position(), camera.TransformDirection({0, 0, 1}));
}

} // namespace

const std::vector<Renderer*>& Renderer::AllRenderers() { return Renderers(); }

void Renderer::OnSwitchOn() {
    auto& renderers = Renderers();
    if (std::find(renderers.begin(), renderers.end(), this) == renderers.end())
        renderers.push_back(this);
}

void Renderer::OnSwitchOff() {
    std::erase(Renderers(), this);
    // Once off the list, the renderer is no longer reached by the render system's visibility pass,
    // so the invisible callback has to be sent here.
    SetVisible(false);
}

Renderer& Renderer::SetSortingLayerName(std::string aName) {
    sortingLayerName = std::move(aName);
    return *this;
}

Renderer& Renderer::SetSortingOrder(int aOrder) {
    sortingOrder = aOrder;
    return *this;
}

Renderer& Renderer::SetSharedMaterial(std::shared_ptr<Material> aMaterial) {
    _material = std::move(aMaterial);
    // The new material may be shared, so the next GetMaterial must copy it before handing it out
    // for changes.
    _ownMaterial = false;
    return *this;
}

Material& Renderer::GetMaterial() {
    if (!_ownMaterial) {
        // From here on the renderer draws with the copy, and later changes to the shared material
        // do not reach it.
        _material = std::make_shared<Material>(_material ? *_material : Material(Shader::Find("Sprites/Default")));
        _ownMaterial = true;
    }
    return *_material;
}

const Material& Renderer::DrawMaterial() const {
    // A material without a shader falls back to the default just as a missing one does.
    if (_material && _material->GetShader() != nullptr)
        return *_material;
    return Material::Shared("Sprites/Default");
}

void Renderer::SetVisible(bool aVisible) {
    if (aVisible == _visible)
        return;
    // Stored before the callbacks, so a callback that asks for the same state again returns at
    // once instead of repeating them.
    _visible = aVisible;
    for (const auto& component : GetSceneObject().Components()) {
        if (aVisible)
            component->OnBecameVisible();
        else
            component->OnBecameInvisible();
    }
}

Geometry2D& Renderer::Queue(const Camera& aCamera, RenderQueue& aQueue, const Texture* aTexture) {
    const Vec3 position = GetTransform().Position();
    const SortKey own{SortingLayers::IndexOf(sortingLayerName), sortingOrder, DistanceAlongView(aCamera, position)};
    const PropertyBlock* block = _hasBlock ? &_block : nullptr;
    if (const SortingGroup* group = GetSceneObject().GetComponentInParent<SortingGroup>()) {
        // If the group found is inactive, the renderer sorts on its own; no further group is
        // looked for.
        if (group->IsActiveAndEnabled()) {
            const SortKey outer{SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder,
                                DistanceAlongView(aCamera, group->GetTransform().Position())};
            // The group's address serves as its id: it differs between live groups and is not 0,
            // which the queue reads as no group.
            return aQueue.Add(own, DrawMaterial(), aTexture, block, &outer, reinterpret_cast<uintptr_t>(group));
        }
    }
    return aQueue.Add(own, DrawMaterial(), aTexture, block);
}

void Renderer::Describe(TypeBuilder<Renderer>& aType) {
    aType.Base<SceneComponent>().Name("Renderer");
    aType.Field("sortingLayerName", &Renderer::sortingLayerName).Serialized();
    aType.Field("sortingOrder", &Renderer::sortingOrder).Serialized();
    // Goes through the setter, so a material assigned this way counts as shared and not as the
    // renderer's own copy.
    aType.Property("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial).Serialized();
}

void SortingGroup::Describe(TypeBuilder<SortingGroup>& aType) {
    aType.Base<SceneComponent>().Name("SortingGroup");
    aType.Field("sortingLayerName", &SortingGroup::sortingLayerName).Serialized();
    aType.Field("sortingOrder", &SortingGroup::sortingOrder).Serialized();
}

// Renderer itself is abstract, as Collect is pure virtual, so only the group is registered here.
PLATFORM_REGISTER_TYPE(SortingGroup)

} // namespace Platform
