#pragma once
#include <string>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// What an action item does with its target.
enum class ActionMode { Call = 0, Enable = 1, Disable = 2 };

inline const Platform::EnumInfo& DescribeEnum(ActionMode) {
    static const auto info = Platform::EnumInfo::Make<ActionMode>(
        "ActionMode", {{"Call", ActionMode::Call}, {"Enable", ActionMode::Enable}, {"Disable", ActionMode::Disable}});
    return info;
}

/// Which contacts of a trigger area fire an item: the entry, the exit or both.
enum class TriggerTouchMode { BeganTouch = 0, EndTouch = 1, BeganAndEndTouch = 2 };

inline const Platform::EnumInfo& DescribeEnum(TriggerTouchMode) {
    static const auto info =
        Platform::EnumInfo::Make<TriggerTouchMode>("TriggerTouchMode", {{"BeganTouch", TriggerTouchMode::BeganTouch},
                                                                        {"EndTouch", TriggerTouchMode::EndTouch},
                                                                        {"BeganAndEndTouch", TriggerTouchMode::BeganAndEndTouch}});
    return info;
}

/// The link between level objects: when it fires, act on `target` by `mode` (on `port` with
/// `arguments`), after `delay` seconds of game time. A value record, copied wherever it is read;
/// it holds its target and caller by weak handles and owns neither.
struct ActionItem {
    Platform::Ref<InteractiveBehaviour> target;                // the object acted on
    ActionMode mode = ActionMode::Call;                        // what is done with it
    float delay = 0.0f;                                        // seconds of game time before the item runs
    std::string port;                                          // passed to the target's CallAction
    std::string arguments;                                     // passed to the target's CallAction
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch; // read by trigger areas only
    Platform::Color linkColor;                                 // the link's colour in the level editor
    bool isCalled = false;                                     // ran (or, in a trigger, was scheduled)
    bool isOpened = false;                                     // level-editor state
    bool isWaitingForProcessing = false;                       // level-editor state
    Platform::Ref<Platform::SceneObject> Caller;               // stored by an action list while it runs

    /// Acts on the target by mode, with aCaller (nullptr for none): `Call` runs its `CallAction`
    /// (the result ignored), `Enable` and `Disable` its `SetActivity`; any other mode does nothing.
    /// False, with nothing done, when the target is missing (never set, or destroyed).
    bool Perform(Platform::SceneObject* aCaller) const;

    static void Describe(Platform::TypeBuilder<ActionItem>& aType);
};

} // namespace Vexmire
