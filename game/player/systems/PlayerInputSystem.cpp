#include "game/player/systems/PlayerInputSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/input/InputService.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "platform/input/InputPlayer.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {
// The config preset's action names, or their defaults without a composition root.
const ConfigPreset& Actions() {
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? *game->config : defaults;
}
} // namespace

void PlayerInputSystem::AddedToEngine() {
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    _inputService = nullptr;
}

void PlayerInputSystem::RemovedFromEngine() {
    if (_playerNodes)
        Kelmont::KelEngine::ReleaseNodes(*_playerNodes);
    _playerNodes.reset();
}

void PlayerInputSystem::Reset() {
    if (!_playerNodes)
        return;
    for (int i = _playerNodes->Count() - 1; i >= 0; --i) {
        PlayerNode* node = (*_playerNodes)[i];
        if (node != nullptr && node->Input != nullptr)
            node->Input->Reset();
    }
}

void PlayerInputSystem::Execute() {
    if (_isLocked || !_playerNodes)
        return;
    if (_inputService == nullptr) {
        if (Service* service = Kelmont::KelEngine::Get<Service>())
            _inputService = service->Get<InputService>();
    }
    for (int i = _playerNodes->Count() - 1; i >= 0; --i) {
        PlayerNode* node = (*_playerNodes)[i];
        if (node != nullptr && node->Input != nullptr && node->Input->Raw != nullptr)
            ReadDevices(*node);
    }
}

void PlayerInputSystem::ReadDevices(PlayerNode& aNode) {
    PlayerInput& input = *aNode.Input;
    const Platform::InputPlayer& raw = *input.Raw;
    const ConfigPreset& names = Actions();
    const InputKind kind = _inputService != nullptr ? _inputService->Kind() : InputKind::KeyboardAndMouse;
    switch (kind) {
    case InputKind::KeyboardAndMouse: {
        input.moveHorizontal = raw.GetButton(names.moveLeft) ? -1.0f : (raw.GetButton(names.moveRight) ? 1.0f : 0.0f);
        // Facing follows the mouse.
        if (aNode.Animation != nullptr && aNode.Transform != nullptr) {
            const Platform::Vec3 mouse = input.GetMouseWorldPosition();
            const float x = aNode.Transform->Position().x;
            if (mouse.x > x && !aNode.Animation->IsRightDir()) {
                aNode.Animation->SetRightDir(true);
            } else if (mouse.x < x && !aNode.Animation->IsLeftDir()) {
                aNode.Animation->SetLeftDir(true);
            }
            aNode.Animation->UpdateMouseAiming(mouse, true, -0.09f);
        }
        break;
    }
    case InputKind::Gamepad:
    case InputKind::Touch:
        input.moveHorizontal = raw.GetAxis(names.moveHorizontal);
        input.moveVertical = raw.GetAxis(names.moveVertical);
        input.aimHorizontal = raw.GetAxis(names.aimHorizontal);
        input.aimVertical = raw.GetAxis(names.aimVertical);
        if (raw.GetButton(names.moveLeft)) {
            input.moveHorizontal = -1.0f;
        } else if (raw.GetButton(names.moveRight)) {
            input.moveHorizontal = 1.0f;
        }
        if (kind == InputKind::Gamepad)
            input.ApplyDeadZones();
        break;
    default: break;
    }
    if (raw.GetButtonDown(names.jump)) {
        input.isJump = true;
        input.jumpTime = 0.1f;
        if (input.IsGrounded() && aNode.Sound != nullptr)
            aNode.Sound->MakeSound(SoundId::Jump);
    }
}

} // namespace Vexmire
