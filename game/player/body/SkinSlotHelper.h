#pragma once
#include <string>
#include <vector>

#include "game/player/body/SkinSlot.h"

namespace Vexmire {

/// Names of the hero's skin slots (a slot's name is its value's name).
struct SkinSlotHelper {
    static constexpr int kCount = 27;
    /// The slot's name, or "" for a value outside 0..26.
    [[nodiscard]] static std::string AsString(SkinSlot aSlot);
    /// The 27 names in value order.
    [[nodiscard]] static std::vector<std::string> GetValues();
    /// Head to Arm_R_On (0..11).
    [[nodiscard]] static bool IsBodySlot(SkinSlot aSlot);
    /// Groin to Foot_R (17..23).
    [[nodiscard]] static bool IsLegsSlot(SkinSlot aSlot);
};

} // namespace Vexmire
