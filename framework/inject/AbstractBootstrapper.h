#pragma once
#include <memory>

#include "framework/inject/DIContainer.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// Base of the composition root: when its scene object wakes it creates the container, makes it
/// the global injector of `DI` and hands it to `Configure`, where the subclass registers the
/// shared objects (before any consumer injects itself).
class AbstractBootstrapper : public Platform::SceneComponent {
public:
    void OnWake() override;

    /// The container made on wake; nullptr before.
    [[nodiscard]] const std::shared_ptr<DIContainer>& Container() const { return _container; }

    static void Describe(Platform::TypeBuilder<AbstractBootstrapper>& aType) { aType.Base<Platform::SceneComponent>(); }

protected:
    virtual void Configure(IInjectContainer& aContainer) = 0;

private:
    std::shared_ptr<DIContainer> _container;
};

} // namespace Kelmont
