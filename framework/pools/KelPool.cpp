/*
 * Keeps one process-wide list of pools and hands out their objects by name or by hash. Takes by
 * name are hashed first, so the overloads all end in the integer lookup, and a position or
 * rotation is applied to whatever that take returned. Add reads the current parent, so the parent
 * must be set before the pools that should sit under it.
 */
#include "framework/pools/KelPool.h"

#include "framework/log/K.h"
#include "framework/utils/KelHash.h"
#include "platform/scene/Transform.h"

namespace Kelmont {

namespace {
constexpr const char* kSender = "KelPool";
}

int32_t KelPool::Hash(std::string_view aName) { return KelHash::Get(aName); }

KelPoolContainer* KelPool::Add(const KelPoolPreset::Item& aSource) {
    if (aSource.prefab == nullptr) {
        K::Warning("A pool item has no template; no pool is made for it.", kSender);
        return nullptr;
    }
    Platform::SceneObject* parent = _parent.Get();
    Platform::SceneObject& holder =
        Platform::SceneObject::Create(aSource.prefab->Root().GetName(), parent != nullptr ? &parent->GetTransform() : nullptr);
    // The returned raw pointer survives later growth of `_pools`, because the vector holds shared
    // pointers and not the containers themselves. After `Reset` it is valid only if something else
    // still shares the pool.
    _pools.push_back(KelPoolContainer::Create(aSource, &holder));
    return _pools.back().get();
}

Platform::SceneObject* KelPool::Get(int32_t aHash) {
    KelPoolContainer* pool = GetContainer(aHash);
    if (pool == nullptr) {
        K::Editor::Warning("Can't find the `" + std::to_string(aHash) + "` in the pool!", kSender);
        return nullptr;
    }
    KelPoolable* taken = pool->Get();
    return taken != nullptr ? &taken->GetSceneObject() : nullptr;
}

Platform::SceneObject* KelPool::Get(int32_t aHash, const Platform::Vec3& aPosition) {
    Platform::SceneObject* object = Get(aHash);
    if (object != nullptr)
        object->GetTransform().SetPosition(aPosition);
    return object;
}

Platform::SceneObject* KelPool::Get(int32_t aHash, const Platform::Vec3& aPosition, const Platform::Quat& aRotation) {
    Platform::SceneObject* object = Get(aHash);
    if (object != nullptr)
        object->GetTransform().SetPosition(aPosition).SetRotation(aRotation);
    return object;
}

// Only the hash is compared on this path, while `GetContainer` by name compares the text itself.
// Two names with equal hashes would therefore both reach the pool that was added first.
Platform::SceneObject* KelPool::Get(std::string_view aName, const Platform::Vec3& aPosition) { return Get(Hash(aName), aPosition); }

Platform::SceneObject* KelPool::Get(std::string_view aName, const Platform::Vec3& aPosition, const Platform::Quat& aRotation) {
    return Get(Hash(aName), aPosition, aRotation);
}

KelPoolContainer* KelPool::GetContainer(std::string_view aName) {
    for (const auto& pool : _pools) {
        if (pool->name == aName)
            return pool.get();
    }
    return nullptr;
}

KelPoolContainer* KelPool::GetContainer(int32_t aHash) {
    for (const auto& pool : _pools) {
        if (pool->hash == aHash)
            return pool.get();
    }
    return nullptr;
}

std::vector<std::string> KelPool::GetPoolNames() {
    std::vector<std::string> names;
    names.reserve(_pools.size());
    for (const auto& pool : _pools)
        names.push_back(pool->name);
    return names;
}

void KelPool::DebugInfo() {
    for (const auto& pool : _pools) {
        // The count includes the initial fill: a pool created with 3 copies that never grew
        // afterwards is logged as 3, unless `SetGrowCount` changed it.
        if (pool->GrowCount() > 0)
            K::LogForce("Pool `" + pool->name + "` grew by " + std::to_string(pool->GrowCount()), kSender);
    }
}

void KelPool::Reset() {
    // Copies hold only a weak handle to their container, so once it is gone their `ReturnToPool`
    // ends in a warning.
    _pools.clear();
    _parent.Reset();
}

} // namespace Kelmont
