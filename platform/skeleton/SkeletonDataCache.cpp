/*
 * Loads rigs on first request and keeps the results, failures included, in one static map.
 */
#include "platform/skeleton/SkeletonDataCache.h"

#include <map>

#include "platform/skeleton/SkeletonJson.h"

namespace Platform {

namespace {
struct Cache {
    std::string root = "data";
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> rigs; // null: failed before
};

Cache& Get() {
    static Cache cache;
    return cache;
}
} // namespace

void SkeletonDataCache::SetRoot(std::string aRoot) {
    Get().root = std::move(aRoot);
    // The keys leave the root out, so rigs read under the old root would otherwise be returned for
    // the new one.
    Get().rigs.clear();
}

const std::string& SkeletonDataCache::Root() { return Get().root; }

std::shared_ptr<const SkeletonData> SkeletonDataCache::Load(std::string_view aResourcePath) {
    Cache& cache = Get();
    auto found = cache.rigs.find(aResourcePath);
    if (found != cache.rigs.end()) {
        return found->second;
    }
    std::shared_ptr<const SkeletonData> data = SkeletonJson::LoadFile(cache.root + "/" + std::string(aResourcePath) + ".skeleton.json");
    // Null is stored too, so a rig that failed is not read again until Clear or SetRoot.
    cache.rigs.emplace(std::string(aResourcePath), data);
    return data;
}

void SkeletonDataCache::Clear() { Get().rigs.clear(); }

} // namespace Platform
