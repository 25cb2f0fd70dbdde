/*
 * Converts slots to names through the enum's table and sorts them into body and legs by numeric
 * range.
 */
#include "game/player/body/SkinSlotHelper.h"

namespace Vexmire {

std::string SkinSlotHelper::AsString(SkinSlot aSlot) {
    const auto value = static_cast<int>(aSlot);
    // The enum can hold any int through a cast, so the range is checked before the table is asked.
    if (value < 0 || value >= kCount)
        return "";
    const std::string* name = DescribeEnum(aSlot).NameOf(value);
    return name != nullptr ? *name : std::string();
}

std::vector<std::string> SkinSlotHelper::GetValues() {
    std::vector<std::string> names;
    names.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        names.push_back(AsString(static_cast<SkinSlot>(i)));
    return names;
}

bool SkinSlotHelper::IsBodySlot(SkinSlot aSlot) {
    const auto value = static_cast<int>(aSlot);
    return value >= 0 && value <= 11;
}

bool SkinSlotHelper::IsLegsSlot(SkinSlot aSlot) {
    const auto value = static_cast<int>(aSlot);
    // Weapon and point slots fail both range tests.
    return value >= 17 && value <= 23;
}

} // namespace Vexmire
