#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Vexmire {

class ActionList;
class ColorAnimation;
class AngleAnimation;
class SoundPreset;

/// A switch the player presses. "Default" acts by `buttonMode` and fires the object's
/// `ActionList` when the state changes; "On" and "Off" change the look silently. Every accepted
/// call plays the angle animation's On entries (the press). Ports match by hash.
class InteractiveButton : public InteractiveBehaviour {
public:
    enum class State { On = 0, Off = 1 };
    enum class Mode { Switcher = 0, TurnOn = 1, TurnOff = 2 };

    /// One look of the button.
    struct ButtonState {
        State state = State::Off;
        std::shared_ptr<Platform::Sprite> visual;

        static void Describe(Platform::TypeBuilder<ButtonState>& aType);
    };

    State defaultState = State::Off;
    Mode buttonMode = Mode::Switcher;
    Platform::Ref<Platform::SpriteRenderer> bodySprite;
    std::vector<ButtonState> states;

    /// Finds the helpers on the object and shows `defaultState` without sound.
    void OnWake() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// Makes the first entry of aState current and shows it when it differs from the last shown.
    /// A state without an entry is warned about and the current entry kept.
    void SetState(State aState, bool aPlaySound);
    /// The entry after the current one (wrapping), shown with sound; warns on an empty table.
    void NextState();
    /// The current entry's state; `defaultState` while no entry is current.
    [[nodiscard]] State CurrentState() const;
    [[nodiscard]] int StateIndex() const { return _stateIndex; }

    static void Describe(Platform::TypeBuilder<InteractiveButton>& aType);

private:
    void UpdateVisual(bool aPlaySound);
    void FireList();

    int _stateIndex = -1;
    int _prevStateIndex = -1;
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<ColorAnimation> _colorAnimation;
    Platform::Ref<AngleAnimation> _angleAnimation;
};

inline const Platform::EnumInfo& DescribeEnum(InteractiveButton::State) {
    static const auto info = Platform::EnumInfo::Make<InteractiveButton::State>(
        "InteractiveButton.State", {{"On", InteractiveButton::State::On}, {"Off", InteractiveButton::State::Off}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(InteractiveButton::Mode) {
    static const auto info =
        Platform::EnumInfo::Make<InteractiveButton::Mode>("InteractiveButton.Mode", {{"Switcher", InteractiveButton::Mode::Switcher},
                                                                                     {"TurnOn", InteractiveButton::Mode::TurnOn},
                                                                                     {"TurnOff", InteractiveButton::Mode::TurnOff}});
    return info;
}

} // namespace Vexmire
