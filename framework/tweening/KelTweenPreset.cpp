/*
 * Finds the curve entry of an ease in the preset's list and describes the preset and its entries
 * to the type system as serialized fields.
 */
#include "framework/tweening/KelTweenPreset.h"

namespace Kelmont::Tweening {

// Scans in list order. The result points into `easings`, so it is valid only while the preset
// lives and the list is unchanged.
const KelTweenPreset::EaseItem* KelTweenPreset::Find(KelEase aEase) const {
    for (const EaseItem& item : easings) {
        if (item.ease == aEase) {
            return &item;
        }
    }
    return nullptr;
}

void KelTweenPreset::EaseItem::Describe(Platform::TypeBuilder<EaseItem>& aType) {
    aType.Field("name", &EaseItem::name).Serialized();
    aType.Field("ease", &EaseItem::ease).Serialized();
    aType.Field("curve", &EaseItem::curve).Serialized();
}

void KelTweenPreset::Describe(Platform::TypeBuilder<KelTweenPreset>& aType) {
    aType.Name("KelTweenPreset");
    aType.Base<Platform::Asset>();
    aType.Field("easings", &KelTweenPreset::easings).Serialized();
}

} // namespace Kelmont::Tweening

PLATFORM_REGISTER_TYPE(Kelmont::Tweening::KelTweenPreset)
