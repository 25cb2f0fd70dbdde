#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The equipment slots; the value is also the slot's index. Saves store the names of
/// `EquipSlotKindHelper`: never rename or renumber them.
enum class EquipSlotKind : int32_t {
    Weapon1 = 0,
    Weapon2 = 1,
    Weapon3 = 2,
    Weapon4 = 3,
    Suit = 4,
    Helmet = 5,
    Boots = 6,
    Backpack = 7,
    None = 8,
};

inline const Platform::EnumInfo& DescribeEnum(EquipSlotKind) {
    static const auto info = Platform::EnumInfo::Make<EquipSlotKind>("EquipSlotKind", {
                                                                                          {"Weapon1", EquipSlotKind::Weapon1},
                                                                                          {"Weapon2", EquipSlotKind::Weapon2},
                                                                                          {"Weapon3", EquipSlotKind::Weapon3},
                                                                                          {"Weapon4", EquipSlotKind::Weapon4},
                                                                                          {"Suit", EquipSlotKind::Suit},
                                                                                          {"Helmet", EquipSlotKind::Helmet},
                                                                                          {"Boots", EquipSlotKind::Boots},
                                                                                          {"Backpack", EquipSlotKind::Backpack},
                                                                                          {"None", EquipSlotKind::None},
                                                                                      });
    return info;
}

/// The name table of the slot kinds, by which the hero save writes and reads slots.
struct EquipSlotKindHelper {
    static constexpr std::array<EquipSlotKind, 9> intToKind = {EquipSlotKind::Weapon1, EquipSlotKind::Weapon2,  EquipSlotKind::Weapon3,
                                                               EquipSlotKind::Weapon4, EquipSlotKind::Suit,     EquipSlotKind::Helmet,
                                                               EquipSlotKind::Boots,   EquipSlotKind::Backpack, EquipSlotKind::None};
    static constexpr std::array<const char*, 9> kindToStr = {"Weapon1", "Weapon2", "Weapon3",  "Weapon4", "Suit",
                                                             "Helmet",  "Boots",   "Backpack", "None"};

    /// The kind of that value for 0 to 8; None for anything else.
    [[nodiscard]] static constexpr EquipSlotKind IntToKind(int aValue) {
        return aValue >= 0 && aValue < static_cast<int>(intToKind.size()) ? intToKind[static_cast<size_t>(aValue)] : EquipSlotKind::None;
    }
    /// The kind's name; nullptr for a value outside 0 to 8.
    [[nodiscard]] static constexpr const char* KindToStr(EquipSlotKind aKind) {
        const auto value = static_cast<int32_t>(aKind);
        return value >= 0 && value < static_cast<int32_t>(kindToStr.size()) ? kindToStr[static_cast<size_t>(value)] : nullptr;
    }
    /// The kind whose name equals the text exactly (case-sensitive); None when none does.
    [[nodiscard]] static constexpr EquipSlotKind StrToKind(std::string_view aText) {
        for (size_t i = 0; i < kindToStr.size(); ++i) {
            if (aText == kindToStr[i])
                return intToKind[i];
        }
        return EquipSlotKind::None;
    }
};

} // namespace Vexmire
