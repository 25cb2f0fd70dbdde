#pragma once
#include <optional>
#include <string>

#include "framework/ai/KelAICondition.h"

namespace Kelmont::AI {

/// One node of the plan search: a world, the action that led to it and its costs.
struct KelAINode {
    std::optional<KelAICondition> parent; // the world this node was expanded from; none for the start
    KelAICondition world;
    std::string action; // the action that led here; empty for the start
    int heuristic = 0;
    int cost = 0; // the sum of the action costs along the path
    int sum = 0;  // cost + heuristic
};

} // namespace Kelmont::AI
