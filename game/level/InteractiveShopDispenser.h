#pragma once
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"

namespace Platform {
class HingeJoint2DComponent;
class ParticleSystem;
} // namespace Platform

namespace Vexmire {

class ColorAnimation;
class RotationAnimation;
class SoundPreset;

/// The hatch of a shop: two motorised flaps and a light. "Default" opens it 2 s later and closes
/// it 2 s after that (a later "Default" restarts both waits); "Open" and "Close" act at once.
/// Closing puts the light out 0.5 s later. It acts whatever `isActive` is and always returns true.
class InteractiveShopDispenser : public InteractiveBehaviour {
public:
    enum class DispenserState { Opening = 0, Open = 1, Closing = 2, Close = 3 };

    static constexpr float kOpenDelay = 2.0f;     // seconds from "Default" to opening
    static constexpr float kCloseDelay = 2.0f;    // seconds from opening to closing
    static constexpr float kLightOffDelay = 0.5f; // seconds from closing to the light's change

    Platform::Ref<Platform::HingeJoint2DComponent> leftJoint;
    Platform::Ref<Platform::HingeJoint2DComponent> rightJoint;
    Platform::Ref<Platform::ParticleSystem> dustLeft;
    Platform::Ref<Platform::ParticleSystem> dustRight;
    float speed = 200.0f; // flap motor speed, degrees per second

    void OnWake() override;
    void OnFrame() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// One frame of the waits, with aDeltaTime seconds of game time.
    void Advance(float aDeltaTime);
    void Open();
    void Close();

    [[nodiscard]] DispenserState State() const { return _state; }
    [[nodiscard]] bool IsLightOn() const { return _isLightOn; }

    static void Describe(Platform::TypeBuilder<InteractiveShopDispenser>& aType);

private:
    void UpdateVisual(bool aLightOn);
    void SetMotors(float aLeft, float aRight);
    [[nodiscard]] bool IsShut() const { return _state == DispenserState::Closing || _state == DispenserState::Close; }

    Platform::Ref<ColorAnimation> _colorAnimation;
    Platform::Ref<RotationAnimation> _rotateAnimation;
    Platform::Ref<SoundPreset> _sounds;
    bool _openWait = false;
    float _openDelay = 0.0f;
    bool _autoClose = false;
    float _closeDelay = 0.0f;
    DispenserState _state = DispenserState::Close;
    bool _isLightOn = false;
    float _lightOffDelay = 0.0f;
};

inline const Platform::EnumInfo& DescribeEnum(InteractiveShopDispenser::DispenserState) {
    using S = InteractiveShopDispenser::DispenserState;
    static const auto info =
        Platform::EnumInfo::Make<S>("InteractiveShopDispenser.DispenserState",
                                    {{"Opening", S::Opening}, {"Open", S::Open}, {"Closing", S::Closing}, {"Close", S::Close}});
    return info;
}

} // namespace Vexmire
