/*
 * Registers the version asset and exposes its one text field, which starts as "0".
 */
#include "game/core/data/BuildVersion.h"

PLATFORM_REGISTER_TYPE(Vexmire::BuildVersion)

namespace Vexmire {

void BuildVersion::Describe(Platform::TypeBuilder<BuildVersion>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("value", &BuildVersion::value).Serialized();
}

} // namespace Vexmire
