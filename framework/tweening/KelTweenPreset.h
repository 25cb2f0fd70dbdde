#pragma once
#include <string>
#include <vector>

#include "framework/tweening/KelEase.h"
#include "platform/core/Curve.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Tweening {

/// The ease curves of the tweener, loaded from the data asset "tween_preset". An ease listed twice
/// keeps its first entry; an ease not listed is linear.
class KelTweenPreset : public Platform::Asset {
public:
    struct EaseItem {
        std::string name; // a label for the data editor
        KelEase ease = KelEase::Linear;
        Platform::Curve curve;

        static void Describe(Platform::TypeBuilder<EaseItem>& aType);
    };

    std::vector<EaseItem> easings;

    /// The first entry of that ease, or null.
    [[nodiscard]] const EaseItem* Find(KelEase aEase) const;

    static void Describe(Platform::TypeBuilder<KelTweenPreset>& aType);
};

} // namespace Kelmont::Tweening
