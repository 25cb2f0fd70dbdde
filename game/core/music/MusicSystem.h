#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelNode.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class CreatureVision;
class MusicPlayer;

/// Switches the music between action and idle (Gameplay scenario, priority 120): every 0.5 s of
/// game time it counts the creatures on screen; `countToAction` of them start action mode, and
/// none for `delayBeforeIdle` seconds go back to idle. A creature that shows up during that delay
/// cancels the switch without restarting the action track.
class MusicSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 120;
    static constexpr float kCheckInterval = 0.5f; // seconds of game time between counts

    MusicPlayer* musicPlayer = nullptr; // injected; the boot scene's, lives for the run

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// One frame of aDeltaTime seconds with aOnScreen creatures seen (Execute counts them).
    void Advance(float aDeltaTime, int aOnScreen);
    [[nodiscard]] bool IsActionMode() const { return _isActionMode; }
    [[nodiscard]] bool IsDelayBeforeIdle() const { return _isDelayBeforeIdle; }

    static void Describe(Platform::TypeBuilder<MusicSystem>& aType);

private:
    [[nodiscard]] int CountOnScreen() const;

    std::shared_ptr<Kelmont::KelNodeList<Kelmont::KelNode<CreatureVision>>> _visionNodes;
    float _checkInterval = 0.0f;
    bool _isActionMode = false;
    bool _isDelayBeforeIdle = false;
    float _delayBeforeIdle = 0.0f;
};

} // namespace Vexmire
