#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "game/level/PendingCalls.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {
class AudioSourceComponent;
class Body2DComponent;
class HingeJoint2DComponent;
class ParticleSystem;
class SliderJoint2DComponent;
class Transform;
} // namespace Platform

namespace Vexmire {

class ActionList;
class ElevatorLimit;
class HelevatorLimit;
class SoundPreset;
class StopList;

/// Last direction of travel of a vertical elevator: Up goes to the floor before in its list.
enum class ElevatorDir { Up = 0, Down = 1 };
/// Last direction of travel of a horizontal elevator: Left goes to the station before in its list.
enum class HelevatorDir { Left = 0, Right = 1 };

/// One look of an elevator's call button for a direction: its face and the light shown with it.
template <class TDir>
struct ElevatorButtonState {
    TDir direction{};
    std::shared_ptr<Platform::Sprite> sprite;
    Platform::Ref<Platform::SpriteRenderer> lightEffect;

    template <class T>
    static void DescribeFields(Platform::TypeBuilder<T>& aType) {
        aType.Field("direction", &T::direction).Serialized();
        aType.Field("sprite", &T::sprite).Serialized();
        aType.Field("lightEffect", &T::lightEffect).Serialized();
    }
};

/// What the two elevators share: ports "Default" (the car's button) and "MoveTo" (go to the
/// stop named by the arguments), the basic action, the move to a stop with its braking along
/// `stopCurve`, arrival, the stuck test, the stop and the button's look. Both ignore their
/// activity flags. Calls that arrive outside Gameplay are held and replayed on entering it.
///
/// Directions are kept as sides of the stop list: the "before" side (`Up`, `Left`) goes to the
/// entry before the current stop, the "after" side (`Down`, `Right`) to the entry after it.
class ElevatorBase : public InteractiveBehaviour {
public:
    Platform::Ref<Platform::SpriteRenderer> button;  // the call button's face
    std::shared_ptr<Platform::Sprite> turnOffSprite; // the face while stopped
    Platform::Curve stopCurve;                       // braking profile over 0..1; empty: no braking

    void OnDestroyed() override;
    void OnFrame() override;

    /// In Gameplay: "Default" runs the action list, then the basic action; "MoveTo" moves to the
    /// stop named by aArguments; other ports do nothing. Outside Gameplay the call is held.
    /// Always true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }
    [[nodiscard]] bool IsSupportArgs() const override { return true; }

    /// The car's button: carries on past a near target, turns back in mid travel, or goes on from
    /// a stop in the last direction (turning at the end of the line).
    void BasicAction();
    /// Stops a moving car without sound, then moves to the stop of that name; warns (and stays
    /// stopped) when there is none. A car already within 0.075 of it only runs its list.
    void MoveToFloor(const std::string& aName);
    /// Stops the car (with the ActionSecondary sound when aPlaySound) and turns the light off.
    void StopMove(bool aPlaySound);

    [[nodiscard]] virtual float MotorSpeed() const = 0;
    virtual void SetMotorSpeed(float aSpeed) = 0;

    [[nodiscard]] bool IsMoving() const { return _isActive; }
    [[nodiscard]] bool IsBreaking() const { return _isBreaking; }
    [[nodiscard]] const std::string& Floor() const { return _floor; }
    [[nodiscard]] float MoveToPoint() const { return _moveToPoint; }
    [[nodiscard]] const std::vector<PendingCalls::Item>& PendingList() const { return _pending.Items(); }

    static void Describe(Platform::TypeBuilder<ElevatorBase>& aType);

protected:
    /// The shared part of waking: helpers, the starting floor (aFallbackFloor when between
    /// stops), the state service and the button's look.
    void WakeCommon(const std::string& aFallbackFloor, PendingCalls::Replay aReplay);

