#pragma once
#include <cstdint>

namespace Vexmire {

/// One level's statistics of its last finish.
struct StatItem {
    float time = 0.0f;   // seconds
    int32_t secrets = 0; // secrets found
    int32_t kills = 0;
    int32_t money = 0; // money held when the level ended
    int32_t cash = 0;  // money held when it started, minus what was spent in it

    friend bool operator==(const StatItem&, const StatItem&) = default;
};

} // namespace Vexmire
