#pragma once
#include <functional>
#include <string>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"
#include "game/core/input/InputKind.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class Controller;
class InputPlayer;
class InputSystem;
struct ControllerStatusChanged;
} // namespace Platform

namespace Vexmire {

class GlyphInfo;
class TextLoader;
struct SettingsBox;

/// Decides every frame which kind of input the player is using, shows the system cursor only for
/// keyboard and mouse, and tells when the kind changes or a gamepad comes or goes. A service of
/// the Service scenario for the whole run.
class InputService : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    using ControllerDelegate = std::function<void(InputKind)>;

    InputService() = default;
    ~InputService() override;
    InputService(const InputService&) = delete; // the input mapping's events call back into it
    InputService& operator=(const InputService&) = delete;

    /// Raised with the new kind when the kind changes.
    Kelmont::KelEvent<InputKind> EventChangeController;
    /// Raised with the current kind after a gamepad connects / disconnects.
    Kelmont::KelEvent<InputKind> EventGamepadConnected;
    Kelmont::KelEvent<InputKind> EventGamepadDisconnected;

    /// The input mapping served (the process-wide one unless set before the service is added; not
    /// owned, must outlive the service).
    InputService& SetInputSystem(Platform::InputSystem& aSystem);
    /// The glyph records of gamepads and the texts (the composition root's singletons, injected
    /// when the service is added; either may be none).
    InputService& SetGlyphInfo(GlyphInfo* aGlyphInfo);
    InputService& SetTextLoader(TextLoader* aTextLoader);

    [[nodiscard]] InputKind Kind() const { return _currentInput; }
    [[nodiscard]] int TouchCount() const { return _touchCount; }
    /// Whether player 0 has a joystick: the mapping's count, not the connect events'.
    [[nodiscard]] bool IsGamepadConnected() const;
    /// Connect events minus disconnect events, never below 0.
    [[nodiscard]] int ConnectedGamepads() const { return _connectedGamepads; }
    /// The shared settings record, read from "settings_slot_0" on first use; its `inputKind` is
    /// 0 automatic, 1 keyboard and mouse, 2 gamepad, 3 touch.
    [[nodiscard]] SettingsBox& Settings();
    /// Player 0 of the input mapping and its mouse; none before the service is added.
    [[nodiscard]] Platform::InputPlayer* Raw() const { return _raw; }
    [[nodiscard]] Platform::Controller* Mouse() const { return _mouse; }

    /// Enables or disables all of player 0's maps in the map category with that id.
    void SetMap(int aCategoryId, bool aState);

    /// The input service of the Service scenario; none before the boot made it.
    [[nodiscard]] static InputService* Find();

    void AddedToEngine() override;
    void RemovedFromEngine() override {}
    void Execute() override;

    static void Describe(Platform::TypeBuilder<InputService>& aType);

private:
    [[nodiscard]] Platform::InputSystem& System() const;
    [[nodiscard]] InputKind DetectKind() const;
    [[nodiscard]] std::string Text(const std::string& aKey) const;
    void GamepadConnectedHandler(const Platform::ControllerStatusChanged& aStatus);
    void GamepadDisconnectedHandler(const Platform::ControllerStatusChanged& aStatus);
    void Subscribe();
    void Unsubscribe();

    Platform::InputSystem* _system = nullptr;
    Platform::InputPlayer* _raw = nullptr;
    Platform::Controller* _mouse = nullptr;
    GlyphInfo* _glyphInfo = nullptr;   // the boot scene's, for the whole run
    TextLoader* _textLoader = nullptr; // the boot scene's, for the whole run
    InputKind _currentInput = InputKind::KeyboardAndMouse;
    InputKind _lastInput = InputKind::KeyboardAndMouse;
    int _touchCount = 0;
    int _connectedGamepads = 0;
    Platform::InputSystem* _subscribedTo = nullptr;
    int _connectedId = 0;
    int _disconnectedId = 0;
};

} // namespace Vexmire
