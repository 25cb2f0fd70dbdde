#pragma once
#include <string>

#include "game/core/data/ThingEnums.h"
#include "platform/assets/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Vexmire {

/// An improvement card a level object hands out: a data asset.
class ImprovementPreset : public Platform::Asset {
public:
    ImprovementKind kind = ImprovementKind::None;
    std::string icon; // sprite name
    Platform::Vec2 iconSize;
    std::string titleKey; // text key
    std::string descKey;  // text key
    Platform::Color backgroundColor;

    static void Describe(Platform::TypeBuilder<ImprovementPreset>& aType);
};

} // namespace Vexmire
