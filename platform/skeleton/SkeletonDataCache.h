#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace Platform {

/// Rigs by resource path ("Rigs/hero" reads "<root>/Rigs/hero.skeleton.json"), each file read
/// once and shared. A rig that cannot be read warns once and gives null. Main thread only.
class SkeletonDataCache {
public:
    /// The resource root, "data" unless set (the application sets its --data-root).
    static void SetRoot(std::string aRoot);
    [[nodiscard]] static const std::string& Root();
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Load(std::string_view aResourcePath);
    /// Forgets every rig (skeletons made from them keep theirs).
    static void Clear();
};

} // namespace Platform
