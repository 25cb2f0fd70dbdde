#pragma once
#include <span>

#include "platform/core/LayerMask.h"
#include "platform/core/Vec2.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

class SceneObject;
class Body2DComponent;
class Collider2DComponent;
class Joint2DComponent;
class ContactHandler2D;

/// The game's one 2D physics world, stepped in the frame loop's fixed step: before each step the
/// bodies take the poses their transforms were moved to, after it the transforms take the
/// bodies' poses, and the contact events go to the components of the objects involved (every
/// component that is also a `ContactHandler2D`). Created on first use. Main thread only.
class Physics2D {
public:
    [[nodiscard]] static PhysicsWorld& World();
    /// Drops the world and everything in it (the components that wrap its objects must be gone).
    static void Reset();
    /// Gravity, layer matrix and trigger queries back to their defaults (a test harness starts so).
    static void ResetSettings();

    /// Queries of the world (see PhysicsWorld).
    static int Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask, std::span<RaycastHit2D> aResults) {
        return World().Raycast(aOrigin, aDirection, aDistance, aMask, aResults);
    }
    [[nodiscard]] static RaycastHit2D Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask) {
        return World().Raycast(aOrigin, aDirection, aDistance, aMask);
    }
    static int OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask, std::span<Collider2D*> aResults) {
        return World().OverlapCircle(aCenter, aRadius, aMask, aResults);
    }
    [[nodiscard]] static Collider2D* OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask) {
        return World().OverlapCircle(aCenter, aRadius, aMask);
    }
    [[nodiscard]] static Collider2D* OverlapPoint(Vec2 aPoint, LayerMask aMask) { return World().OverlapPoint(aPoint, aMask); }

    /// The scene object a collider or body belongs to; null for ones made outside components.
    [[nodiscard]] static SceneObject* ObjectOf(const Collider2D* aCollider);
    [[nodiscard]] static SceneObject* ObjectOf(const Body2D* aBody);
    [[nodiscard]] static Collider2DComponent* ComponentOf(const Collider2D* aCollider);
    [[nodiscard]] static Body2DComponent* ComponentOf(const Body2D* aBody);

    /// One fixed step: transforms to bodies, the solver, bodies to transforms (the events wait
    /// for DeliverEvents). The frame loop calls both; tests may too.
    static void Simulate(float aDeltaTime);
    static void DeliverEvents();

    // Bookkeeping of the components (called by them).
    static void Register(Body2DComponent& aBody);
    static void Unregister(Body2DComponent& aBody);
    static void Register(Collider2DComponent& aCollider);
    static void Unregister(Collider2DComponent& aCollider);
    /// The handler that passes an object's physics events to its components; shared by every
    /// collider, body and joint component of the object, so each event arrives once.
    [[nodiscard]] static ContactHandler2D& AcquireRelay(SceneObject& aObject);
    static void ReleaseRelay(SceneObject& aObject);
};

} // namespace Platform
