#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/SpriteGeometry.h"

namespace Platform {

class Material;
class PropertyBlock;
class Texture;

/// Where an item goes in the draw order: sorting layer, then order in layer, then distance
/// from the camera (farther first). Items in a sorting group sort as one at the group's key,
/// and by their own key inside it.
struct SortKey {
    int Layer = 0;      // index of the sorting layer
    int Order = 0;      // order in layer
    float Distance = 0; // along the camera's view, world units
};

/// The draws of one camera for one frame: geometry collected from the renderers, sorted, then
/// handed to the batch. Material, texture and block pointers must live until Submit.
class RenderQueue {
public:
    /// Starts an item; returns the geometry to fill (already in world space).
    Geometry2D& Add(const SortKey& aKey, const Material& aMaterial, const Texture* aTexture, const PropertyBlock* aBlock = nullptr,
                    const SortKey* aGroupKey = nullptr, uint64_t aGroupId = 0);
    /// Items added from now on are clipped to aClip (target pixels), or not at all.
    void SetClip(std::optional<ClipRect> aClip) { _clip = aClip; }
    void Clear();
    [[nodiscard]] size_t Size() const { return _items.size(); }
    /// Sorts and queues everything into the current device's batch (already begun by the caller).
    void Submit();
    /// The draw order of the items added (their indices), as Submit would use it.
    [[nodiscard]] std::vector<size_t> SortedOrder() const;

private:
    struct Item {
        SortKey Outer;      // the group's key, or the item's own
        uint64_t Group = 0; // 0: no group
        SortKey Inner;      // the item's own key
        uint64_t Sequence = 0;
        const Material* ItemMaterial = nullptr;
        const Texture* ItemTexture = nullptr;
        const PropertyBlock* Block = nullptr;
        size_t Geometry = 0;
        std::optional<ClipRect> Clip;
    };
    /// Sorts the item indices into _order, in the scratch kept between frames.
    void Sort() const;

    std::optional<ClipRect> _clip;
    std::vector<Item> _items;
    std::vector<Geometry2D> _geometry; // reused between frames
    size_t _used = 0;
    // Scratch of the sort, kept so that a steady frame allocates nothing.
    mutable std::vector<size_t> _order;
    mutable std::vector<uint64_t> _representative;
    mutable std::vector<std::pair<uint64_t, uint64_t>> _groupFirsts; // (group, sequence), sorted
};

} // namespace Platform
