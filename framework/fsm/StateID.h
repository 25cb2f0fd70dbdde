/*
 * Defines the IDs that name a machine's states, together with the table that turns them into text.
 * ToString looks a value up in the table from DescribeEnum and falls back to the number, which
 * keeps log messages readable for any value.
 */
#pragma once
#include <string>

#include "platform/core/EnumInfo.h"

namespace Kelmont::FSM {

/// The states a state-ID machine can be in. `NullStateID` means "no state".
enum class StateID {
    NullStateID = 0,
    Idle = 1,
    Walk = 2,
    Run = 3,
    Attack = 4,
    Jump = 5,
    Fall = 6,
    Attacked = 7,
    Enter = 8,
    Exit = 9,
    Activate = 10,
    Disable = 11,
};

// The argument's value is ignored; its type alone selects this overload. The table is built on the
// first call and shared by later ones. A new enumerator needs a row here too, or ToString prints
// its number.
inline const Platform::EnumInfo& DescribeEnum(StateID) {
    static const auto info = Platform::EnumInfo::Make<StateID>("StateID", {{"NullStateID", StateID::NullStateID},
                                                                           {"Idle", StateID::Idle},
                                                                           {"Walk", StateID::Walk},
                                                                           {"Run", StateID::Run},
                                                                           {"Attack", StateID::Attack},
                                                                           {"Jump", StateID::Jump},
                                                                           {"Fall", StateID::Fall},
                                                                           {"Attacked", StateID::Attacked},
                                                                           {"Enter", StateID::Enter},
                                                                           {"Exit", StateID::Exit},
                                                                           {"Activate", StateID::Activate},
                                                                           {"Disable", StateID::Disable}});
    return info;
}

/// The value's name ("Walk"), or its number for a value outside the enumeration.
[[nodiscard]] inline std::string ToString(StateID aId) {
    // NameOf gives a null pointer for a value without a row, so static_cast<StateID>(42) comes out
    // as "42".
    if (const std::string* name = DescribeEnum(aId).NameOf(static_cast<int64_t>(aId)))
        return *name;
    return std::to_string(static_cast<int>(aId));
}

} // namespace Kelmont::FSM
