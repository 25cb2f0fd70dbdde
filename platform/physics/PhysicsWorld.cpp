/*
 * Wraps a Box2D world: it owns the bodies, colliders and joints, steps the solver and answers ray
 * and overlap queries. Contact callbacks and joint breaks are recorded in a pending queue, and
 * Flush delivers them once the solver has finished, when handlers may add or remove objects. A
 * destroyed object loses its native part at once, but its wrapper waits in a retired list until
 * the outermost Flush has emptied the queue, because queued events hold raw pointers. Queries
 * collect into scratch lists kept by the world, sort them and copy out what fits.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {

// Box2D casts between two end points, so an infinite distance needs a finite end; surfaces beyond
// it are not hit.
constexpr float InfiniteRayLength = 100000.0f; // stands in for an endless ray, world units

Collider2D* ColliderOf(b2Fixture* aFixture) {
    return aFixture != nullptr ? FromUserData<Collider2D>(aFixture->GetUserData().pointer) : nullptr;
}

// The smaller id goes first, so the solver may report the fixtures in either order: ids (7, 3) and
// (3, 7) both give (3, 7).
std::pair<uint32_t, uint32_t> PairKey(const Collider2D& aA, const Collider2D& aB) {
    return aA.Id() < aB.Id() ? std::make_pair(aA.Id(), aB.Id()) : std::make_pair(aB.Id(), aA.Id());
}

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, aText); }

/// The receivers of one side: the collider's target, then its body's when that is another one.
template <typename Fn>
void ForEachTarget(const Collider2D& aCollider, Fn&& aFn) {
    ContactHandler2D* own = aCollider.Target();
    ContactHandler2D* body = aCollider.AttachedBody() != nullptr ? aCollider.AttachedBody()->Target() : nullptr;
    if (own != nullptr) {
        aFn(*own);
    }
    // The collider's own handler may have cleared or replaced the body's target; read it again.
    body = aCollider.AttachedBody() != nullptr ? aCollider.AttachedBody()->Target() : nullptr;
    // A handler that serves both collider and body is told once, and the body's handler is skipped
    // when the first one destroyed the collider.
    if (body != nullptr && body != own && aCollider.IsAlive()) {
        aFn(*body);
    }
}

// Gathers ray hits in the order Box2D's tree reports them, which is not by distance; CollectHits
// sorts them later. Distance comes from the fraction: 0.25 on a ray of length 20 is 5 units.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(const PhysicsWorld& aWorld, LayerMask aMask, float aLength, std::vector<RaycastHit2D>& aHits,
                 bool (*aAccepts)(const PhysicsWorld&, const Collider2D&, LayerMask))
        : _world(aWorld), _mask(aMask), _length(aLength), _hits(aHits), _accepts(aAccepts) {}

    float ReportFixture(b2Fixture* aFixture, const b2Vec2& aPoint, const b2Vec2& aNormal, float aFraction) override {
        Collider2D* collider = ColliderOf(aFixture);
        if (collider == nullptr || !_accepts(_world, *collider, _mask)) {
            return -1.0f; // skip it and go on
        }
        _hits.push_back({collider, FromB2(aPoint), FromB2(aNormal), aFraction * _length, aFraction});
        return 1.0f; // keep the full length: every hit is wanted
    }

private:
    const PhysicsWorld& _world;
    LayerMask _mask;
    float _length;
    std::vector<RaycastHit2D>& _hits;
    bool (*_accepts)(const PhysicsWorld&, const Collider2D&, LayerMask);
};

// Adapts a callable to Box2D's box query. Returning true keeps the query going, so the callable
// sees each reported fixture. Box2D matches by enlarged bounding boxes, not by shape, so the
// callable has to make its own exact test.
template <typename Fn>
class FixtureQuery : public b2QueryCallback {
public:
    explicit FixtureQuery(Fn aFn) : _fn(std::move(aFn)) {}
    bool ReportFixture(b2Fixture* aFixture) override {
        _fn(*aFixture);
        return true;
    }

private:
    Fn _fn;
};

template <typename Fn>
void QueryBox(const b2World& aWorld, Vec2 aMin, Vec2 aMax, Fn aFn) {
    FixtureQuery<Fn> query(std::move(aFn));
    b2AABB box;
    box.lowerBound = ToB2(aMin);
    box.upperBound = ToB2(aMax);
    aWorld.QueryAABB(&query, box);
}

/// Sorts colliders by creation and drops repeats (a collider may own several shapes).
void SortUnique(std::vector<Collider2D*>& aColliders) {
    // std::unique drops only neighbouring repeats, so the sort must come first: ids 5, 2, 5 become
    // 2, 5, 5 and then 2, 5.
    std::sort(aColliders.begin(), aColliders.end(), [](const Collider2D* aA, const Collider2D* aB) { return aA->Id() < aB->Id(); });
    aColliders.erase(std::unique(aColliders.begin(), aColliders.end()), aColliders.end());
}

// Returns how many were written, not how many were found: five colliders and a span of three give
// 3, the ones with the lowest ids. An empty span gives 0.
int CopyOut(const std::vector<Collider2D*>& aFrom, std::span<Collider2D*> aTo) {
    const size_t count = std::min(aFrom.size(), aTo.size());
    std::copy_n(aFrom.begin(), count, aTo.begin());
    return static_cast<int>(count);
}

} // namespace

Body2D* RaycastHit2D::Rigidbody() const { return Collider != nullptr ? Collider->AttachedBody() : nullptr; }

// The solver's callbacks, forwarded to the world; they only record, never call user code.
class PhysicsWorld::Bridge : public b2ContactListener, public b2ContactFilter {
public:
    explicit Bridge(PhysicsWorld& aOwner) : _owner(aOwner) {}
    void BeginContact(b2Contact* aContact) override { _owner.ContactBegan(*aContact); }
    void EndContact(b2Contact* aContact) override { _owner.ContactEnded(*aContact); }
    bool ShouldCollide(b2Fixture* aA, b2Fixture* aB) override { return _owner.ShouldCollide(*aA, *aB); }

private:
    PhysicsWorld& _owner;
};

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _bridge(std::make_unique<Bridge>(*this)) {
    _world->SetContactListener(_bridge.get());
    _world->SetContactFilter(_bridge.get());
    // Nothing here gives this body a fixture, so it takes no part in contacts or queries.
    b2BodyDef ground;
    ground.type = b2_staticBody;
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // The solver frees its own bodies, fixtures and joints; our wrappers only point at them.
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    // Wrappers go before the solver, and dependents before what they depend on: joints, colliders,
    // then bodies. The native objects they point at still exist until the reset at the end.
    _joints.clear();
    _colliders.clear();
    _bodies.clear();
    _retiredJoints.clear();
    _retiredColliders.clear();
    _retiredBodies.clear();
    _world.reset();
}

PhysicsWorld& PhysicsWorld::SetGravity(Vec2 aGravity) {
    _world->SetGravity(ToB2(aGravity));
    return *this;
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(_world->GetGravity()); }

PhysicsWorld& PhysicsWorld::SetIterations(int aVelocityIterations, int aPositionIterations) {
    // At least one pass of each kind; with zero the solver would leave constraints unsolved.
    _velocityIterations = std::max(1, aVelocityIterations);
    _positionIterations = std::max(1, aPositionIterations);
    return *this;
}

PhysicsWorld& PhysicsWorld::SetMatrix(const LayerCollisionMatrix& aMatrix) {
    _matrix = aMatrix;
    // Box2D asks the filter about a pair only when told to, so existing contacts must be flagged.
    // Without this, two touching objects whose layers are now ignored would go on colliding.
    for (auto& collider : _colliders) {
        RefilterCollider(*collider);
    }
    return *this;
}

PhysicsWorld& PhysicsWorld::SetIgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    // Goes through a copy and SetMatrix rather than editing _matrix, so that the colliders are
    // refiltered as well.
    LayerCollisionMatrix matrix = _matrix;
    matrix.SetIgnore(aLayerA, aLayerB, aIgnore);
    return SetMatrix(matrix);
}

void PhysicsWorld::RefilterCollider(Collider2D& aCollider) {
    for (b2Fixture* fixture : aCollider.Fixtures()) {
        fixture->Refilter();
    }
}

// Delivers what is still queued, runs the solver, checks the joints for overload and then, if
// asked, delivers the new events. With aDeliverEvents false they stay queued until the next Flush,
// which the next Step or a removal outside a handler brings about.
void PhysicsWorld::Step(float aDeltaTime, bool aDeliverEvents) {
    if (_dispatchDepth > 0 || _stepping) {
        Warn("[PhysicsWorld] Step called from a physics event handler; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // BreakOverloadedJoints divides by this step.
    if (!(aDeltaTime > 0.0f) || !std::isfinite(aDeltaTime)) {
        Warn("[PhysicsWorld] Step with a time step of " + std::to_string(aDeltaTime) + " s ignored");
        return;
    }
    // Runs before _stepping is set, so handlers of left-over events can still destroy objects, and
    // retired wrappers are freed before the solver starts.
    Flush();
    // While this is set the Destroy methods refuse to work and FlushIfIdle does nothing, since
    // Box2D's world is locked during its step.
    _stepping = true;
    _world->Step(aDeltaTime, _velocityIterations, _positionIterations);
    _stepping = false;
    ++_stepCount;
    _lastStep = aDeltaTime;
    BreakOverloadedJoints(aDeltaTime);
    if (aDeliverEvents) {
        Flush();
    }
}

// Box2D keeps joint reactions as impulses, and multiplying by 1 / step gives forces: 2 N·s over a
// 0.02 s step is 2 * 50 = 100 N, which breaks a joint with a limit of 80. A load equal to the
// limit holds.
void PhysicsWorld::BreakOverloadedJoints(float aDeltaTime) {
    const float inverse = 1.0f / aDeltaTime;
    for (auto& joint : _joints) {
        b2Joint* native = joint->_joint;
        // With both limits infinite the joint cannot break. If only one is infinite, its
        // comparison below is always false and the other limit decides.
        if (native == nullptr || (std::isinf(joint->_breakForce) && std::isinf(joint->_breakTorque))) {
            continue;
        }
        const float force = native->GetReactionForce(inverse).Length();
        const float torque = std::abs(native->GetReactionTorque(inverse));
        if (force > joint->_breakForce || torque > joint->_breakTorque) {
            joint->Break();
            PendingEvent event;
            event.Kind = EventKind::JointBreak;
            event.Joint = joint.get();
            _pending.push_back(event);
        }
    }
}

// --- contacts -------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture& aA, b2Fixture& aB) const {
    const Collider2D* a = ColliderOf(&aA);
    const Collider2D* b = ColliderOf(&aB);
    // Runs inside the solver. This filter replaces Box2D's default one, so category, mask and
    // group bits on fixtures have no effect; only the enabled flags and the layer matrix count.
    if (a == nullptr || b == nullptr || !a->Enabled() || !b->Enabled()) {
        return false;
    }
    return _matrix.Collides(a->Layer(), b->Layer());
}

void PhysicsWorld::ContactBegan(b2Contact& aContact) {
    Collider2D* a = ColliderOf(aContact.GetFixtureA());
    Collider2D* b = ColliderOf(aContact.GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    // Counts touching shape pairs per collider pair, and a new entry starts at 0. If a collider
    // with two shapes lands on a box, the count goes 0 to 1 and queues one enter event, then 1 to
    // 2 and queues nothing.
    if (++_touching[PairKey(*a, *b)] != 1) {
        return; // another shape pair of the same two colliders already touches
    }
    PendingEvent event;
    event.A = a;
    event.B = b;
    // Sensor contacts have no manifold in Box2D, so they leave before the contact points are read.
    if (aContact.GetFixtureA()->IsSensor() || aContact.GetFixtureB()->IsSensor()) {
        event.Kind = EventKind::TriggerEnter;
        _pending.push_back(event);
        return;
    }
    event.Kind = EventKind::CollisionEnter;
    // Read now and stored in the event, because the solver may have changed both velocities by the
    // time of delivery.
    const Vec2 velocityA = FromB2(aContact.GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vec2 velocityB = FromB2(aContact.GetFixtureB()->GetBody()->GetLinearVelocity());
    b2WorldManifold manifold;
    aContact.GetWorldManifold(&manifold);
    // Contacts has room for two points, so the count must not exceed that.
    const int count = std::clamp(aContact.GetManifold()->pointCount, 0, 2);
    const Vec2 normal = FromB2(manifold.normal); // from A towards B
    // Each side gets its own view with "other" and "own" swapped. If A falls at (0, -5) onto a
    // still B, A is told (0, 5) and B is told (0, -5).
    event.ForA = {b, a, b->AttachedBody(), a->AttachedBody(), velocityB - velocityA, count, {}};
    event.ForB = {a, b, a->AttachedBody(), b->AttachedBody(), velocityA - velocityB, count, {}};
    for (int i = 0; i < count; ++i) {
        const Vec2 point = FromB2(manifold.points[i]);
        const float separation = manifold.separations[i];
        // ContactPoint2D wants the normal to point from the other collider to the own one, so A
        // gets it reversed. For A resting on top of B the manifold normal is (0, -1), and A sees
        // (0, 1).
        event.ForA.Contacts[static_cast<size_t>(i)] = {point, -normal, separation, b, a};
        event.ForB.Contacts[static_cast<size_t>(i)] = {point, normal, separation, a, b};
    }
    _pending.push_back(event);
}

void PhysicsWorld::ContactEnded(b2Contact& aContact) {
    Collider2D* a = ColliderOf(aContact.GetFixtureA());
    Collider2D* b = ColliderOf(aContact.GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    auto found = _touching.find(PairKey(*a, *b));
    // The mirror of the count in ContactBegan: going from 2 to 1 is silent, and only 1 to 0 queues
    // an exit. An end with no entry is ignored.
    if (found == _touching.end() || --found->second > 0) {
        return;
    }
    // Removed at zero so that the next touch counts from 1 again and queues a new enter.
    _touching.erase(found);
    PendingEvent event;
    event.A = a;
    event.B = b;
    if (aContact.GetFixtureA()->IsSensor() || aContact.GetFixtureB()->IsSensor()) {
        event.Kind = EventKind::TriggerExit;
        _pending.push_back(event);
        return;
    }
    event.Kind = EventKind::CollisionExit;
    const Vec2 velocityA = FromB2(aContact.GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vec2 velocityB = FromB2(aContact.GetFixtureB()->GetBody()->GetLinearVelocity());
    event.ForA = {b, a, b->AttachedBody(), a->AttachedBody(), velocityB - velocityA, 0, {}};
    event.ForB = {a, b, a->AttachedBody(), b->AttachedBody(), velocityA - velocityB, 0, {}};
    _pending.push_back(event);
}

// Lets a removal made outside the step and the handlers deliver its exit events straight away.
// Inside a handler it does nothing, as the running Flush loop reaches the new events itself.
void PhysicsWorld::FlushIfIdle() {
    if (!_stepping && _dispatchDepth == 0) {
        Flush();
    }
}

// Walks the queue by index because handlers can make it grow. The depth counter marks that
// handlers are running, which makes Step refuse and keeps FlushIfIdle from nesting.
void PhysicsWorld::Flush() {
    ++_dispatchDepth;
    // Handlers may add events (by removing or switching off objects); they join the queue.
    while (_pendingRead < _pending.size()) {
        // A copy, not a reference: an event queued by a handler may reallocate _pending while this
        // one is being delivered.
        const PendingEvent event = _pending[_pendingRead++];
        Deliver(event);
    }
    --_dispatchDepth;
    // Only the outermost level clears up. By then each queued event has been delivered, so no
    // pointer in the queue needs the retired wrappers.
    if (_dispatchDepth == 0) {
        _pending.clear();
        _pendingRead = 0;
        Retire();
    }
}

// Tells side A, then side B, and checks each for life just before its turn, since A's handlers may
// have destroyed B. A destroyed side hears nothing, but the survivor still gets its event; the
// dead collider it refers to is kept in memory until Retire.
void PhysicsWorld::Deliver(const PendingEvent& aEvent) {
    Collider2D* a = aEvent.A;
    Collider2D* b = aEvent.B;
    switch (aEvent.Kind) {
    case EventKind::CollisionEnter:
    case EventKind::CollisionExit: {
        const bool enter = aEvent.Kind == EventKind::CollisionEnter;
        if (a->IsAlive()) {
            ForEachTarget(*a, [&](ContactHandler2D& aTarget) {
                enter ? aTarget.OnCollisionEnter2D(aEvent.ForA) : aTarget.OnCollisionExit2D(aEvent.ForA);
            });
        }
        if (b->IsAlive()) {
            ForEachTarget(*b, [&](ContactHandler2D& aTarget) {
                enter ? aTarget.OnCollisionEnter2D(aEvent.ForB) : aTarget.OnCollisionExit2D(aEvent.ForB);
            });
        }
        break;
    }
    case EventKind::TriggerEnter:
    case EventKind::TriggerExit: {
        const bool enter = aEvent.Kind == EventKind::TriggerEnter;
        if (a->IsAlive()) {
            ForEachTarget(*a, [&](ContactHandler2D& aTarget) { enter ? aTarget.OnTriggerEnter2D(*b) : aTarget.OnTriggerExit2D(*b); });
        }
        if (b->IsAlive()) {
            ForEachTarget(*b, [&](ContactHandler2D& aTarget) { enter ? aTarget.OnTriggerEnter2D(*a) : aTarget.OnTriggerExit2D(*a); });
        }
        break;
    }
    case EventKind::JointBreak: {
        Joint2D* joint = aEvent.Joint;
        if (!joint->_alive) {
            break;
        }
        // The handler is copied out first, so it can replace or clear _brokenHandler while it
        // runs.
        if (Joint2D::BrokenHandler handler = joint->_brokenHandler) {
            handler(*joint);
        }
        // Checked again because the handler above may have destroyed the joint.
        if (joint->_alive && joint->Target() != nullptr) {
            joint->Target()->OnJointBreak2D(*joint);
        }
        break;
    }
    }
}

void PhysicsWorld::Retire() {
    _retiredJoints.clear();
    _retiredColliders.clear();
    _retiredBodies.clear();
}

// --- creation and removal -----------------------------------------------------------------

Body2D& PhysicsWorld::CreateBody(const BodyDef2D& aDef) {
    // The list holds pointers, so the returned reference stays valid when the list grows.
    _bodies.push_back(std::unique_ptr<Body2D>(new Body2D(*this, aDef, NextId())));
    return *_bodies.back();
}

void PhysicsWorld::DestroyBody(Body2D& aBody) {
    if (!aBody._alive) {
        return;
    }
    if (_stepping) {
        Warn("[PhysicsWorld] DestroyBody of `" + aBody.Name() + "` during the step ignored");
        return;
    }
    // Gathered first because DestroyJoint erases from _joints, which would upset this loop. Joints
    // that belong to another body and merely connect to this one are detached, not destroyed.
    std::vector<Joint2D*> own;
    for (auto& joint : _joints) {
        if (&joint->Body() == &aBody) {
            own.push_back(joint.get());
        } else if (joint->_connected == &aBody) {
            joint->DetachConnected();
        }
    }
    for (Joint2D* joint : own) {
        DestroyJoint(*joint);
    }
    // A copy, because DestroyCollider removes each collider from the body's own list.
    const std::vector<Collider2D*> colliders = aBody._colliders;
    for (Collider2D* collider : colliders) {
        DestroyCollider(*collider);
    }
    ++_dispatchDepth; // keep the body's memory until its last events are out
    aBody._alive = false;
    // Comes after the joints and colliders: Box2D deletes whatever is still attached to a body,
    // which would leave wrappers pointing at freed native objects.
    _world->DestroyBody(aBody._body);
    aBody._body = nullptr;
    auto found = std::find_if(_bodies.begin(), _bodies.end(), [&](const auto& aItem) { return aItem.get() == &aBody; });
    if (found != _bodies.end()) {
        _retiredBodies.push_back(std::move(*found));
        _bodies.erase(found);
    }
    --_dispatchDepth;
    FlushIfIdle();
}

// Takes ownership and builds the shapes last, when the collider has a native body to hold them and
// is in the lists. It returns the same object it was given, which is why the Create methods can
// cast the result back to the type they made.
Collider2D& PhysicsWorld::AddCollider(std::unique_ptr<Collider2D> aCollider) {
    Collider2D& collider = *aCollider;
    // A collider without a body gets a static one of its own, which DestroyCollider removes again.
    if (collider._body == nullptr) {
        b2BodyDef def;
        def.type = b2_staticBody;
        collider._ownStatic = _world->CreateBody(&def);
    } else {
        collider._body->_colliders.push_back(&collider);
    }
    _colliders.push_back(std::move(aCollider));
    collider.Rebuild();
    return collider;
}

BoxCollider2D& PhysicsWorld::CreateBoxCollider(Body2D* aBody, Vec2 aSize) {
    return static_cast<BoxCollider2D&>(AddCollider(std::unique_ptr<Collider2D>(new BoxCollider2D(*this, aBody, NextId(), aSize))));
}

CircleCollider2D& PhysicsWorld::CreateCircleCollider(Body2D* aBody, float aRadius) {
    return static_cast<CircleCollider2D&>(AddCollider(std::unique_ptr<Collider2D>(new CircleCollider2D(*this, aBody, NextId(), aRadius))));
}

PolygonCollider2D& PhysicsWorld::CreatePolygonCollider(Body2D* aBody, std::vector<Vec2> aPoints) {
    return static_cast<PolygonCollider2D&>(
        AddCollider(std::unique_ptr<Collider2D>(new PolygonCollider2D(*this, aBody, NextId(), std::move(aPoints)))));
}

EdgeCollider2D& PhysicsWorld::CreateEdgeCollider(Body2D* aBody, std::vector<Vec2> aPoints) {
    return static_cast<EdgeCollider2D&>(
        AddCollider(std::unique_ptr<Collider2D>(new EdgeCollider2D(*this, aBody, NextId(), std::move(aPoints)))));
}

// Outside a handler the closing FlushIfIdle also runs Retire, so aCollider is freed when this
// returns. Inside a handler it lives until the outermost Flush ends.
void PhysicsWorld::DestroyCollider(Collider2D& aCollider) {
    if (!aCollider._alive) {
        return;
    }
    if (_stepping) {
        Warn("[PhysicsWorld] DestroyCollider of `" + aCollider.Name() + "` during the step ignored");
        return;
    }
    ++_dispatchDepth; // the exit events below still point at the collider
    aCollider.DestroyFixtures();
    // Clears counts still held under this id, so no entry outlives the collider.
    for (auto it = _touching.begin(); it != _touching.end();) {
        it = (it->first.first == aCollider.Id() || it->first.second == aCollider.Id()) ? _touching.erase(it) : std::next(it);
    }
    // Set before delivery, so the queued exits reach only the other side.
    aCollider._alive = false;
    if (Body2D* body = aCollider._body) {
        // Unlinked before ApplyMass, so the body's mass no longer includes this collider.
        std::erase(body->_colliders, &aCollider);
        body->ApplyMass();
    }
    if (aCollider._ownStatic != nullptr) {
        _world->DestroyBody(aCollider._ownStatic);
        aCollider._ownStatic = nullptr;
    }
    auto found = std::find_if(_colliders.begin(), _colliders.end(), [&](const auto& aItem) { return aItem.get() == &aCollider; });
    if (found != _colliders.end()) {
        _retiredColliders.push_back(std::move(*found));
        _colliders.erase(found);
    }
    --_dispatchDepth;
    FlushIfIdle();
}

Joint2D& PhysicsWorld::AddJoint(std::unique_ptr<Joint2D> aJoint) {
    Joint2D& joint = *aJoint;
    _joints.push_back(std::move(aJoint));
    joint.Rebuild();
    return joint;
}

FixedJoint2D& PhysicsWorld::CreateFixedJoint(Body2D& aBody, Body2D* aConnected) {
    return static_cast<FixedJoint2D&>(AddJoint(std::unique_ptr<Joint2D>(new FixedJoint2D(*this, aBody, aConnected, NextId()))));
}

HingeJoint2D& PhysicsWorld::CreateHingeJoint(Body2D& aBody, Body2D* aConnected) {
    return static_cast<HingeJoint2D&>(AddJoint(std::unique_ptr<Joint2D>(new HingeJoint2D(*this, aBody, aConnected, NextId()))));
}

WheelJoint2D& PhysicsWorld::CreateWheelJoint(Body2D& aBody, Body2D* aConnected) {
    return static_cast<WheelJoint2D&>(AddJoint(std::unique_ptr<Joint2D>(new WheelJoint2D(*this, aBody, aConnected, NextId()))));
}

SliderJoint2D& PhysicsWorld::CreateSliderJoint(Body2D& aBody, Body2D* aConnected) {
    return static_cast<SliderJoint2D&>(AddJoint(std::unique_ptr<Joint2D>(new SliderJoint2D(*this, aBody, aConnected, NextId()))));
}

SpringJoint2D& PhysicsWorld::CreateSpringJoint(Body2D& aBody, Body2D* aConnected) {
    return static_cast<SpringJoint2D&>(AddJoint(std::unique_ptr<Joint2D>(new SpringJoint2D(*this, aBody, aConnected, NextId()))));
}

// A second call on a joint still held in the retired list returns at once. The wrapper is moved
// there rather than deleted because a queued JointBreak event may still point at it.
void PhysicsWorld::DestroyJoint(Joint2D& aJoint) {
    if (!aJoint._alive) {
        return;
    }
    if (_stepping) {
        Warn("[PhysicsWorld] DestroyJoint during the step ignored");
        return;
    }
    aJoint.DestroyNative();
    aJoint._alive = false;
    auto found = std::find_if(_joints.begin(), _joints.end(), [&](const auto& aItem) { return aItem.get() == &aJoint; });
    if (found != _joints.end()) {
        _retiredJoints.push_back(std::move(*found));
        _joints.erase(found);
    }
    FlushIfIdle();
}

// --- queries --------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D& aCollider, LayerMask aMask) const {
    // The one test shared by rays and overlaps. Triggers pass only while _queriesHitTriggers is
    // set; disabled or destroyed colliders and layers outside the mask are left out.
    return aCollider.IsAlive() && aCollider.Enabled() && aMask.Contains(aCollider.Layer()) &&
           (!aCollider.IsTrigger() || _queriesHitTriggers);
}

// Fills _hitScratch with at most one hit per collider, nearest first. The list is reused, so its
// contents last only until the next ray.
void PhysicsWorld::CollectHits(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask) {
    _hitScratch.clear();
    const Vec2 direction = aDirection.Normalized();
    // 1. Colliders the ray starts in: hit at distance 0, facing back along the ray.
    QueryBox(*_world, aOrigin - Vec2(0.001f, 0.001f), aOrigin + Vec2(0.001f, 0.001f), [&](b2Fixture& aFixture) {
        // Box2D's ray cast does not report a solid shape that contains the origin, hence this
        // separate point test. Edge and chain shapes have no inside and never pass it.
        Collider2D* collider = ColliderOf(&aFixture);
        if (collider != nullptr && Accepts(*collider, aMask) && aFixture.TestPoint(ToB2(aOrigin))) {
            _hitScratch.push_back({collider, aOrigin, -direction, 0.0f, 0.0f});
        }
    });
    // 2. Surfaces along the ray.
    const float length = std::isfinite(aDistance) ? aDistance : InfiniteRayLength;
    // Box2D needs a ray with some length. With a zero direction or a distance of zero or less,
    // only the colliders around the origin are reported.
    if (direction.SqrLength() > 0.0f && length > 0.0f) {
        RayCollector collector(
            *this, aMask, length, _hitScratch,
            [](const PhysicsWorld& aWorld, const Collider2D& aCollider, LayerMask aLayers) { return aWorld.Accepts(aCollider, aLayers); });
        _world->RayCast(&collector, ToB2(aOrigin), ToB2(aOrigin + direction * length));
    }
    // 3. Nearest hit per collider, then nearest first (creation order breaks ties).
    std::sort(_hitScratch.begin(), _hitScratch.end(), [](const RaycastHit2D& aA, const RaycastHit2D& aB) {
        // Grouping by id with the nearest first lets std::unique keep the right hit. Collider 4 at
        // 6 and 2 and collider 1 at 3 sort to 1:3, 4:2, 4:6; the last is dropped, and the final
        // sort gives 4:2, 1:3.
        return aA.Collider->Id() != aB.Collider->Id() ? aA.Collider->Id() < aB.Collider->Id() : aA.Distance < aB.Distance;
    });
    _hitScratch.erase(std::unique(_hitScratch.begin(), _hitScratch.end(),
                                  [](const RaycastHit2D& aA, const RaycastHit2D& aB) { return aA.Collider == aB.Collider; }),
                      _hitScratch.end());
    std::sort(_hitScratch.begin(), _hitScratch.end(), [](const RaycastHit2D& aA, const RaycastHit2D& aB) {
        return aA.Distance != aB.Distance ? aA.Distance < aB.Distance : aA.Collider->Id() < aB.Collider->Id();
    });
}

int PhysicsWorld::Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask, std::span<RaycastHit2D> aResults) {
    if (aResults.empty()) {
        return 0;
    }
    // Infinity is let through as a distance, since CollectHits takes it for an endless ray; only
    // NaN is refused.
    if (!IsFinite(aOrigin) || !IsFinite(aDirection) || std::isnan(aDistance)) {
        Warn("[PhysicsWorld] Raycast with a non-finite origin, direction or distance; no hits");
        return 0;
    }
    CollectHits(aOrigin, aDirection, aDistance, aMask);
    // The hits are sorted by now, so a short span receives the nearest ones.
    const size_t count = std::min(_hitScratch.size(), aResults.size());
    std::copy_n(_hitScratch.begin(), count, aResults.begin());
    return static_cast<int>(count);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 aOrigin, Vec2 aDirection, float aDistance, LayerMask aMask) {
    // Stays empty when nothing is hit, so the result then tests as false.
    RaycastHit2D hit;
    Raycast(aOrigin, aDirection, aDistance, aMask, std::span<RaycastHit2D>(&hit, 1));
    return hit;
}

int PhysicsWorld::OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask, std::span<Collider2D*> aResults) {
    // A radius of 0 is allowed; a negative one would turn the query box inside out.
    if (!IsFinite(aCenter) || !std::isfinite(aRadius) || aRadius < 0.0f) {
        Warn("[PhysicsWorld] OverlapCircle with a bad centre or radius; nothing found");
        return 0;
    }
    _colliderScratch.clear();
    b2CircleShape circle;
    circle.m_radius = aRadius;
    b2Transform where;
    where.Set(ToB2(aCenter), 0.0f);
    const Vec2 extent(aRadius, aRadius);
    QueryBox(*_world, aCenter - extent, aCenter + extent, [&](b2Fixture& aFixture) {
        Collider2D* collider = ColliderOf(&aFixture);
        // The box query only proposes candidates. Something near a corner of the square may lie
        // outside the circle, so the real shapes are tested here.
        if (collider != nullptr && Accepts(*collider, aMask) &&
            b2TestOverlap(&circle, 0, aFixture.GetShape(), 0, where, aFixture.GetBody()->GetTransform())) {
            _colliderScratch.push_back(collider);
        }
    });
    SortUnique(_colliderScratch);
    return CopyOut(_colliderScratch, aResults);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 aCenter, float aRadius, LayerMask aMask) {
    // Stays null when nothing overlaps; with several matches the one with the lowest id is
    // returned.
    Collider2D* found = nullptr;
    OverlapCircle(aCenter, aRadius, aMask, std::span<Collider2D*>(&found, 1));
    return found;
}

int PhysicsWorld::OverlapPoint(Vec2 aPoint, LayerMask aMask, std::span<Collider2D*> aResults) {
    if (!IsFinite(aPoint)) {
        Warn("[PhysicsWorld] OverlapPoint with a non-finite point; nothing found");
        return 0;
    }
    _colliderScratch.clear();
    // The small margin only gives the query box some size; TestPoint on the exact point decides,
    // so nothing is found just for being close.
    QueryBox(*_world, aPoint - Vec2(0.001f, 0.001f), aPoint + Vec2(0.001f, 0.001f), [&](b2Fixture& aFixture) {
        Collider2D* collider = ColliderOf(&aFixture);
        if (collider != nullptr && Accepts(*collider, aMask) && aFixture.TestPoint(ToB2(aPoint))) {
            _colliderScratch.push_back(collider);
        }
    });
    // Needed because overlapping shapes of one collider would each add it to the list.
    SortUnique(_colliderScratch);
    return CopyOut(_colliderScratch, aResults);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 aPoint, LayerMask aMask) {
    Collider2D* found = nullptr;
    OverlapPoint(aPoint, aMask, std::span<Collider2D*>(&found, 1));
    return found;
}

} // namespace Platform
