/*
 * Ties the physics world to the scene's components and to the frame loop. World() creates the
 * world together with two frame hooks, one running Simulate() and one DeliverEvents(). Components
 * register themselves so that Simulate() can copy poses in before the solver runs and out after
 * it. Events travel the other way, through one counted relay per scene object that fans them out
 * to the object's handlers. All of this shares the single State behind Get().
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

namespace {

/// Hands an object's physics events to each of its components that handles them.
class ObjectRelay : public ContactHandler2D {
public:
    explicit ObjectRelay(SceneObject& aObject) : _object(aObject) {}

    void OnCollisionEnter2D(const Collision2D& aCollision) override {
        Each([&](ContactHandler2D& aH) { aH.OnCollisionEnter2D(aCollision); });
    }
    void OnCollisionExit2D(const Collision2D& aCollision) override {
        Each([&](ContactHandler2D& aH) { aH.OnCollisionExit2D(aCollision); });
    }
    void OnTriggerEnter2D(Collider2D& aOther) override {
        Each([&](ContactHandler2D& aH) { aH.OnTriggerEnter2D(aOther); });
    }
    void OnTriggerExit2D(Collider2D& aOther) override {
        Each([&](ContactHandler2D& aH) { aH.OnTriggerExit2D(aOther); });
    }
    void OnJointBreak2D(Joint2D& aJoint) override {
        Each([&](ContactHandler2D& aH) { aH.OnJointBreak2D(aJoint); });
    }

    // Acquisions not yet released; ReleaseRelay() erases the relay when this reaches zero.
    int Users = 0;

private:
    // Calls aFn on the object's handlers in component order. If the first of three handlers
    // destroys the second, the second is skipped and the third still gets the event; a component
    // added by a handler misses the current event.
    template <typename Fn>
    void Each(Fn&& aFn) {
        // Handlers may add components; walk the ones there now, by Ref in case one goes.
        std::vector<Ref<SceneComponent>> components;
        for (const auto& component : _object.Components()) {
            if (dynamic_cast<ContactHandler2D*>(component.get()) != nullptr) {
                components.emplace_back(component.get());
            }
        }
        for (const Ref<SceneComponent>& ref : components) {
            SceneComponent* component = ref.Get();
            if (component != nullptr && !component->IsDestroyPending()) {
                // Cannot be null: the list holds just components that passed this same cast above.
                aFn(*dynamic_cast<ContactHandler2D*>(component));
            }
        }
    }

    SceneObject& _object;
};

struct State {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<Body2DComponent*> bodies; // registration order, so steps are repeatable
    std::vector<Collider2DComponent*> colliders;
    // Held by pointer, so a relay keeps its address while others come and go; joints keep a
    // pointer to theirs.
    std::map<const SceneObject*, std::unique_ptr<ObjectRelay>> relays;
    int stepHook = 0;
    int contactHook = 0;
};

State& Get() {
    static State* state = new State(); // outlives the static objects that may unregister at exit
    return *state;
}

} // namespace

PhysicsWorld& Physics2D::World() {
    State& state = Get();
    // The hooks are added only along with a world, so each world gets one pair. The step length is
    // read anew on every run, so a changed fixed step counts from the next one.
    if (state.world == nullptr) {
        state.world = std::make_unique<PhysicsWorld>();
        state.stepHook = FrameHooks::AddHook(FramePhase::PhysicsStep, [] { Simulate(Time::FixedDeltaTime()); });
        state.contactHook = FrameHooks::AddHook(FramePhase::Contacts, [] { DeliverEvents(); });
    }
    return *state.world;
}

// Unhooks the frame phases before the world goes. Relays are dropped whatever their user count;
// the next World() call starts over with a new world and new hooks.
void Physics2D::Reset() {
    State& state = Get();
    FrameHooks::RemoveHook(state.stepHook);
    FrameHooks::RemoveHook(state.contactHook);
    state.bodies.clear();
    state.colliders.clear();
    state.relays.clear();
    state.world.reset();
}

void Physics2D::ResetSettings() {
    // Reads the pointer instead of calling World(), so a reset does not create a world just to
    // configure it.
    if (PhysicsWorld* world = Get().world.get()) {
        world->SetGravity({0.0f, -9.81f}).SetQueriesHitTriggers(true).SetMatrix(LayerCollisionMatrix());
    }
    PhysicsSettings3D::Reset();
}

SceneObject* Physics2D::ObjectOf(const Collider2D* aCollider) {
    const Collider2DComponent* component = ComponentOf(aCollider);
    return component != nullptr ? &component->GetSceneObject() : nullptr;
}

SceneObject* Physics2D::ObjectOf(const Body2D* aBody) {
    const Body2DComponent* component = ComponentOf(aBody);
    return component != nullptr ? &component->GetSceneObject() : nullptr;
}

Collider2DComponent* Physics2D::ComponentOf(const Collider2D* aCollider) {
    // The cast from void* is unchecked: a collider's UserData must be null or a pointer stored as
    // Collider2DComponent*. Bodies follow the same rule with Body2DComponent*.
    return aCollider != nullptr ? static_cast<Collider2DComponent*>(aCollider->UserData) : nullptr;
}

Body2DComponent* Physics2D::ComponentOf(const Body2D* aBody) {
    return aBody != nullptr ? static_cast<Body2DComponent*>(aBody->UserData) : nullptr;
}

void Physics2D::Simulate(float aDeltaTime) {
    State& state = Get();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (state.world == nullptr || !(aDeltaTime > 0.0f)) {
        return;
    }
    // Copies: a teleport never adds or removes components, but stay safe against it.
    const std::vector<Body2DComponent*> bodies = state.bodies;
    for (Body2DComponent* body : bodies) {
        body->PushTransform();
    }
    const std::vector<Collider2DComponent*> colliders = state.colliders;
    for (Collider2DComponent* collider : colliders) {
        collider->PushPose();
    }
    // The false leaves the events waiting for DeliverEvents(), which has its own hook in the
    // Contacts phase.
    state.world->Step(aDeltaTime, false);
    // Walks the same copy as the push, so the bodies that handed in their poses are the ones that
    // get them back.
    for (Body2DComponent* body : bodies) {
        body->PullTransform();
    }
}

void Physics2D::DeliverEvents() {
    if (Get().world != nullptr) {
        Get().world->DeliverEvents();
    }
}

// The lists hold bare pointers without a duplicate check, so a component must unregister before it
// dies, and one registered twice would be pushed and pulled twice per step. Unregistering removes
// every matching entry and does nothing when there is none.
void Physics2D::Register(Body2DComponent& aBody) { Get().bodies.push_back(&aBody); }
void Physics2D::Unregister(Body2DComponent& aBody) { std::erase(Get().bodies, &aBody); }
void Physics2D::Register(Collider2DComponent& aCollider) { Get().colliders.push_back(&aCollider); }
void Physics2D::Unregister(Collider2DComponent& aCollider) { std::erase(Get().colliders, &aCollider); }

ContactHandler2D& Physics2D::AcquireRelay(SceneObject& aObject) {
    // The lookup inserts an empty entry for a new object, filled just below. A collider and a
    // joint on one object share the relay with Users at 2; the first release leaves 1, the second
    // erases it.
    auto& relay = Get().relays[&aObject];
    if (relay == nullptr) {
        relay = std::make_unique<ObjectRelay>(aObject);
    }
    ++relay->Users;
    return *relay;
}

void Physics2D::ReleaseRelay(SceneObject& aObject) {
    auto& relays = Get().relays;
    auto found = relays.find(&aObject);
    // An object without a relay is ignored. The last release destroys the handler, so a caller
    // must first clear whatever still points to it, as Joint2DComponent::Release() does with the
    // joint's target.
    if (found != relays.end() && --found->second->Users <= 0) {
        relays.erase(found);
    }
}

} // namespace Platform
