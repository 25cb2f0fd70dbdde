#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Camera;
class SortingGroup;

/// Base of everything a camera draws from the scene: sprites, meshes, lines, trails, particles.
/// A renderer carries its sorting layer and order, a shared material (the default sprite
/// material when none is set) and an optional property block that overrides the material's
/// values for this renderer only.
class Renderer : public SceneComponent {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Switched-on renderers in the order they switched on. Valid until one switches on or off.
    [[nodiscard]] static const std::vector<Renderer*>& AllRenderers();

    [[nodiscard]] const std::string& SortingLayerName() const { return sortingLayerName; }
    Renderer& SetSortingLayerName(std::string aName);
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    Renderer& SetSortingOrder(int aOrder);

    /// The shared material (several renderers may use it); none draws with the default.
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    Renderer& SetSharedMaterial(std::shared_ptr<Material> aMaterial);
    /// This renderer's own copy of the material, made on first use, so changes stay here.
    [[nodiscard]] Material& GetMaterial();
    /// The material drawn with: the shared one, or the engine's default sprite material.
    [[nodiscard]] const Material& DrawMaterial() const;

    void SetPropertyBlock(const PropertyBlock& aBlock) { _block = aBlock, _hasBlock = !aBlock.IsEmpty(); }
    void GetPropertyBlock(PropertyBlock& aOut) const { aOut = _block; }
    [[nodiscard]] bool HasPropertyBlock() const { return _hasBlock; }

    /// Seen by a camera in the last frame drawn.
    [[nodiscard]] bool IsVisible() const { return _visible; }
    /// World bounds of what it draws (for culling); empty bounds are always drawn.
    [[nodiscard]] virtual Bounds WorldBounds() const { return {}; }

    /// Adds this renderer's draws for aCamera to aQueue (world-space geometry).
    virtual void Collect(const Camera& aCamera, RenderQueue& aQueue) = 0;

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    /// Set by the render system after each frame; a change calls OnBecameVisible or
    /// OnBecameInvisible on every component of the object.
    void SetVisible(bool aVisible);

    static void Describe(TypeBuilder<Renderer>& aType);

protected:
    /// Queues one item at this renderer's sort key (or its sorting group's).
    Geometry2D& Queue(const Camera& aCamera, RenderQueue& aQueue, const Texture* aTexture);

private:
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false; // _material is this renderer's copy
    PropertyBlock _block;
    bool _hasBlock = false;
    bool _visible = false;
};

/// Makes the renderers of its object and everything below it sort as one unit at the group's
/// sorting layer and order; inside the group they sort by their own.
class SortingGroup : public SceneComponent {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    [[nodiscard]] const std::string& SortingLayerName() const { return sortingLayerName; }
    SortingGroup& SetSortingLayerName(std::string aName) {
        sortingLayerName = std::move(aName);
        return *this;
    }
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    SortingGroup& SetSortingOrder(int aOrder) {
        sortingOrder = aOrder;
        return *this;
    }

    static void Describe(TypeBuilder<SortingGroup>& aType);
};

} // namespace Platform
