/*
 * Keeps one gravity vector and one layer matrix for the whole program behind static accessors; Get
 * creates them on first use, and Reset assigns over them, so references from Matrix() stay valid.
 */
#include "platform/physics/PhysicsSettings3D.h"

namespace Platform {

namespace {
struct Settings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix matrix;
};

Settings& Get() {
    static Settings settings;
    return settings;
}
} // namespace

Vec3 PhysicsSettings3D::Gravity() { return Get().gravity; }
void PhysicsSettings3D::SetGravity(const Vec3& aGravity) { Get().gravity = aGravity; }
const LayerCollisionMatrix& PhysicsSettings3D::Matrix() { return Get().matrix; }
void PhysicsSettings3D::SetIgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    Get().matrix.SetIgnore(aLayerA, aLayerB, aIgnore);
}
void PhysicsSettings3D::Reset() { Get() = Settings{}; }

} // namespace Platform
