#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/Template.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// A data asset (`*.asset.json` of type "KelPoolPreset") listing pools to create: one item per
/// template with its sizes and growth rule.
class KelPoolPreset : public Platform::Asset {
public:
    struct Item {
        std::shared_ptr<Platform::Template> prefab; // the template to copy ({"asset": "Prefabs/…"})
        int32_t initialSize = 0;                    // copies made when the pool is created, 0..100000 (no cap applies)
        bool isGrow = false;                        // an empty pool may make a further copy on demand
        bool isLimitCapacity = false;               // growth stops at maxCapacity
        int32_t maxCapacity = 0;                    // cap on all copies made, the initial ones included, 0..100000
        bool isOpened = false;                      // data-editor display state; no effect at run time

        static void Describe(Platform::TypeBuilder<Item>& aType);
    };

    std::vector<Item> items;

    static void Describe(Platform::TypeBuilder<KelPoolPreset>& aType);
};

} // namespace Kelmont
