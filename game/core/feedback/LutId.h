#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The colour gradings a screen can ask for.
enum class LutId : int32_t {
    MoviePast = 0,
    MatrixGreen = 1,
    Tawnmere = 2,
    Ombrin = 3,
};

inline const Platform::EnumInfo& DescribeEnum(LutId) {
    static const auto info = Platform::EnumInfo::Make<LutId>(
        "LutId",
        {{"MoviePast", LutId::MoviePast}, {"MatrixGreen", LutId::MatrixGreen}, {"Tawnmere", LutId::Tawnmere}, {"Ombrin", LutId::Ombrin}});
    return info;
}

} // namespace Vexmire
