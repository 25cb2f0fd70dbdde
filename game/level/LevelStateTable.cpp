/*
 * Holds the parts of the state lookup that need no template: the warning for a missing entry and
 * the step to the next one.
 */
#include "game/level/LevelStateTable.h"

#include "framework/log/K.h"

namespace Vexmire::StateTable {

void WarnMissing(const Platform::SceneComponent& aObject, const std::string& aClass, const std::string& aState) {
    Kelmont::K::Warning("`" + aObject.GetName() + "` has no entry for state `" + aState + "` in its states; it keeps its current one.",
                        aClass, &aObject);
}

int Next(const Platform::SceneComponent& aObject, const std::string& aClass, int aCurrent, size_t aCount) {
    if (aCount == 0) {
        Kelmont::K::Warning("`" + aObject.GetName() + "` has no states to step to; it keeps its current one.", aClass, &aObject);
        return -1;
    }
    // With three entries, 1 gives 2, 2 wraps to 0, and -1 (no current entry) gives 0.
    return aCurrent < 0 ? 0 : static_cast<int>((static_cast<size_t>(aCurrent) + 1) % aCount);
}

} // namespace Vexmire::StateTable
