#pragma once
#include <cstdint>

/// Filter levels of the logger, set from the config preset. Kept outside any namespace, as the
/// config preset and the console name it bare.
enum class Verbosity : int32_t { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };
