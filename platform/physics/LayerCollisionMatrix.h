#pragma once
#include <array>
#include <cstdint>

#include "platform/core/LayerMask.h"

namespace Platform {

/// Which of the 32 layers collide with which. Symmetric; every pair collides by default.
class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = LayerMask::LayerCount;

    LayerCollisionMatrix() { _rows.fill(0xFFFFFFFFu); }

    /// Sets both (a, b) and (b, a); layers outside 0..31 are ignored.
    LayerCollisionMatrix& SetIgnore(int aLayerA, int aLayerB, bool aIgnore = true);
    [[nodiscard]] bool Ignores(int aLayerA, int aLayerB) const { return !Collides(aLayerA, aLayerB); }
    /// False for layers outside 0..31.
    [[nodiscard]] bool Collides(int aLayerA, int aLayerB) const;
    /// The layers that collide with aLayer (its row); the empty mask outside 0..31.
    [[nodiscard]] LayerMask CollisionMask(int aLayer) const;
    /// Replaces a row and mirrors it into the columns, so the matrix stays symmetric.
    LayerCollisionMatrix& SetCollisionMask(int aLayer, LayerMask aMask);

    [[nodiscard]] bool operator==(const LayerCollisionMatrix& aOther) const { return _rows == aOther._rows; }

private:
    std::array<uint32_t, LayerCount> _rows{}; // bit b of row a: layers a and b collide
};

} // namespace Platform
