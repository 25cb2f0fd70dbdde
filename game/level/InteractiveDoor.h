#pragma once
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

class ActionList;
class SoundPreset;
class HapticPreset;

/// A door driven by its rig. "Default" reverses it, "Open" and "Close" move it only from the
/// other side; it obeys whatever its activity. The rig's "end_anim" event moves it to the next
/// entry of `states` and fires the object's `ActionList`; "snd_open" and "snd_close" sound.
class InteractiveDoor : public InteractiveBehaviour {
public:
    enum class State { Open = 0, Opened = 1, Close = 2, Closed = 3 };

    /// One step of the door: the animation played while in it.
    struct DoorState {
        State state = State::Closed;
        std::string animation;
        bool animationLoop = false;

        static void Describe(Platform::TypeBuilder<DoorState>& aType);
    };

    State defaultState = State::Closed;
    std::vector<DoorState> states; // in playing order
    Platform::Ref<Platform::SkeletonAnimationComponent> doorAnimation;

    /// Finds the helpers, listens to the rig's events and enters `defaultState`. The base start
    /// step does not run: a door has no receivers.
    void OnStart() override;
    void OnDestroyed() override;

    /// Always true, whatever `isActive`.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// Makes the first entry of aState current and plays it when it differs from the last shown;
    /// a state without an entry is warned about and the current entry kept.
    void SetState(State aState);
    /// The entry after the current one, wrapping; warns on an empty table.
    void NextState();
    /// The current entry's state; `defaultState` while none is current.
    [[nodiscard]] State CurrentState() const;
    /// What the rig's events do, by event name.
    void OnAnimationEvent(const std::string& aName);

    static void Describe(Platform::TypeBuilder<InteractiveDoor>& aType);

private:
    void UpdateVisual();
    void Unsubscribe();

    int _stateIndex = -1;
    int _prevStateIndex = -1;
    int _eventHandler = -1;
    Platform::Ref<Platform::SkeletonAnimationComponent> _subscribed;
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<HapticPreset> _haptic;
};

inline const Platform::EnumInfo& DescribeEnum(InteractiveDoor::State) {
    static const auto info =
        Platform::EnumInfo::Make<InteractiveDoor::State>("InteractiveDoor.State", {{"Open", InteractiveDoor::State::Open},
                                                                                   {"Opened", InteractiveDoor::State::Opened},
                                                                                   {"Close", InteractiveDoor::State::Close},
                                                                                   {"Closed", InteractiveDoor::State::Closed}});
    return info;
}

} // namespace Vexmire
