/*
 * Reads action names by position; positions outside the plan share one static string, so the
 * returned reference stays valid.
 */
#include "framework/ai/KelAIPlan.h"

namespace Kelmont::AI {

const std::string& KelAIPlan::operator[](int aIndex) const {
    static const std::string kNone;
    if (aIndex < 0 || aIndex >= Count())
        return kNone;
    return _actions[static_cast<size_t>(aIndex)];
}

} // namespace Kelmont::AI
