/*
 * Collects one camera's draws, works out their order and passes them to the current device's
 * batch. Add records an item and lends out a pooled geometry for the caller to fill; Submit sorts
 * indices rather than the items and draws through them. Clear starts the next round but keeps the
 * pool.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <numeric>

#include "platform/render/GraphicsDevice.h"

namespace Platform {
namespace {

// Negative when a draws before b.
int Compare(const SortKey& aA, const SortKey& aB) {
    if (aA.Layer != aB.Layer)
        return aA.Layer < aB.Layer ? -1 : 1;
    if (aA.Order != aB.Order)
        return aA.Order < aB.Order ? -1 : 1;
    // Farther items draw first, so nearer ones cover them: distance 10 comes before distance 4.
    if (aA.Distance != aB.Distance)
        return aA.Distance > aB.Distance ? -1 : 1;
    return 0;
}

} // namespace

Geometry2D& RenderQueue::Add(const SortKey& aKey, const Material& aMaterial, const Texture* aTexture, const PropertyBlock* aBlock,
                             const SortKey* aGroupKey, uint64_t aGroupId) {
    // Growing the pool may move its elements, so fill the geometry returned by one Add before
    // calling the next.
    if (_used == _geometry.size())
        _geometry.emplace_back();
    Geometry2D& geometry = _geometry[_used];
    geometry.Clear();
    Item item;
    item.Outer = aGroupKey != nullptr ? *aGroupKey : aKey;
    item.Group = aGroupKey != nullptr ? aGroupId : 0;
    item.Inner = aKey;
    item.Sequence = _items.size();
    item.ItemMaterial = &aMaterial;
    item.ItemTexture = aTexture;
    item.Block = aBlock;
    item.Geometry = _used++;
    item.Clip = _clip;
    _items.push_back(item);
    return geometry;
}

void RenderQueue::Clear() {
    _items.clear();
    // The geometries stay in the pool with their storage; Add empties each one as it hands it out
    // again.
    _used = 0;
    _clip.reset();
}

std::vector<size_t> RenderQueue::SortedOrder() const {
    Sort();
    return _order;
}

void RenderQueue::Sort() const {
    // A group sorts where its first member was queued, so its members stay together.
    _groupFirsts.clear();
    for (const Item& item : _items) {
        if (item.Group != 0)
            _groupFirsts.emplace_back(item.Group, item.Sequence);
    }
    std::sort(_groupFirsts.begin(), _groupFirsts.end()); // each group's first member leads its run
    std::vector<uint64_t>& representative = _representative;
    representative.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        if (item.Group == 0) {
            representative[i] = item.Sequence;
            continue;
        }
        // No sequence is below 0, so the search for (group, 0) lands on the group's earliest
        // entry.
        const auto first = std::lower_bound(_groupFirsts.begin(), _groupFirsts.end(), std::pair<uint64_t, uint64_t>(item.Group, 0));
        representative[i] = first->second;
    }
    std::vector<size_t>& order = _order;
    order.resize(_items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t aA, size_t aB) {
        const Item& a = _items[aA];
        const Item& b = _items[aB];
        if (const int outer = Compare(a.Outer, b.Outer); outer != 0)
            return outer < 0;
        // Deciding this before the inner keys keeps groups with equal outer keys from mixing. With
        // groups 0, 7, 0, 7 and all keys equal, the representatives are 0, 1, 2, 1 and the items
        // draw as 0, 1, 3, 2.
        if (representative[aA] != representative[aB])
            return representative[aA] < representative[aB];
        if (const int inner = Compare(a.Inner, b.Inner); inner != 0)
            return inner < 0;
        // std::sort is not stable, so the sequence settles ties and equal items keep the order
        // they were added in.
        return a.Sequence < b.Sequence;
    });
}

void RenderQueue::Submit() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        return;
    DrawBatch& batch = device->Batch();
    Sort();
    for (const size_t index : _order) {
        const Item& item = _items[index];
        const Geometry2D& geometry = _geometry[item.Geometry];
        batch.SetClip(item.Clip);
        batch.Draw(*item.ItemMaterial, item.ItemTexture, item.Block, geometry.Vertices, geometry.Indices);
    }
    // Leaves no clip behind for whoever draws into the batch next.
    batch.SetClip(std::nullopt);
}

} // namespace Platform
