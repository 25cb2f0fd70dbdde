#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class InputService;
class PlayerNode;

/// Turns input into the hero's input record once per frame (Player scenario, priority 0, only in
/// Gameplay): the move command from the keys (keyboard) or the stick and buttons (gamepad with its
/// dead zones, touch), facing toward the mouse on the keyboard, and the buffered jump request.
class PlayerInputSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IResetSystem {
public:
    static constexpr int kPriority = 0; // in the Player scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    /// Clears every hero's commands.
    void Reset() override;

    /// While locked the frame phase does nothing (the console's visibility).
    void ToggleConsoleHandler(bool aVisible) { _isLocked = aVisible; }

private:
    void ReadDevices(PlayerNode& aNode);

    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    InputService* _inputService = nullptr;
    bool _isLocked = false;
};

} // namespace Vexmire
