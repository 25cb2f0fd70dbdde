/*
 * Keeps ragdoll copies in one list, each filed under a name and a direction, and marks a copy as
 * taken when it leaves. Add may file several copies under the same key; Get then hands them out
 * oldest first, one per call. Clear leaves the root object standing for later copies.
 */
#include "game/creatures/RagdollPool.h"

#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

Platform::Transform& RagdollPool::Root() {
    Platform::SceneObject* root = _root.Get();
    if (root == nullptr || root->IsDestroyPending()) {
        root = &Platform::SceneObject::Create("Ragdoll Pool");
        _root = root;
    }
    return root->GetTransform();
}

Platform::SceneObject& RagdollPool::Add(const std::string& aName, RagdollDirection aDirection, const Platform::SceneObject& aTemplate) {
    Platform::SceneObject& copy =
        Platform::Instantiate(aTemplate, &Root(), false, [](Platform::SceneObject& aCopy) { aCopy.SetActive(false); });
    _pool.push_back({aName, aDirection, &copy, true});
    return copy;
}

Platform::SceneObject* RagdollPool::Get(std::string_view aRagdollName, RagdollDirection aDirection) {
    for (PoolItem& item : _pool) {
        if (!item.isAvail || item.direction != aDirection || item.name != aRagdollName)
            continue;
        Platform::SceneObject* object = item.gameObject.Get();
        // A copy waiting for destruction may still resolve through its ref, so a null check alone
        // would not be enough.
        if (object == nullptr || object->IsDestroyPending())
            continue;
        item.isAvail = false;
        return object;
    }
    return nullptr;
}

void RagdollPool::Clear() {
    for (PoolItem& item : _pool) {
        if (Platform::SceneObject* object = item.gameObject.Get())
            Platform::Destroy(object);
    }
    _pool.clear();
}

} // namespace Vexmire
