#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Vec2.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace Platform {

class BoxCollider2D;
class CircleCollider2D;
class PolygonCollider2D;
class EdgeCollider2D;
class FixedJoint2D;
class HingeJoint2D;
class WheelJoint2D;
class SliderJoint2D;
class SpringJoint2D;

/// What a new body starts with; copied, not kept.
struct BodyDef2D {
    std::string Name; // shown in warnings
    BodyType2D Type = BodyType2D::Dynamic;
    Vec2 Position;                // world units
    float Rotation = 0.0f;        // degrees, counter-clockwise
    Vec2 Velocity;                // world units per second
    float AngularVelocity = 0.0f; // degrees per second
    float Mass = 1.0f;            // kg, > 0; colliders do not change it
    float LinearDrag = 0.0f;      // >= 0
    float AngularDrag = 0.05f;    // >= 0
    float GravityScale = 1.0f;
    bool FreezeRotation = false;
    bool Simulated = true;
    bool ContinuousCollision = false; // for fast small bodies (bullets)
};

/// The 2D physics world: bodies, colliders and joints, stepped at a fixed time step, with ray
/// and overlap queries and collision/trigger events delivered to each object's target after the
/// step. The world owns everything it creates; callers hold references until they destroy the
/// object through the world (or the world goes). Contacts pass through our own layer filter
/// (`Matrix()`), so all 32 layers can be told apart.
///
/// Deterministic: the same calls with the same step give the same numbers.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete; // bodies and the solver point back into it
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World units per second squared; (0, -9.81) by default.
    PhysicsWorld& SetGravity(Vec2 aGravity);
    [[nodiscard]] Vec2 Gravity() const;
    /// Solver iterations per step, >= 1 each (8 and 3 by default).
    PhysicsWorld& SetIterations(int aVelocityIterations, int aPositionIterations);
    /// Whether ray and overlap queries report trigger colliders (true by default).
    PhysicsWorld& SetQueriesHitTriggers(bool aHit) {
        _queriesHitTriggers = aHit;
        return *this;
    }
    [[nodiscard]] bool QueriesHitTriggers() const { return _queriesHitTriggers; }

    /// The layer collision matrix. Changing it through SetMatrix re-filters every contact.
    [[nodiscard]] const LayerCollisionMatrix& Matrix() const { return _matrix; }
    PhysicsWorld& SetMatrix(const LayerCollisionMatrix& aMatrix);
    PhysicsWorld& SetIgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);

    /// Advances the simulation by aDeltaTime seconds (> 0), breaks joints over their break force,
    /// then delivers the collected events (or keeps them for DeliverEvents when aDeliverEvents is
    /// false). Ignored with a warning when called from an event handler or with a step <= 0.
    void Step(float aDeltaTime, bool aDeliverEvents = true);
    /// Delivers the events collected since the last delivery, in the order they happened.
    void DeliverEvents() { FlushIfIdle(); }
    [[nodiscard]] uint64_t StepCount() const { return _stepCount; }
    /// The step time of the last Step (0 before the first).
    [[nodiscard]] float LastStepTime() const { return _lastStep; }

    // --- creation and removal -------------------------------------------------------------
    /// The body lives until DestroyBody or the world's end.
    Body2D& CreateBody(const BodyDef2D& aDef);
    /// Destroys the body with its colliders and the joints on it; joints connected to it from
    /// other bodies fall back to hanging on the world. Exit events for its touching contacts are
    /// delivered to the other side before this returns (or after the current event, when called
    /// from a handler).
    void DestroyBody(Body2D& aBody);

    /// A collider on aBody, or a body-less (static) collider when aBody is null; placed on its
    /// body by its offset and local pose. Lives until DestroyCollider, or its body's end.
    BoxCollider2D& CreateBoxCollider(Body2D* aBody, Vec2 aSize);
    CircleCollider2D& CreateCircleCollider(Body2D* aBody, float aRadius);
    /// Any simple polygon: convex outlines of up to 8 points become one shape, others are cut
    /// into triangles.
    PolygonCollider2D& CreatePolygonCollider(Body2D* aBody, std::vector<Vec2> aPoints);
    /// An open chain of two-sided segments through the points (at least 2).
    EdgeCollider2D& CreateEdgeCollider(Body2D* aBody, std::vector<Vec2> aPoints);
    void DestroyCollider(Collider2D& aCollider);

    /// Joints on aBody, connected to aConnected or, when that is null, to a fixed point of the world.
    FixedJoint2D& CreateFixedJoint(Body2D& aBody, Body2D* aConnected);
    HingeJoint2D& CreateHingeJoint(Body2D& aBody, Body2D* aConnected);
    WheelJoint2D& CreateWheelJoint(Body2D& aBody, Body2D* aConnected);
    SliderJoint2D& CreateSliderJoint(Body2D& aBody, Body2D* aConnected);
    SpringJoint2D& CreateSpringJoint(Body2D& aBody, Body2D* aConnected);
    void DestroyJoint(Joint2D& aJoint);

    [[nodiscard]] size_t BodyCount() const { return _bodies.size(); }
    [[nodiscard]] size_t ColliderCount() const { return _colliders.size(); }
    [[nodiscard]] size_t JointCount() const { return _joints.size(); }

    // --- queries ----------------------------------------------------------------------------
    /// Casts a ray from aOrigin along aDirection (normalised here) for aDistance world units
    /// (infinity allowed) and fills aResults with the hits on layers in aMask, nearest first, at
    /// most one per collider and at most aResults.size(); returns how many were written. A ray
    /// that starts inside a collider hits it at distance 0; a zero direction or distance only
    /// finds the colliders that contain aOrigin. Allocates nothing once warmed up.
    int Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask, std::span<RaycastHit2D> aResults);
    /// The nearest hit, or an empty hit (`Collider` null).
    [[nodiscard]] RaycastHit2D Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask);
    /// Colliders on aMask that overlap the circle, in creation order, at most aResults.size().
    int OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask, std::span<Collider2D*> aResults);
    /// The first (oldest) such collider, or null.
    [[nodiscard]] Collider2D* OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask);
    /// Colliders on aMask that contain aPoint, in creation order.
    int OverlapPoint(Vec2 aPoint, LayerMask aMask, std::span<Collider2D*> aResults);
    [[nodiscard]] Collider2D* OverlapPoint(Vec2 aPoint, LayerMask aMask);

    // --- used by the physics objects themselves ---------------------------------------------
    [[nodiscard]] b2World& Native() { return *_world; }
    [[nodiscard]] b2Body* GroundBody() const { return _ground; }
    /// True inside Step's solver, where nothing may be created, changed or destroyed.
    [[nodiscard]] bool IsLocked() const { return _stepping; }
    /// Called by colliders when their layer changes: their contacts are filtered again.
    void RefilterCollider(Collider2D& aCollider);
    /// Called after the object changed in a way that may end contacts outside a step.
    void FlushIfIdle();
    [[nodiscard]] uint32_t NextId() { return ++_nextId; }

