#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// One named stop of an elevator: a world height (vertical) or a world x (horizontal).
struct FloorItem {
    std::string name;
    float point = 0.0f;

    static void Describe(Platform::TypeBuilder<FloorItem>& aType);
};

/// The ordered stops of an elevator. "Before" is the entry before a stop in the list, "after"
/// the entry after it; names are matched by their first entry.
class StopList : public Platform::SceneComponent {
public:
    std::vector<FloorItem> floors;

    /// The smallest point, starting from 9999 (9999 without stops).
    [[nodiscard]] float Lowest() const;
    /// The largest point, starting from -9999.
    [[nodiscard]] float Highest() const;
    /// The name of the first stop within 0.2 of aPosition (inclusive); "" for none.
    [[nodiscard]] std::string GetCurrentFloor(float aPosition) const;
    /// The first stop of that name, or null.
    [[nodiscard]] const FloorItem* Find(const std::string& aName) const;
    /// The stop of that name exists and is not the first entry.
    [[nodiscard]] bool HasBefore(const std::string& aName) const;
    /// The name of the entry before it; "" for none.
    [[nodiscard]] std::string GetBefore(const std::string& aName) const;
    /// The stop of that name exists and is not the last entry.
    [[nodiscard]] bool HasAfter(const std::string& aName) const;
    /// The name of the entry after it; "" for none.
    [[nodiscard]] std::string GetAfter(const std::string& aName) const;

    static void Describe(Platform::TypeBuilder<StopList>& aType);

private:
    [[nodiscard]] int IndexOf(const std::string& aName) const;
};

/// The floors of a vertical elevator, listed from the top down (points are world heights), and
/// the anchor of its slider relative to the car.
class ElevatorLimit : public StopList {
public:
    Platform::Vec2 anchorOffset{0.0f, -0.25f};

    [[nodiscard]] float LowerLimit() const { return Lowest(); }
    [[nodiscard]] float UpperLimit() const { return Highest(); }
    [[nodiscard]] bool HasFloorAbove(const std::string& aName) const { return HasBefore(aName); }
    [[nodiscard]] std::string GetFloorAbove(const std::string& aName) const { return GetBefore(aName); }
    [[nodiscard]] bool HasFloorBelow(const std::string& aName) const { return HasAfter(aName); }
    [[nodiscard]] std::string GetFloorBelow(const std::string& aName) const { return GetAfter(aName); }

    static void Describe(Platform::TypeBuilder<ElevatorLimit>& aType);
};

/// The stations of a horizontal elevator, listed from left to right (points are world x).
class HelevatorLimit : public StopList {
public:
    [[nodiscard]] float LeftLimit() const { return Lowest(); }
    [[nodiscard]] float RightLimit() const { return Highest(); }
    [[nodiscard]] bool HasFloorLeft(const std::string& aName) const { return HasBefore(aName); }
    [[nodiscard]] std::string GetFloorLeft(const std::string& aName) const { return GetBefore(aName); }
    [[nodiscard]] bool HasFloorRight(const std::string& aName) const { return HasAfter(aName); }
    [[nodiscard]] std::string GetFloorRight(const std::string& aName) const { return GetAfter(aName); }

    static void Describe(Platform::TypeBuilder<HelevatorLimit>& aType);
};

} // namespace Vexmire
