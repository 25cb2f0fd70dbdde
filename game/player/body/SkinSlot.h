/*
 * Defines the skin slots as fixed integers together with the table that maps each to its text
 * name. The numbers serve as loop indices and as range limits in SkinSlotHelper, while the names
 * become part of the rig's slot and attachment names in ProcedureSkin. Order, numbers and strings
 * are therefore all relied on outside this enum.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The slots of the hero's run-time skin; a slot's name is its value's name. Stored as int.
enum class SkinSlot : int32_t {
    // Values 0 to 11 form the body range that IsBodySlot tests by number, so a value inserted or
    // moved here changes that test.
    Head = 0,
    Scarf_A = 1,
    Scarf_B = 2,
    Body = 3,
    Shoulder_L = 4,
    Forearm_L = 5,
    Arm_L = 6,
    Arm_L_Weapon = 7,
    Shoulder_R = 8,
    Forearm_R = 9,
    Arm_R = 10,
    Arm_R_On = 11,
    // Values 12 to 16 belong to neither the body nor the legs range.
    WeaponA = 12,
    WeaponB = 13,
    // With "_Slot" appended, this and the next two names equal the default point slot names in
    // ProcedureAnimation, such as "Hot_Point_Slot".
    Hot_Point = 14,
    Collet_Point = 15,
    Magazine_Point = 16,
    // Start of the legs range, 17 to 23, which IsLegsSlot tests by number.
    Groin = 17,
    Hip_L = 18,
    Shin_L = 19,
    Foot_L = 20,
    Hip_R = 21,
    Shin_R = 22,
    Foot_R = 23,
    // These continue the numbering after the legs instead of following WeaponB, which leaves the
    // values before them unchanged; 24 to 26 lie outside both ranges.
    WeaponB02 = 24,
    WeaponB03 = 25,
    // The highest value plus one is SkinSlotHelper::kCount, 27. Loops over all slots run from 0 to
    // that count, so the values must stay without gaps and a new one needs the count raised.
    WeaponB04 = 26,
};

// The parameter is unnamed because only its type matters: it selects this overload for SkinSlot,
// whatever value is passed.
inline const Platform::EnumInfo& DescribeEnum(SkinSlot) {
    // Built on the first call and shared by later ones. The strings are what AsString returns, so
    // changing one changes the rig names that ProcedureSkin looks up, and a new enumerator needs
    // its own entry here.
    static const auto info = Platform::EnumInfo::Make<SkinSlot>("SkinSlot", {
                                                                                {"Head", SkinSlot::Head},
                                                                                {"Scarf_A", SkinSlot::Scarf_A},
                                                                                {"Scarf_B", SkinSlot::Scarf_B},
                                                                                {"Body", SkinSlot::Body},
                                                                                {"Shoulder_L", SkinSlot::Shoulder_L},
                                                                                {"Forearm_L", SkinSlot::Forearm_L},
                                                                                {"Arm_L", SkinSlot::Arm_L},
                                                                                {"Arm_L_Weapon", SkinSlot::Arm_L_Weapon},
                                                                                {"Shoulder_R", SkinSlot::Shoulder_R},
                                                                                {"Forearm_R", SkinSlot::Forearm_R},
                                                                                {"Arm_R", SkinSlot::Arm_R},
                                                                                {"Arm_R_On", SkinSlot::Arm_R_On},
                                                                                {"WeaponA", SkinSlot::WeaponA},
                                                                                {"WeaponB", SkinSlot::WeaponB},
                                                                                {"Hot_Point", SkinSlot::Hot_Point},
                                                                                {"Collet_Point", SkinSlot::Collet_Point},
                                                                                {"Magazine_Point", SkinSlot::Magazine_Point},
                                                                                {"Groin", SkinSlot::Groin},
                                                                                {"Hip_L", SkinSlot::Hip_L},
                                                                                {"Shin_L", SkinSlot::Shin_L},
                                                                                {"Foot_L", SkinSlot::Foot_L},
                                                                                {"Hip_R", SkinSlot::Hip_R},
                                                                                {"Shin_R", SkinSlot::Shin_R},
                                                                                {"Foot_R", SkinSlot::Foot_R},
                                                                                {"WeaponB02", SkinSlot::WeaponB02},
                                                                                {"WeaponB03", SkinSlot::WeaponB03},
                                                                                {"WeaponB04", SkinSlot::WeaponB04},
                                                                            });
    return info;
}

} // namespace Vexmire
