#pragma once
#include <cstdint>

namespace Kelmont {

/// The node tag that starts every node of the binary form.
enum class KelJSONBinaryTag : int32_t {
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};

} // namespace Kelmont
