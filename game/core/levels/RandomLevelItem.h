#pragma once

namespace Vexmire {

/// One level of the random pick and its current weight.
struct RandomLevelItem {
    int levelIndex = 0;       // index into the levels preset
    float probability = 1.0f; // current weight, >= 0
};

} // namespace Vexmire
