#pragma once
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The level scenes, in level order: the array index is the level index every save record uses.
class LevelsPreset : public Platform::Asset {
public:
    struct LevelItem {
        std::string sceneName;
        bool isAllowForRandomSelection = false;
        static void Describe(Platform::TypeBuilder<LevelItem>& aType);
    };

    std::vector<LevelItem> levels;

    static void Describe(Platform::TypeBuilder<LevelsPreset>& aType);
};

} // namespace Vexmire
