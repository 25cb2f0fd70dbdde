#pragma once
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Analytics {

/// The analytics designer settings: the data asset "Data/analyst_settings". The key is a setting of
/// the build's data, never logged or shown.
class AnalystSettings : public Platform::Asset {
public:
    std::string apiKey;
    bool debugMode = false;

    static void Describe(Platform::TypeBuilder<AnalystSettings>& aType);
};

} // namespace Kelmont::Analytics
