#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/assets/Template.h"
#include "platform/core/Color.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Joint2DComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class EffectPreset;
class SoundPreset;

/// Marks the body that carries `InteractiveJoint`s; its own sprite's enabled flag is copied to
/// every sprite in its hierarchy when it changes, so hiding the port hides its connectors.
class InteractiveJointPort : public Platform::SceneComponent {
public:
    std::shared_ptr<Platform::Template> connectionPrefab; // the visual connector

    /// Finds its own sprite and every sprite in its hierarchy.
    void OnStart() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<InteractiveJointPort>& aType);

private:
    std::vector<Platform::Ref<Platform::SpriteRenderer>> _childSprites;
    Platform::Ref<Platform::SpriteRenderer> _sprite;
    bool _hasSprite = false;
    bool _prevStatus = false;
};

/// A physics joint between two bodies, made at authoring time, that a call on the interactive
/// behaviour beside it cuts once, with the Kill effect and sound at the connected anchor.
class InteractiveJoint : public Platform::SceneComponent, public IActionReciever {
public:
    /// The collider at a world point on a mask; the physics world's point query unless replaced.
    using PointQuery = std::function<Platform::SceneObject*(const Platform::Vec2&, Platform::LayerMask)>;

    Platform::Color jointColor{1.0f, 0.5f, 0.0f, 1.0f};
    Platform::LayerMask connectionMask;
    bool useLimits = false;          // a fixed joint (true) or a hinge joint (false)
    bool useVisualConnection = true; // add the port's connector
    float breakForce = -1.0f;        // -1 or less: the engine's default
    Platform::Ref<Platform::Joint2DComponent> jointRef;
    Platform::Vec2 jointTarget{0.2f, 0.0f}; // the other end, relative to the object's position

    /// Finds the effect and sound tables; warns when no joint was made.
    void OnWake() override;
    /// Cuts the joint once (see the class comment); always true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;

    /// Authoring time: makes the joint from the port at the object's position to the body at
    /// position + `jointTarget`.
    void Create(const PointQuery& aQuery = {});
    /// Authoring time: forgets the joint and clears the port's joints and children.
    void Clear(const PointQuery& aQuery = {});

    /// The physics world's point query.
    [[nodiscard]] static Platform::SceneObject* PhysicsQuery(const Platform::Vec2& aPoint, Platform::LayerMask aMask);

    static void Describe(Platform::TypeBuilder<InteractiveJoint>& aType);

private:
    Platform::Ref<EffectPreset> _effect;
    Platform::Ref<SoundPreset> _sound;
};

/// Makes or clears the joints of every direct child that has an `InteractiveJoint`.
class InteractiveJointHelper : public Platform::SceneComponent {
public:
    void UpdateJoints(const InteractiveJoint::PointQuery& aQuery = {});
    void ClearJoints(const InteractiveJoint::PointQuery& aQuery = {});

    static void Describe(Platform::TypeBuilder<InteractiveJointHelper>& aType);
};

} // namespace Vexmire
