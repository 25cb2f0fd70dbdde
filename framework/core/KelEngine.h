#pragma once
#include <memory>

#include "framework/core/KelBaseScenario.h"
#include "framework/core/KelScenario.h"

namespace Kelmont {

/// The framework's engine: the root scenario "Systems" that the game ticks, the list of entities
/// and one node family per node type. Static, main thread only; created on first use.
class KelEngine {
public:
    KelEngine() = delete;

    /// The root scenario. The reference stays valid until `SetScenario` replaces it.
    static KelBaseScenario& Scenario();
    /// Replaces the root scenario; the old one is dropped with its systems still in it.
    static void SetScenario(std::shared_ptr<KelBaseScenario> aScenario);

    static ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority = 0) { return Scenario().Add(std::move(aSystem), aPriority); }
    template <class T>
    static T& Add(int aPriority = 0) {
        return Scenario().Add<T>(aPriority);
    }
    static std::shared_ptr<ISystem> Remove(ISystem& aSystem) { return Scenario().Remove(aSystem); }
    template <class T>
    static std::shared_ptr<T> Remove() {
        return Scenario().Remove<T>();
    }
    template <class T>
    [[nodiscard]] static T* Get() {
        return Scenario().Get<T>();
    }
    template <class T>
    [[nodiscard]] static bool TryGet(T*& aResult) {
        return Scenario().TryGet<T>(aResult);
    }

    static void Initialize() { Scenario().Initialize(); }
    static void Deinitialize() { Scenario().Deinitialize(); }
    static void Execute() { Scenario().Execute(); }
    static void ExecuteFixed() { Scenario().ExecuteFixed(); }
    static void ExecuteLate() { Scenario().ExecuteLate(); }
    static void Cleanup() { Scenario().Cleanup(); }
    static void Enable() { Scenario().Enable(); }
    static void Disable() { Scenario().Disable(); }
    static void Reset() { Scenario().Reset(); }

    /// Ends the engine's run: removes every system of the root (last first, each with its
    /// `RemovedFromEngine`), then every entity, drops every family and starts a fresh root
    /// "Systems". The application calls it before the scene is torn down; tests between cases.
    static void Shutdown();
};

} // namespace Kelmont
