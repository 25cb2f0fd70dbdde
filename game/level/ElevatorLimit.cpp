/*
 * Answers questions about the named stops of an elevator: its extremes, the stop at a position and
 * the neighbours of a stop. Name lookups go through one index search, so a duplicate name resolves
 * to its first entry everywhere. Nothing is cached, so changes to the list count from the next
 * call.
 */
#include "game/level/ElevatorLimit.h"

#include <algorithm>
#include <cmath>

namespace Vexmire {

void FloorItem::Describe(Platform::TypeBuilder<FloorItem>& aType) {
    aType.Name("FloorItem");
    aType.Field("name", &FloorItem::name).Serialized();
    aType.Field("point", &FloorItem::point).Serialized();
}

float StopList::Lowest() const {
    // Points must stay below this start value: a list holding only 12000 would still give 9999.
    // Without stops the lowest value exceeds the highest, 9999 against -9999.
    float lowest = 9999.0f;
    for (const FloorItem& floor : floors)
        lowest = std::min(lowest, floor.point);
    return lowest;
}

float StopList::Highest() const {
    float highest = -9999.0f;
    for (const FloorItem& floor : floors)
        highest = std::max(highest, floor.point);
    return highest;
}

std::string StopList::GetCurrentFloor(float aPosition) const {
    // List order decides, not closeness: with stops at 1.0 and 1.3 in that order, position 1.18
    // gives the first, although the second is nearer.
    for (const FloorItem& floor : floors) {
        if (std::fabs(floor.point - aPosition) <= 0.2f)
            return floor.name;
    }
    return {};
}

int StopList::IndexOf(const std::string& aName) const {
    for (size_t i = 0; i < floors.size(); ++i) {
        if (floors[i].name == aName)
            return static_cast<int>(i);
    }
    return -1;
}

const FloorItem* StopList::Find(const std::string& aName) const {
    const int index = IndexOf(aName);
    // The pointer leads into `floors` and is good only until that list changes.
    return index < 0 ? nullptr : &floors[static_cast<size_t>(index)];
}

// Rejects both the first entry (0) and an unknown name (-1).
bool StopList::HasBefore(const std::string& aName) const { return IndexOf(aName) > 0; }

std::string StopList::GetBefore(const std::string& aName) const {
    const int index = IndexOf(aName);
    return index > 0 ? floors[static_cast<size_t>(index - 1)].name : std::string();
}

bool StopList::HasAfter(const std::string& aName) const {
    const int index = IndexOf(aName);
    // The lower check is needed: an unknown name gives -1, and -1 + 1 = 0 would pass the upper one
    // in any list with stops.
    return index >= 0 && index + 1 < static_cast<int>(floors.size());
}

std::string StopList::GetAfter(const std::string& aName) const {
    return HasAfter(aName) ? floors[static_cast<size_t>(IndexOf(aName) + 1)].name : std::string();
}

void StopList::Describe(Platform::TypeBuilder<StopList>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("floors", &StopList::floors).Serialized();
}

void ElevatorLimit::Describe(Platform::TypeBuilder<ElevatorLimit>& aType) {
    aType.Base<StopList>().Name("ElevatorLimit");
    aType.Field("anchorOffset", &ElevatorLimit::anchorOffset).Serialized();
}

void HelevatorLimit::Describe(Platform::TypeBuilder<HelevatorLimit>& aType) { aType.Base<StopList>().Name("HelevatorLimit"); }

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::ElevatorLimit)
PLATFORM_REGISTER_TYPE(Vexmire::HelevatorLimit)
