#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pools/KelPoolContainer.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont {

/// The registry of pools, one per template, found by the template's name or by its `KelHash`.
/// Pools live for the whole run (until `Reset`). Lookup is a linear search by integer hash;
/// with two pools of one name the first wins. Main thread only.
class KelPool {
public:
    KelPool() = delete;

    /// The object new pool holders go under (none: scene roots).
    static void SetParent(Platform::SceneObject* aParent) { _parent = aParent; }
    /// Creates the pool of aSource (a holder object named after the template, its initial copies
    /// under it) and appends it. No duplicate test is made. nullptr (warning) without a template.
    static KelPoolContainer* Add(const KelPoolPreset::Item& aSource);

    /// Takes an object from the first pool of that hash: the scene object, or nullptr (warning
    /// when no pool has that hash; silent when the pool is exhausted). A position (and rotation)
    /// is set after the object was taken, activated and ran its take callbacks.
    static Platform::SceneObject* Get(int32_t aHash);
    static Platform::SceneObject* Get(int32_t aHash, const Platform::Vec3& aPosition);
    static Platform::SceneObject* Get(int32_t aHash, const Platform::Vec3& aPosition, const Platform::Quat& aRotation);
    static Platform::SceneObject* Get(std::string_view aName, const Platform::Vec3& aPosition);
    static Platform::SceneObject* Get(std::string_view aName, const Platform::Vec3& aPosition, const Platform::Quat& aRotation);

    /// The matching take, then the taken object's T (nullptr when nothing was taken).
    template <class T>
    static T* Get(std::string_view aName) {
        return ComponentOf<T>(Get(Hash(aName)));
    }
    template <class T>
    static T* Get(int32_t aNameHash) {
        return ComponentOf<T>(Get(aNameHash));
    }
    template <class T>
    static T* Get(std::string_view aName, const Platform::Vec3& aPosition) {
        return ComponentOf<T>(Get(aName, aPosition));
    }
    template <class T>
    static T* Get(int32_t aNameHash, const Platform::Vec3& aPosition) {
        return ComponentOf<T>(Get(aNameHash, aPosition));
    }
    template <class T>
    static T* Get(std::string_view aName, const Platform::Vec3& aPosition, const Platform::Quat& aRotation) {
        return ComponentOf<T>(Get(aName, aPosition, aRotation));
    }
    template <class T>
    static T* Get(int32_t aNameHash, const Platform::Vec3& aPosition, const Platform::Quat& aRotation) {
        return ComponentOf<T>(Get(aNameHash, aPosition, aRotation));
    }

    /// The first pool whose name equals aName exactly, or nullptr.
    [[nodiscard]] static KelPoolContainer* GetContainer(std::string_view aName);
    /// The first pool with that hash, or nullptr.
    [[nodiscard]] static KelPoolContainer* GetContainer(int32_t aHash);
    /// Every pool's name, in creation order.
    [[nodiscard]] static std::vector<std::string> GetPoolNames();
    /// Appends the name of every pool whose top object has a T (see `KelPoolContainer::Has`) to
    /// aTarget (a new list when null); returns the list.
    template <class T>
    static std::vector<std::string> GetPoolNames(std::vector<std::string>* aTarget) {
        std::vector<std::string> own;
        std::vector<std::string>& target = aTarget != nullptr ? *aTarget : own;
        for (const auto& pool : _pools) {
            if (pool->Has<T>())
                target.push_back(pool->name);
        }
        return target;
    }
    /// Logs "Pool `name` grew by N" for every pool that made at least one copy.
    static void DebugInfo();

    /// Forgets every pool (their copies stay in the scene, unowned) and the parent.
    static void Reset();

private:
    static int32_t Hash(std::string_view aName);
    template <class T>
    static T* ComponentOf(Platform::SceneObject* aObject) {
        return aObject != nullptr ? aObject->GetComponent<T>() : nullptr;
    }

    static inline Platform::Ref<Platform::SceneObject> _parent;
    static inline std::vector<std::shared_ptr<KelPoolContainer>> _pools;
};

} // namespace Kelmont