    [[nodiscard]] virtual const StopList* Stops() const = 0;
    /// The position along the car's axis (y or x) and the velocity along it.
    [[nodiscard]] virtual float AxisPosition() const = 0;
    [[nodiscard]] virtual float AxisVelocity() const = 0;
    [[nodiscard]] virtual bool IsAfterSide() const = 0;
    virtual void SetAfterSide(bool aAfter) = 0;
    /// The side a target at aPoint lies on, seen from aPosition.
    [[nodiscard]] virtual bool AfterSideFor(float aPoint, float aPosition) const = 0;
    /// The motor speed that starts a move towards aAfter's side.
    [[nodiscard]] virtual float StartSpeed(bool aAfter) const = 0;
    [[nodiscard]] virtual std::string MissingStationText(const std::string& aName) const = 0;
    virtual void PlayStartEffects() = 0;
    /// Hooks of the vertical car's gear: a start, the braking factor, each frame's turn.
    virtual void OnStarted() {}
    virtual void OnBraking(float aFactor) { (void)aFactor; }
    virtual void OnMoveStep(float aDeltaTime) { (void)aDeltaTime; }
    /// The faces and lights of the current direction.
    virtual void ShowButton() = 0;
    /// Every light hidden.
    virtual void HideLights() = 0;

    void StartMove(bool aAfter);
    void RunList();
    void TurnLightOff();
    [[nodiscard]] Platform::Vec3 CarPosition() const;

    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<Platform::Body2DComponent> _body;
    Platform::Ref<Platform::AudioSourceComponent> _audio;
    Platform::Ref<ActionList> _actionList;
    bool _isActive = false; // moving
    float _activeTime = 0.0f;
    float _moveToPoint = 0.0f;
    std::string _floor;
    bool _isBreaking = false;
    float _initialBrake = 0.0f;
    float _initialMotorSpeed = 0.0f;
    PendingCalls _pending;

private:
    /// The same side's neighbour of _floor when there is one, else the other side's.
    void GoOn(bool aAfter, bool aStopFirst);
};

/// A platform on a slider joint with a motor, moving between floors given as heights. It turns
/// a gear while it moves, a body of `reverseMask` caught in its reverse rectangle while it goes
/// down sends it back up, and it kills a creature of `destroyMask` it comes down on. Only the
/// first call held outside Gameplay is replayed.
class VerticalElevator : public ElevatorBase, public Platform::ContactHandler2D {
public:
    struct ButtonState : ElevatorButtonState<ElevatorDir> {
        static void Describe(Platform::TypeBuilder<ButtonState>& aType);
    };

    ElevatorDir currentDir = ElevatorDir::Up;
    bool enableReverse = true;
    Platform::LayerMask reverseMask;
    Platform::LayerMask destroyMask;
    Platform::Vec2 reverseAreaOffset;
    Platform::Vec2 reverseAreaSize;
    std::vector<ButtonState> states;
    Platform::Ref<Platform::Transform> gearTransform;
    float gearAngularVelocity = 0.0f; // degrees per second at full speed
    Platform::Ref<Platform::ParticleSystem> sparkEffect;
    Platform::Ref<Platform::SliderJoint2DComponent> sliderJoint;
    Platform::Ref<Platform::Transform> anchor;

    /// Finds the helpers, takes the floor it stands at ("" between floors), listens to the game
    /// state, shows the button with its light off, then places the anchor and sets the slider's
    /// limits from `ElevatorLimit.anchorOffset` and the floors.
    void OnWake() override;

