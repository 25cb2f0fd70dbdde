#pragma once
#include <memory>
#include <string>

#include "framework/ai/KelAICondition.h"

namespace Platform {
class Template;
}

namespace Kelmont::AI {

/// A planner action: what it needs (`pre`), what it changes (`post`), what it costs, and the
/// template of the state that carries it out.
struct KelAIAction {
    KelAIAction(std::string aName, int aCost) : cost(aCost), name(std::move(aName)) {}

    int cost = 1; // >= 0
    std::string name;
    std::shared_ptr<Platform::Template> state; // the action state's template; none until set
    KelAICondition pre;
    KelAICondition post;
};

} // namespace Kelmont::AI
