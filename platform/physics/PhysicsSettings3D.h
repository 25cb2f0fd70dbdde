#pragma once
#include "platform/core/Vec3.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace Platform {

/// The engine's general (3D) physics settings. The game's bodies are all 2D, so nothing is
/// simulated with these; they are kept because game code reads the general gravity (for its own
/// extra-gravity sums) and the scene set-up writes the 3D layer matrix. Main thread only.
class PhysicsSettings3D {
public:
    /// World units per second squared; (0, -9.81, 0) by default.
    [[nodiscard]] static Vec3 Gravity();
    static void SetGravity(const Vec3& aGravity);
    [[nodiscard]] static const LayerCollisionMatrix& Matrix();
    static void SetIgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    /// Back to the defaults (tests).
    static void Reset();
};

} // namespace Platform