    /// The slider's motor speed.
    [[nodiscard]] float MotorSpeed() const override;
    void SetMotorSpeed(float aSpeed) override;
    [[nodiscard]] float GearSpeed() const { return _gearAngularVelocity; }

    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    static void Describe(Platform::TypeBuilder<VerticalElevator>& aType);

protected:
    [[nodiscard]] const StopList* Stops() const override;
    [[nodiscard]] float AxisPosition() const override;
    [[nodiscard]] float AxisVelocity() const override;
    [[nodiscard]] bool IsAfterSide() const override { return currentDir == ElevatorDir::Down; }
    void SetAfterSide(bool aAfter) override { currentDir = aAfter ? ElevatorDir::Down : ElevatorDir::Up; }
    [[nodiscard]] bool AfterSideFor(float aPoint, float aPosition) const override { return aPoint < aPosition; }
    [[nodiscard]] float StartSpeed(bool aAfter) const override { return aAfter ? -1.0f : 1.0f; }
    [[nodiscard]] std::string MissingStationText(const std::string& aName) const override;
    void PlayStartEffects() override;
    void OnStarted() override { _gearAngularVelocity = gearAngularVelocity; }
    void OnBraking(float aFactor) override { _gearAngularVelocity = gearAngularVelocity * (1.0f - aFactor); }
    void OnMoveStep(float aDeltaTime) override;
    void ShowButton() override;
    void HideLights() override;

private:
    void PlaceAnchor();

    Platform::Ref<ElevatorLimit> _limit;
    float _gearAngularVelocity = 0.0f;
};

/// A cart driven by the motors of its hinge joints, moving between stations given as x
/// positions. A cart away from every station starts at `defaultFloor`. Every call held outside
/// Gameplay is replayed, in the order they came.
class HorizontalElevator : public ElevatorBase {
public:
    struct ButtonState : ElevatorButtonState<HelevatorDir> {
        static void Describe(Platform::TypeBuilder<ButtonState>& aType);
    };
    /// One driven wheel and the effect played when the cart starts.
    struct MotorItem {
        Platform::Ref<Platform::HingeJoint2DComponent> joint;
        Platform::Ref<Platform::ParticleSystem> effect;

        static void Describe(Platform::TypeBuilder<MotorItem>& aType);
    };

    HelevatorDir currentDir = HelevatorDir::Left;
    std::string defaultFloor = "floor_1";
    std::vector<ButtonState> states;
    float motorSpeed = 20.0f; // degrees per second of the wheels
    std::vector<MotorItem> motors;

    /// Finds the helpers, takes the station it stands at (`defaultFloor` when away from all),
    /// listens to the game state and shows the button with its light off.
    void OnWake() override;

    /// Read from the first motor (0 without motors), written to every motor.
    [[nodiscard]] float MotorSpeed() const override;
    void SetMotorSpeed(float aSpeed) override;

    static void Describe(Platform::TypeBuilder<HorizontalElevator>& aType);

protected:
    [[nodiscard]] const StopList* Stops() const override;
    [[nodiscard]] float AxisPosition() const override;
    [[nodiscard]] float AxisVelocity() const override;
    [[nodiscard]] bool IsAfterSide() const override { return currentDir == HelevatorDir::Right; }
    void SetAfterSide(bool aAfter) override { currentDir = aAfter ? HelevatorDir::Right : HelevatorDir::Left; }
    [[nodiscard]] bool AfterSideFor(float aPoint, float aPosition) const override { return aPoint > aPosition; }
    [[nodiscard]] float StartSpeed(bool aAfter) const override { return aAfter ? motorSpeed : -motorSpeed; }
    [[nodiscard]] std::string MissingStationText(const std::string& aName) const override;
    void PlayStartEffects() override;
    void ShowButton() override;
    void HideLights() override;

private:
    Platform::Ref<HelevatorLimit> _limit;
};

inline const Platform::EnumInfo& DescribeEnum(ElevatorDir) {
    static const auto info = Platform::EnumInfo::Make<ElevatorDir>("ElevatorDir", {{"Up", ElevatorDir::Up}, {"Down", ElevatorDir::Down}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(HelevatorDir) {
    static const auto info =
        Platform::EnumInfo::Make<HelevatorDir>("HelevatorDir", {{"Left", HelevatorDir::Left}, {"Right", HelevatorDir::Right}});
    return info;
}

} // namespace Vexmire
