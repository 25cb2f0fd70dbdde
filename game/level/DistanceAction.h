#pragma once
#include <string>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Collider2D;
class SceneObject;
class Transform;
} // namespace Platform

namespace Vexmire {

class InteractiveBehaviour;
class InteractivePointer;

/// What using an object looks like to the player; descriptive only, no game logic reads it.
enum class ActionKind { Activate = 0, Pickup = 1, Open = 2, Looting = 3, Buy = 4 };

inline const Platform::EnumInfo& DescribeEnum(ActionKind) {
    static const auto info = Platform::EnumInfo::Make<ActionKind>("ActionKind", {{"Activate", ActionKind::Activate},
                                                                                 {"Pickup", ActionKind::Pickup},
                                                                                 {"Open", ActionKind::Open},
                                                                                 {"Looting", ActionKind::Looting},
                                                                                 {"Buy", ActionKind::Buy}});
    return info;
}

/// The reach of the action key over a level object or a pick-up, on a scene object with a 2D
/// trigger collider. A valid body entering the trigger sets `IsOver`, a valid body leaving it
/// clears it (a flag, not a count: any valid body leaving clears it). The hero's action system
/// selects the nearest object within `callDistance` of `Position`, gives it a pointer and calls
/// it through `CallAction` when the action key is pressed.
class DistanceAction : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    float callDistance = 1.0f;    // greatest distance from `Position` to the hero at which it can be selected
    float cooldown = 0.6f;        // seconds after a use before the pointer shows again
    Platform::Vec3 areaOffset;    // offset of the use point from the object
    Platform::Vec3 pointerOffset; // offset of the pointer from the object
    float pointerOffsetZ = 0.0f;  // depth given to the pointer
    ActionKind actionKind = ActionKind::Activate;
    bool updatePosition = false; // the pointer follows the object every frame
    bool frontLayer = false;     // the pointer draws on "Front" instead of "Gameplay"
    bool isCheckForTag = true;   // only bodies whose tag is in `tags` count
    std::vector<std::string> tags{"Player"};

    /// Finds the transform and the behaviour on the object.
    void OnWake() override;

    /// A valid body is inside the trigger area.
    [[nodiscard]] bool IsOver() const { return _isOver; }
    void SetOver(bool aValue) { _isOver = aValue; }
    /// The action system chose this object.
    [[nodiscard]] bool IsSelected() const { return _isSelected; }
    void SetSelected(bool aValue) { _isSelected = aValue; }
    /// The pointer the action system gave the object; nullptr while it has none.
    [[nodiscard]] InteractivePointer* Pointer() const { return _pointer.Get(); }
    void SetPointer(InteractivePointer* aPointer) { _pointer = aPointer; }
    /// A request, from an object whose use failed, to bring the pointer back.
    bool RestorePointer = false;
    /// The object's local position plus `areaOffset`.
    [[nodiscard]] Platform::Vec3 Position() const;
    /// The behaviour on the same object; nullptr for a pick-up.
    [[nodiscard]] InteractiveBehaviour* Action() const { return _action.Get(); }

    /// Calls the behaviour on "Default" with no arguments; false, with a warning, without one.
    bool CallAction(Platform::SceneObject* aCaller);
    /// Clears `IsOver` and the selection.
    void Reset();

    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;
    void OnTriggerExit2D(Platform::Collider2D& aOther) override;
    /// Whether aOther counts: any collider without the tag check, else one whose object's tag is in `tags`.
    [[nodiscard]] bool IsValid(const Platform::Collider2D& aOther) const;

    static void Describe(Platform::TypeBuilder<DistanceAction>& aType);

private:
    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<InteractiveBehaviour> _action;
    Platform::Ref<InteractivePointer> _pointer;
    bool _isOver = false;
    bool _isSelected = false;
};

} // namespace Vexmire
