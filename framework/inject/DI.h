#pragma once
#include <memory>

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"

namespace Kelmont {

/// The static injector of the game: the container the bootstrapper made, reached from
/// everywhere. Before a bootstrapper runs there is none, and injecting logs an error.
class DI {
public:
    DI() = delete;

    /// The injector as a container; nullptr after an error when there is none or it is no container.
    [[nodiscard]] static IInjectContainer* Container();
    /// The injector; nullptr when none was set.
    [[nodiscard]] static IInjector* Injector() { return _injector.get(); }
    /// Makes aInjector the global injector (shared: it lives at least as long as it is set);
    /// nullptr clears it.
    static void SetInjector(std::shared_ptr<IInjector> aInjector) { _injector = std::move(aInjector); }

    /// Fills the members of aObject as declared on T (not on its actual class). Returns aObject,
    /// or nullptr after an error.
    template <class T>
    static T* Inject(T* aObject) {
        IInjector* injector = RequireInjector();
        return injector != nullptr ? injector->Inject<T>(aObject) : nullptr;
    }
    /// The same for a scene component.
    template <class T>
    static T* InjectMono(T* aMono) {
        return Inject<T>(aMono);
    }

private:
    static IInjector* RequireInjector();

    static inline std::shared_ptr<IInjector> _injector;
};

} // namespace Kelmont
