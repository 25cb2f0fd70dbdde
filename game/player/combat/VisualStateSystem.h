#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class VisualStateNode;

/// Shows damage sprites (Gameplay scenario, priority 70). Each frame, for each visual-state node
/// whose health moved since the last frame: sprite floor(value / total x count), limited to the
/// sprite list; when that differs from the one shown it is shown, with the `StateChanged` effect
/// and sound of the object's presets when it has them.
class VisualStateSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 70; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// The sprite index for a health ratio over aCount sprites: floor(aValue / aTotal x aCount) in
    /// [0, aCount - 1]; 0 for a ratio that is no number (a total of 0 with a value of 0).
    [[nodiscard]] static int FrameFor(float aValue, float aTotal, int aCount);

private:
    std::shared_ptr<Kelmont::KelNodeList<VisualStateNode>> _nodes; // the engine's live list
};

} // namespace Vexmire
