#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class RagdollNode;
class RagdollPool;

/// Lets ragdolls lie for their lifetime (those with `autoHide`), then starts their fade and takes
/// them out of the engine; the fade ends on its own. The level's clean-up destroys every pooled
/// copy.
class RagdollSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 30; // in the Gameplay scenario

    std::shared_ptr<Vexmire::RagdollPool> RagdollPool; // injected

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    void Execute() override;
    void Cleanup() override;

    static void Describe(Platform::TypeBuilder<RagdollSystem>& aType);

private:
    std::shared_ptr<Kelmont::KelNodeList<RagdollNode>> _ragdollNodes;
};

} // namespace Vexmire