private:
    class Bridge;
    friend class Bridge;

    enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit, JointBreak };
    struct PendingEvent {
        EventKind Kind = EventKind::CollisionEnter;
        Collider2D* A = nullptr;
        Collider2D* B = nullptr;
        Joint2D* Joint = nullptr;
        Collision2D ForA; // what A sees (collisions only)
        Collision2D ForB;
    };

    void ContactBegan(b2Contact& aContact);
    void ContactEnded(b2Contact& aContact);
    [[nodiscard]] bool ShouldCollide(b2Fixture& aA, b2Fixture& aB) const;
    void BreakOverloadedJoints(float aDeltaTime);
    void Flush();
    void Deliver(const PendingEvent& aEvent);
    void Retire();
    Collider2D& AddCollider(std::unique_ptr<Collider2D> aCollider);
    Joint2D& AddJoint(std::unique_ptr<Joint2D> aJoint);
    void CollectHits(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask);
    [[nodiscard]] bool Accepts(const Collider2D& aCollider, LayerMask aMask) const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Bridge> _bridge;
    b2Body* _ground = nullptr;
    LayerCollisionMatrix _matrix;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    bool _queriesHitTriggers = true;
    bool _stepping = false;
    int _dispatchDepth = 0;
    uint64_t _stepCount = 0;
    float _lastStep = 0.0f;
    uint32_t _nextId = 0;

    std::vector<std::unique_ptr<Body2D>> _bodies;        // creation order
    std::vector<std::unique_ptr<Collider2D>> _colliders; // creation order
    std::vector<std::unique_ptr<Joint2D>> _joints;       // creation order
    std::vector<std::unique_ptr<Body2D>> _retiredBodies; // destroyed while events were delivered
    std::vector<std::unique_ptr<Collider2D>> _retiredColliders;
    std::vector<std::unique_ptr<Joint2D>> _retiredJoints;

    std::map<std::pair<uint32_t, uint32_t>, int> _touching; // collider id pair -> touching shape pairs
    std::vector<PendingEvent> _pending;
    size_t _pendingRead = 0;
    std::vector<RaycastHit2D> _hitScratch;
    std::vector<Collider2D*> _colliderScratch;
};

} // namespace Platform
