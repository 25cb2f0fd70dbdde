#pragma once
#include <functional>
#include <memory>

#include "framework/core/KelEvent.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

class KelPoolContainer;

/// The component every pooled object carries (or derives from): it points back to the pool that
/// made it, puts itself back, and raises callbacks when it is taken and when it is returned.
/// Both run while the object is still inactive on a take, and before it goes inactive on a return.
class KelPoolable : public Platform::SceneComponent {
public:
    using PoolableDelegate = KelEvent<>;
    using PoolableCallback = std::function<void()>;

    PoolableDelegate EventExtractedFromPool; // every take, after the one-shot callback
    PoolableDelegate EventPlacedToPool;      // every return, after the one-shot callback

    /// The pool that made the object; nullptr for an object no pool made, after the pool is gone,
    /// or once the object is destroyed.
    [[nodiscard]] KelPoolContainer* Pool() const { return _pool.lock().get(); }
    void SetPool(const std::shared_ptr<KelPoolContainer>& aPool) { _pool = aPool; }
    /// Whether the object lies on its pool's stack (returned and not taken since).
    [[nodiscard]] bool IsInPool() const { return _inPool; }

    /// Puts the object back into its pool; an object no pool made is not returned (warning).
    KelPoolable& ReturnToPool();
    /// The one-shot callback of the next take / the next return, replacing an earlier one.
    KelPoolable& OnExtracted(PoolableCallback aCallback);
    KelPoolable& OnReturned(PoolableCallback aCallback);

    // Called by the container only.
    void ExtractedFromPool();
    void ReturnedToPool();

    void OnDestroyed() override { _pool.reset(); }

    static void Describe(Platform::TypeBuilder<KelPoolable>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    PoolableCallback _extractedCallback;
    PoolableCallback _returnedCallback;
    std::weak_ptr<KelPoolContainer> _pool; // the registry owns pools; a cleared registry reads as none
    bool _inPool = false;
};

} // namespace Kelmont
