/*
 * Pairs each of the four update kinds with its text in one table built on first use, so an
 * enumerator added or renamed here needs the same change in that table.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Kelmont::Stats {

/// How a tracked value is applied to a statistic. Stored by name.
enum class StatKind : int32_t {
    Max = 0,
    Min = 1,
    Replace = 2,
    Add = 3,
};

// The argument is unnamed because only its type matters: it selects this overload, and every
// enumerator gets the same table.
inline const Platform::EnumInfo& DescribeEnum(StatKind) {
    static const auto info = Platform::EnumInfo::Make<StatKind>("StatKind", {
                                                                                {"Max", StatKind::Max},
                                                                                {"Min", StatKind::Min},
                                                                                {"Replace", StatKind::Replace},
                                                                                {"Add", StatKind::Add},
                                                                            });
    return info;
}

} // namespace Kelmont::Stats
