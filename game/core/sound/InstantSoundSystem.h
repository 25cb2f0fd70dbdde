#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class InstantSound;
class InstantSoundNode;

/// Finishes one-shot sounds (Gameplay scenario, priority 10): counts each playing sound's clip
/// down on game time, stops it when the time is up, and puts every stopped sound back into its
/// pool. At time scale 0 nothing runs down, so no sound is returned.
class InstantSoundSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 10;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// One sound's step over aDeltaTime seconds; true when it is stopped and due back in its pool.
    static bool Advance(InstantSound& aSound, float aDeltaTime);

private:
    std::shared_ptr<Kelmont::KelNodeList<InstantSoundNode>> _soundNodes; // the engine's live list
};

} // namespace Vexmire
