/*
 * Gives the settings asset its type name and its two serialized fields, so that loading can fill
 * them from stored data.
 */
#include "framework/analytics/AnalystSettings.h"

namespace Kelmont::Analytics {

void AnalystSettings::Describe(Platform::TypeBuilder<AnalystSettings>& aType) {
    aType.Name("AnalystSettings");
    aType.Base<Platform::Asset>();
    aType.Field("apiKey", &AnalystSettings::apiKey).Serialized();
    aType.Field("debugMode", &AnalystSettings::debugMode).Serialized();
}

PLATFORM_REGISTER_TYPE(AnalystSettings)

} // namespace Kelmont::Analytics
