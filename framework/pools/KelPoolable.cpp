/*
 * Lets a pooled copy return itself and tells listeners when it is taken or put back. The container
 * calls the two notification methods; both set the flag, run the one-shot callback, raise the
 * lasting event and switch the object's activity, in that order.
 */
#include "framework/pools/KelPoolable.h"

#include "framework/log/K.h"
#include "framework/pools/KelPoolContainer.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelPoolable)

namespace Kelmont {

KelPoolable& KelPoolable::ReturnToPool() {
    // The lock keeps the container alive until `Add` is done, even if a callback resets the
    // registry.
    if (std::shared_ptr<KelPoolContainer> pool = _pool.lock()) {
        pool->Add(this);
    } else {
        K::Editor::Warning("Object `" + GetName() + "` is not polled and trying to returning to the pool.", GetName(), this);
    }
    return *this;
}

KelPoolable& KelPoolable::OnExtracted(PoolableCallback aCallback) {
    _extractedCallback = std::move(aCallback);
    return *this;
}

KelPoolable& KelPoolable::OnReturned(PoolableCallback aCallback) {
    _returnedCallback = std::move(aCallback);
    return *this;
}

void KelPoolable::ExtractedFromPool() {
    _inPool = false;
    // Moved out first: the callback may set the next one.
    if (PoolableCallback callback = std::exchange(_extractedCallback, nullptr))
        callback();
    EventExtractedFromPool.Invoke();
    // Switched on last, so callbacks can prepare a waiting copy before it becomes active.
    GetSceneObject().SetActive(true);
}

void KelPoolable::ReturnedToPool() {
    // Set before the handlers run, so if one of them returns the object again, `Add` refuses it
    // and it is not pushed twice.
    _inPool = true;
    if (PoolableCallback callback = std::exchange(_returnedCallback, nullptr))
        callback();
    EventPlacedToPool.Invoke();
    GetSceneObject().SetActive(false);
}

} // namespace Kelmont
