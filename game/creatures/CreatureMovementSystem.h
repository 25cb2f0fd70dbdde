#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/fsm/StateID.h"
#include "platform/core/Vec2.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class CreatureInput;
class CreatureNode;
class TouchState;

/// Moves the zombies and turrets each frame, last node to first, skipping the ones the stage
/// cache has put to sleep: their `CreatureInput` becomes motion (stun, jump, heavier falls, wall
/// stops, smoothed speed and velocity, fall tracking with a deadly landing), their body machine
/// gets the posture, a "foot_step" makes dust, and their AI agent ticks.
class CreatureMovementSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 5; // in the Gameplay scenario
    /// The creatures' minds and bodies draw from this stream (their templates' agents and machines too).
    static constexpr const char* kRandomStream = "AI";

    /// What one movement step decided.
    struct Motion {
        Platform::Vec2 velocity; // the body's new velocity
        bool moved = false;      // false while stunned: the body is left to physics
        bool deadlyFall = false; // landed from `deathFallHeight` or more
    };

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    void Execute() override;

    /// One movement step of a creature whose body moves at aVelocity and whose entity stands at
    /// height aY, with the contacts aTouches, a carrying platform's x velocity and the world's
    /// gravity along y. Updates the input's commands, smoothing and fall tracking.
    static Motion Move(CreatureInput& aInput, const TouchState& aTouches, Platform::Vec2 aVelocity, float aY, float aTransportX,
                       float aDeltaTime, float aGravityY);
    /// The posture: `Attack` on the attack command, else by the smoothed speed on the ground
    /// (Idle up to 0.2, Walk up to 2, Run above) or by the vertical velocity in the air.
    [[nodiscard]] static Kelmont::FSM::StateID ChooseState(bool aAttack, bool aGrounded, float aSmoothedSpeed, float aVerticalVelocity);
    /// A deadly landing: a melee blow of the creature's whole health on itself, pushing down.
    static void KillByFall(CreatureNode& aNode);

private:
    void Step(CreatureNode& aNode, float aDeltaTime, float aTimeScale);

    std::shared_ptr<Kelmont::KelNodeList<CreatureNode>> _creatureNodes;
};

} // namespace Vexmire
