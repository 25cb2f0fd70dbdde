/*
 * Hands out the global injector, logging an error when none is set, and reaches its container side
 * through a dynamic cast that yields nullptr if the injector lacks that interface.
 */
#include "framework/inject/DI.h"

#include "framework/log/K.h"

namespace Kelmont {

IInjectContainer* DI::Container() {
    IInjector* injector = RequireInjector();
    if (injector == nullptr)
        return nullptr;
    auto* container = dynamic_cast<IInjectContainer*>(injector);
    K::Assert(container == nullptr, "The injector is not a container.", "DI");
    return container;
}

IInjector* DI::RequireInjector() {
    if (_injector == nullptr) {
        K::Error("There is no injector: no bootstrapper has run yet; nothing is injected.", "DI");
    }
    return _injector.get();
}

} // namespace Kelmont
