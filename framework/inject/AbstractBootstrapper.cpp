#include "framework/inject/AbstractBootstrapper.h"

#include "framework/inject/DI.h"

namespace Kelmont {

void AbstractBootstrapper::OnWake() {
    // 1. Create the container. 2. Make it the global injector. 3. Let the subclass register.
    _container = std::make_shared<DIContainer>();
    DI::SetInjector(_container);
    Configure(*_container);
}

} // namespace Kelmont
