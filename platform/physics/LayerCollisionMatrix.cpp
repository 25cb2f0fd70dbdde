/*
 * Stores layer pairs as one 32-bit row per layer and writes each pair into both rows, so a lookup
 * needs just one of them.
 */
#include "platform/physics/LayerCollisionMatrix.h"

namespace Platform {

namespace {
bool IsLayer(int aLayer) { return aLayer >= 0 && aLayer < LayerCollisionMatrix::LayerCount; }
// Needs a layer in 0..31, since a shift by 32 or more is undefined; callers check with IsLayer()
// first.
uint32_t Bit(int aLayer) { return 1u << static_cast<unsigned>(aLayer); }
} // namespace

LayerCollisionMatrix& LayerCollisionMatrix::SetIgnore(int aLayerA, int aLayerB, bool aIgnore) {
    if (!IsLayer(aLayerA) || !IsLayer(aLayerB)) {
        return *this;
    }
    // SetIgnore(3, 5) clears bit 5 of row 3 and bit 3 of row 5; for equal layers both lines touch
    // the same bit.
    if (aIgnore) {
        _rows[static_cast<size_t>(aLayerA)] &= ~Bit(aLayerB);
        _rows[static_cast<size_t>(aLayerB)] &= ~Bit(aLayerA);
    } else {
        _rows[static_cast<size_t>(aLayerA)] |= Bit(aLayerB);
        _rows[static_cast<size_t>(aLayerB)] |= Bit(aLayerA);
    }
    return *this;
}

bool LayerCollisionMatrix::Collides(int aLayerA, int aLayerB) const {
    if (!IsLayer(aLayerA) || !IsLayer(aLayerB)) {
        return false;
    }
    return (_rows[static_cast<size_t>(aLayerA)] & Bit(aLayerB)) != 0;
}

LayerMask LayerCollisionMatrix::CollisionMask(int aLayer) const {
    return IsLayer(aLayer) ? LayerMask(_rows[static_cast<size_t>(aLayer)]) : LayerMask::Nothing();
}

LayerCollisionMatrix& LayerCollisionMatrix::SetCollisionMask(int aLayer, LayerMask aMask) {
    if (!IsLayer(aLayer)) {
        return *this;
    }
    for (int other = 0; other < LayerCount; ++other) {
        // The mask lists the layers that collide, hence the negation; visiting all 32 replaces the
        // whole row.
        SetIgnore(aLayer, other, !aMask.Contains(other));
    }
    return *this;
}

} // namespace Platform
