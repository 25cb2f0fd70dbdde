/*
 * Holds one flag per level, which IsAvailable reads and Unlock sets.
 */
#include "game/core/saves/LevelBox.h"

#include <string>

#include "framework/log/K.h"
#include "game/core/saves/RecordArrays.h"

namespace Vexmire {

LevelBox::LevelBox() : unlocked(LevelCount, 0) { unlocked[0] = 1; }

bool LevelBox::IsAvailable(int aLevelIndex) const { return RecordArrays::At(unlocked, aLevelIndex, 0) != 0; }

LevelBox& LevelBox::Unlock(int aLevelIndex) {
    // The stored array is tested first, so LevelCount limits only an index that has no entry yet.
    if (!RecordArrays::Has(unlocked, aLevelIndex)) {
        if (aLevelIndex < 0 || aLevelIndex >= LevelCount) {
            Kelmont::K::Verbose("Level " + std::to_string(aLevelIndex) + " is outside the unlocked levels; nothing unlocked.", "LevelBox");
            return *this;
        }
        // With 5 entries stored, unlocking level 7 grows the array to 8 and leaves 5 and 6 locked.
        unlocked.resize(static_cast<size_t>(aLevelIndex) + 1, 0);
    }
    unlocked[static_cast<size_t>(aLevelIndex)] = 1;
    return *this;
}

void LevelBox::Describe(Platform::TypeBuilder<LevelBox>& aType) {
    aType.Field("version", &LevelBox::version).Json("version");
    aType.Field("unlocked", &LevelBox::unlocked).Json("unlocked_levels");
}

} // namespace Vexmire
