#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

/// Filter levels of the logger, set from the config preset. Kept outside any namespace, as the
/// config preset and the console name it bare.
enum class Verbosity : int32_t { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };

/// The level names data files use.
inline const Platform::EnumInfo& DescribeEnum(Verbosity) {
    static const auto info = Platform::EnumInfo::Make<Verbosity>("Verbosity", {{"None", Verbosity::None},
                                                                               {"Verbose", Verbosity::Verbose},
                                                                               {"Normal", Verbosity::Normal},
                                                                               {"ErrorsAndWarnings", Verbosity::ErrorsAndWarnings},
                                                                               {"Errors", Verbosity::Errors}});
    return info;
}
