#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelScenario.h"

namespace Vexmire {

/// The scenario "Gameplay": the world systems of a level. Being added to the engine adds its
/// systems with their fixed priorities; being removed takes every one of them out again.
class Gameplay : public Kelmont::KelScenario {
public:
    Gameplay() : KelScenario("Gameplay") {}

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    /// Adds a T at aPriority (by default the priority the system carries) and notes it as its own.
    template <class T>
    void AddOwn(int aPriority = T::kPriority);

    std::vector<std::shared_ptr<Kelmont::ISystem>> _own; // the systems it added, in order of adding
};

} // namespace Vexmire
