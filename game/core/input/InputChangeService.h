#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"
#include "game/core/input/InputKind.h"

namespace Vexmire {

class InputService;

/// Keeps exactly one on-screen input aid enabled for the current input kind: the software
/// cursor (keyboard and mouse), the gamepad menu navigation (gamepad) or the touch controls
/// (touch). Sets itself up on the first engine initialisation, then follows the input service.
class InputChangeService : public Kelmont::ISystem, public Kelmont::IInitializeSystem {
public:
    InputChangeService() = default;
    ~InputChangeService() override;
    InputChangeService(const InputChangeService&) = delete; // the input service's event calls back into it
    InputChangeService& operator=(const InputChangeService&) = delete;

    /// The kind whose aid is enabled.
    [[nodiscard]] InputKind Current() const { return _curInput; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override;

private:
    void ChangeControllerHandler(InputKind aKind);

    InputService* _inputService = nullptr;              // the Service scenario's, for the whole run
    std::weak_ptr<Kelmont::ISystem> _inputServiceAlive; // whether it still is, when this one goes
    Kelmont::KelEvent<InputKind>::HandlerId _handlerId = 0;
    bool _isInitialized = false;
    InputKind _curInput = InputKind::KeyboardAndMouse;
};

} // namespace Vexmire
