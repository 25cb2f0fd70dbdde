/*
 * Registers the preset asset and describes which fields of the preset and its items are
 * serialized. The item description also sets the allowed range of both sizes.
 */
#include "framework/pools/KelPoolPreset.h"

#include "platform/assets/DataLimits.h"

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
    // The initial fill ignores the cap, so only memory bounds it: data may ask for this many.
    Platform::DataLimits::LimitField<Item>("initialSize", 0, Platform::DataLimits::kMaxPoolSize);
    // Zero is a real cap and does not mean unlimited: with `isLimitCapacity` set and a cap of 0,
    // the pool keeps its initial copies but never makes one on demand.
    Platform::DataLimits::LimitField<Item>("maxCapacity", 0, Platform::DataLimits::kMaxPoolSize);
}

void KelPoolPreset::Describe(Platform::TypeBuilder<KelPoolPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("items", &KelPoolPreset::items).Serialized();
}

} // namespace Kelmont
