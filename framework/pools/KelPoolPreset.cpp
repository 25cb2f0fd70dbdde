#include "framework/pools/KelPoolPreset.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelPoolPreset)

namespace Kelmont {

void KelPoolPreset::Item::Describe(Platform::TypeBuilder<Item>& aType) {
    aType.Name("KelPoolPreset.Item");
    aType.Field("prefab", &Item::prefab).Serialized();
    aType.Field("initialSize", &Item::initialSize).Serialized();
    aType.Field("isGrow", &Item::isGrow).Serialized();
    aType.Field("isLimitCapacity", &Item::isLimitCapacity).Serialized();
    aType.Field("maxCapacity", &Item::maxCapacity).Serialized();
    aType.Field("isOpened", &Item::isOpened).Serialized();
}

void KelPoolPreset::Describe(Platform::TypeBuilder<KelPoolPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("items", &KelPoolPreset::items).Serialized();
}

} // namespace Kelmont
