#pragma once
#include <memory>

namespace Platform {
class Random;
}

namespace Kelmont {

/// Everything a scenario runs. A system takes its node lists and services in `AddedToEngine` and
/// lets go of them in `RemovedFromEngine`; both are called by whichever scenario it is added to or
/// removed from, not only the root. What a system does in the engine's phases comes from the phase
/// interfaces it also implements (SystemPhases.h).
///
/// Scenarios hold their systems through shared pointers; `shared_from_this` lets a system that is
/// running a phase stay alive while it removes itself.
class ISystem : public std::enable_shared_from_this<ISystem> {
public:
    virtual ~ISystem() = default;
    virtual void AddedToEngine() = 0;
    virtual void RemovedFromEngine() = 0;
    /// The random stream the system's phases draw from (`Platform::Random::Stream`): a scenario runs
    /// each of its phases inside that stream's scope, so its draws never move another system's.
    /// None (the shared sequence) unless the system names one.
    [[nodiscard]] virtual Platform::Random* RandomStream() const { return nullptr; }
};

} // namespace Kelmont
