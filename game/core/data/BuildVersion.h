#pragma once
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The build's version text, shown by the credits screen after the application's version.
class BuildVersion : public Platform::Asset {
public:
    std::string value = "0";

    static void Describe(Platform::TypeBuilder<BuildVersion>& aType);
};

} // namespace Vexmire
