#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Platform {
class SpriteRenderer;
class BoxCollider2DComponent;
} // namespace Platform

namespace Vexmire {

class ColorAnimation;
class RotationAnimation;

/// The on/off state of a lamp.
enum class LampState { On = 0, Off = 1 };

inline const Platform::EnumInfo& DescribeEnum(LampState) {
    static const auto info = Platform::EnumInfo::Make<LampState>("LampState", {{"On", LampState::On}, {"Off", LampState::Off}});
    return info;
}

/// The switching every lamp and wall shares: "Default" toggles, "On" and "Off" set; it acts only
/// while active and then `SetActivity(!isOnce)`. Ports match by name.
class InteractiveSwitchable : public InteractiveBehaviour {
public:
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    static void Describe(Platform::TypeBuilder<InteractiveSwitchable>& aType) { aType.Base<InteractiveBehaviour>(); }

protected:
    [[nodiscard]] virtual bool IsOn() const = 0;
    virtual void Switch(bool aOn) = 0;
};

/// A lamp beside a door that lights up and spins. Off: the colour animation's Hide entries, and
/// when they finish the spin stops; On: its Show entries and the spin.
class InteractiveDoorIndicator : public InteractiveSwitchable {
public:
    using State = LampState;

    void OnWake() override;
    /// Acts only when aState differs from the current one.
    void SetState(State aState);
    [[nodiscard]] State GetState() const { return _state; }

    static void Describe(Platform::TypeBuilder<InteractiveDoorIndicator>& aType);

protected:
    [[nodiscard]] bool IsOn() const override { return _state == State::On; }
    void Switch(bool aOn) override { SetState(aOn ? State::On : State::Off); }

private:
    Platform::Ref<ColorAnimation> _colorAnimation;
    Platform::Ref<RotationAnimation> _rotateAnimation;
    State _state = State::Off;
};

/// A lamp with a sprite per state. Its first look is forced when it starts.
class InteractiveLight : public InteractiveSwitchable {
public:
    using State = LampState;

    /// One look of the lamp.
    struct LightState {
        State state = State::On;
        std::shared_ptr<Platform::Sprite> sprite;

        static void Describe(Platform::TypeBuilder<LightState>& aType);
    };

    State initialState = State::On; // the current state once started
    std::vector<LightState> states;

    void OnStart() override;
    /// When aState differs: stores it, shows its sprite (the last entry of that state wins) and
    /// plays the colour animation's On or Off entries. A state without an entry is warned about.
    void TurnTo(State aState);

    static void Describe(Platform::TypeBuilder<InteractiveLight>& aType);

protected:
    [[nodiscard]] bool IsOn() const override { return initialState == State::On; }
    void Switch(bool aOn) override { TurnTo(aOn ? State::On : State::Off); }

private:
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    Platform::Ref<ColorAnimation> _colorAnimation;
};

/// A barrier: its box collider is solid while enabled and a trigger (bodies pass) while not.
class InteractiveWall : public InteractiveSwitchable {
public:
    bool IsEnabled = true;

    void OnWake() override;
    void SetSolid(bool aSolid);

    static void Describe(Platform::TypeBuilder<InteractiveWall>& aType);

protected:
    [[nodiscard]] bool IsOn() const override { return IsEnabled; }
    void Switch(bool aOn) override { SetSolid(aOn); }

private:
    Platform::Ref<Platform::BoxCollider2DComponent> _collider;
};

} // namespace Vexmire
