#pragma once
#include <string>
#include <vector>

#include "game/core/sound/SoundId.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/PendingCalls.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class AudioSourceComponent;
class ParticleSystem;
class Transform;
class WheelJoint2DComponent;
} // namespace Platform

namespace Vexmire {

class ActionList;
class SoundPreset;

/// Shakes, swings and pops parts of a vehicle by the state of its engine, on scaled game time.
class TrolleyAnimation : public Platform::SceneComponent {
public:
    enum class Kind { EngineOn = 0, EngineIdle = 1, EngineOff = 2 };
    enum class Style { Position = 0, Rotation = 1, Scale = 2 };
    /// At the end: Once holds there, Loop starts again, Pop turns back and runs back without a
    /// lower bound, so the curve keeps being read below 0.
    enum class Loop { Once = 0, Loop = 1, Pop = 2 };

    struct AnimationItem {
        Platform::Ref<Platform::Transform> target;
        Kind kind = Kind::EngineIdle;
        Style style = Style::Position;
        Loop loop = Loop::Once;
        Platform::Vec3 from; // Euler degrees for Rotation
        Platform::Vec3 to;
        float duration = 1.0f;
        Platform::Curve curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bool _isAnimate = false;
        bool _isReverse = false;
        float _time = 0.0f;

        static void Describe(Platform::TypeBuilder<AnimationItem>& aType);
    };

    std::vector<AnimationItem> animations;

    /// Every item of aKind not animating starts: reset first with aReset, from a random time in
    /// [0, duration] with aRandomTime.
    void PlayAnimation(Kind aKind, bool aReset, bool aRandomTime);
    /// Every animating item of aKind stops; reset with aReset.
    void StopAnimation(Kind aKind, bool aReset);
    /// One step of aDeltaTime seconds (the frame runs it with the scaled frame time).
    void Advance(float aDeltaTime);
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<TrolleyAnimation>& aType);

private:
    static void Reset(AnimationItem& aItem);
    static void Apply(AnimationItem& aItem, float aFactor);
};

/// A motor vehicle of the level. "Default" toggles its engine: the wheels' motors ramp along the
/// engine items' curves, the lever swings, the exhaust and the engine loop run while it is on and
/// the idle shakes play. Whatever on `destroyMask` it hits faster than 0.3 dies. Calls that arrive
/// outside Gameplay are held and replayed, all in order, on entering it; it ignores its activity.
class Trolley : public InteractiveBehaviour, public Platform::ContactHandler2D {
public:
    enum class EngineKind { Start = 0, Stop = 1 };
    enum class VechicleState { EngineOff = 0, EngineOn = 1 };

    /// A ramp of the motors' speed, from the speed when it started to `to`.
    struct EngineItem {
        EngineKind kind = EngineKind::Start;
        float from = 0.0f; // not read
        float to = 0.0f;   // degrees per second of the wheels
        float duration = 1.0f;
        Platform::Curve curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        SoundId sound = SoundId::None; // played when the ramp starts
        bool _isActive = false;
        float _time = 0.0f;

        static void Describe(Platform::TypeBuilder<EngineItem>& aType);
    };
    /// A swing of the lever, in degrees.
    struct LeverItem {
        EngineKind kind = EngineKind::Start;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 1.0f;
        Platform::Curve curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bool _isActive = false;
        float _time = 0.0f;

        static void Describe(Platform::TypeBuilder<LeverItem>& aType);
    };

    Platform::LayerMask destroyMask;
    Platform::Ref<Platform::ParticleSystem> exhaustEffect;
    Platform::Ref<Platform::Transform> leverPivot;
    std::vector<LeverItem> leverAnimations;
    std::vector<Platform::Ref<Platform::WheelJoint2DComponent>> motors;
    std::vector<EngineItem> engines;

    /// Finds the helpers and listens to the game state.
    void OnWake() override;
    void OnDestroyed() override;
    void OnFrame() override;

    /// Outside Gameplay the call is held. "Default" runs the action list, then toggles the engine;
    /// other ports do nothing. Always true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;

    /// ActionPrimary, then the engine on (off) with its sounds.
    void BasicAction();
    /// Starts the Start ramps (a Stop ramp still running goes on), the engine loop, the exhaust,
    /// the idle shakes from a random time and the Start lever swings.
    void StartMove(bool aPlaySound);
    /// Starts the Stop ramps and halts the other ones where they are; stops the loop, the
    /// exhaust and the idle shakes and swings the lever back.
    void StopMove(bool aPlaySound);
    /// One step of the ramps and the lever swings.
    void Advance(float aDeltaTime);

    /// The first motor's speed, 0 without motors; written to every motor, keeping its torque.
    [[nodiscard]] float MotorSpeed() const;
    void SetMotorSpeed(float aSpeed);
    /// The lever pivot's local z angle, degrees.
    void SetLeverAngle(float aDegrees);
    [[nodiscard]] VechicleState State() const { return _vechicleState; }
    [[nodiscard]] const std::vector<PendingCalls::Item>& PendingList() const { return _pending.Items(); }

    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    static void Describe(Platform::TypeBuilder<Trolley>& aType);

private:
    void StartLevers(EngineKind aKind);
    void StartEngines(EngineKind aKind, bool aPlaySound);
    [[nodiscard]] Platform::Vec3 Position() const;

    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<TrolleyAnimation> _animation;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<Platform::AudioSourceComponent> _audio;
    Platform::Ref<ActionList> _actionList;
    float _initialMotorSpeed = 0.0f;
    VechicleState _vechicleState = VechicleState::EngineOff;
    PendingCalls _pending;
};

inline const Platform::EnumInfo& DescribeEnum(TrolleyAnimation::Kind) {
    static const auto info =
        Platform::EnumInfo::Make<TrolleyAnimation::Kind>("TrolleyAnimation.Kind", {{"EngineOn", TrolleyAnimation::Kind::EngineOn},
                                                                                   {"EngineIdle", TrolleyAnimation::Kind::EngineIdle},
                                                                                   {"EngineOff", TrolleyAnimation::Kind::EngineOff}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(TrolleyAnimation::Style) {
    static const auto info =
        Platform::EnumInfo::Make<TrolleyAnimation::Style>("TrolleyAnimation.Style", {{"Position", TrolleyAnimation::Style::Position},
                                                                                     {"Rotation", TrolleyAnimation::Style::Rotation},
                                                                                     {"Scale", TrolleyAnimation::Style::Scale}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(TrolleyAnimation::Loop) {
    static const auto info = Platform::EnumInfo::Make<TrolleyAnimation::Loop>(
        "TrolleyAnimation.Loop",
        {{"Once", TrolleyAnimation::Loop::Once}, {"Loop", TrolleyAnimation::Loop::Loop}, {"Pop", TrolleyAnimation::Loop::Pop}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(Trolley::EngineKind) {
    static const auto info = Platform::EnumInfo::Make<Trolley::EngineKind>(
        "Trolley.EngineKind", {{"Start", Trolley::EngineKind::Start}, {"Stop", Trolley::EngineKind::Stop}});
    return info;
}

} // namespace Vexmire
