#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/core/Vec2.h"
#include "platform/input/Controller.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputDataStore.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputPlayer.h"

namespace Platform {

class InputMapper;

/// Where a finger is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen as of the last update. Positions are window pixels, origin bottom left, y up.
struct Touch {
    int64_t fingerId = 0;
    Vec2 position; // pixels
    Vec2 delta;    // pixels since the last update
    TouchPhase phase = TouchPhase::Began;
};

/// The mouse or one finger as the UI sees it this update.
struct PointerState {
    static constexpr int64_t kMouseId = -1; // the mouse; fingers keep their own ids
    int64_t id = kMouseId;
    Vec2 position;      // pixels, origin bottom left
    Vec2 delta;         // pixels since the last update
    bool down = false;  // left button or finger on the screen
    bool ended = false; // the finger lifted or was cancelled this update (the mouse never ends)
};

/// What connect and disconnect events carry.
struct ControllerStatusChanged {
    std::string name;
    int controllerId = 0;
    ControllerType controllerType = ControllerType::Joystick;
};

/// The input mapping: controllers, player 0, touches and the mouse pointer. Events arrive through
/// HandleEvent at any time on the main thread; Update, once per frame before the game reads
/// input, turns them into this frame's state. The process-wide instance serves the game; tests
/// make their own.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete; // players and remappers point back into it
    InputSystem& operator=(const InputSystem&) = delete;

    [[nodiscard]] static InputSystem& Instance();

    /// Sets up actions, the keyboard, the mouse, the custom controllers and player 0 with the
    /// default maps, then the user bindings found in aStore (not owned; may be null; must outlive
    /// the system or be replaced). Gamepads already connected keep their place.
    void Configure(InputConfig aConfig, IInputDataStore* aStore = nullptr);
    [[nodiscard]] bool IsReady() const { return _ready; }
    [[nodiscard]] const InputConfig& Config() const { return _config; }
    void SetDataStore(IInputDataStore* aStore) { _store = aStore; }

    [[nodiscard]] InputPlayer& Player(int aId = 0);
    [[nodiscard]] Controller& Keyboard() { return *_keyboard; }
    [[nodiscard]] Controller& Mouse() { return *_mouse; }
    [[nodiscard]] std::vector<Controller*> Joysticks() const;
    [[nodiscard]] Controller* FindController(ControllerType aType, int aControllerId) const;
    [[nodiscard]] Controller* FindCustomController(const std::string& aTag) const;

    /// Applies one raw input event.
    void HandleEvent(const InputEvent& aEvent);
    /// Makes this frame's input: raises EventInputSourceUpdate (custom controllers are fed then),
    /// takes every controller's state, evaluates the players' actions and runs the remappers.
    /// aNow is unscaled time in seconds.
    void Update(double aNow);
    [[nodiscard]] double Now() const { return _now; }

    // --- pointer and touches ---
    [[nodiscard]] const std::vector<Touch>& Touches() const { return _touches; }
    [[nodiscard]] int TouchCount() const { return static_cast<int>(_touches.size()); }
    [[nodiscard]] const Touch* FindTouch(int64_t aFingerId) const;
    [[nodiscard]] Vec2 MousePosition() const { return _mousePosition; }
    /// True once the mouse has moved into the window: before that `MousePosition` means nothing.
    [[nodiscard]] bool HasMousePosition() const { return _mouseSeen; }
    /// Every pointer this update: the mouse first (once it has moved into the window), then the
    /// fingers in the order they touched. What the UI camera routes presses, clicks and drags from.
    [[nodiscard]] std::vector<PointerState> Pointers() const;
    [[nodiscard]] bool GetMouseButton(int aButton) const { return _mouse->GetButton(aButton); }
    [[nodiscard]] bool GetMouseButtonDown(int aButton) const { return _mouse->GetButtonDown(aButton); }
    [[nodiscard]] bool GetMouseButtonUp(int aButton) const { return _mouse->GetButtonUp(aButton); }
    [[nodiscard]] float MouseWheelDelta() const { return _mouse->GetAxis(kMouseAxisWheel); }
    /// The characters typed since the last update, in order (UTF-8; Backspace, Tab and Return as
    /// "\b", "\t" and "\n"); empty when nothing was typed.
    [[nodiscard]] const std::string& TypedText() const { return _typed; }

    // --- capture ---
    /// While captured (an ad card covers the screen) the game hears nothing: player 0 reads every
    /// action as idle and Pointers() is empty. A pointer held down when the capture starts or
    /// while it lasts stays out of Pointers() until it is released, so the press that ends a
    /// capture clicks nothing underneath. The mouse and touches themselves still read true.
    void SetCaptured(bool aCaptured);
    [[nodiscard]] bool IsCaptured() const { return _captured; }

    // --- user bindings ---
    /// Writes every map's bindings of player 0 to the data store and flushes it.
    void SaveUserData();
    /// Puts back the default maps of a controller type for player 0 (saved data stays until SaveUserData).
    void LoadDefaultMaps(ControllerType aType);

    /// Haptics of a gamepad (low and high frequency motors 0..1, seconds). False when the device
    /// cannot rumble; the window's event translation supplies the handler.
    using RumbleHandler = std::function<bool(int aDevice, float aLow, float aHigh, double aSeconds)>;
    void SetRumbleHandler(RumbleHandler aHandler) { _rumble = std::move(aHandler); }
    bool Rumble(const Controller& aJoystick, float aLow, float aHigh, double aSeconds);

    HandlerList<const ControllerStatusChanged&> EventControllerConnected;
    HandlerList<const ControllerStatusChanged&> EventControllerDisconnected;
    /// Raised at the start of every Update, before the state is taken.
    HandlerList<> EventInputSourceUpdate;

    // --- used by InputMapper and InputPlayer ---
    void AddMapper(InputMapper* aMapper);
    void RemoveMapper(InputMapper* aMapper);
    [[nodiscard]] int NextBindingId() { return ++_lastBindingId; }
    /// Builds a binding for an element of a controller type by element name; false when unknown.
    bool MakeBinding(ControllerType aType, const Controller* aController, const std::string& aElement, ElementBinding& aBinding) const;

private:
    void CreateMapsFor(Controller& aController, bool aApplyUserData);
    void ApplyUserData(ControllerMap& aMap, const Controller& aController);
    [[nodiscard]] std::string UserDataKey(const ControllerMap& aMap, const Controller& aController) const;
    void ConnectGamepad(const InputEvent& aEvent);
    void DisconnectGamepad(int aDevice);
    [[nodiscard]] Controller* FindJoystickByDevice(int aDevice) const;
    void ApplyTouch(const InputEvent& aEvent);
    [[nodiscard]] std::vector<PointerState> RawPointers() const;
    void SwallowHeldPointers();

    InputConfig _config;
    IInputDataStore* _store = nullptr;
    bool _ready = false;
    double _now = 0.0;
    int _lastBindingId = 0;
    int _lastMapId = 0;
    std::unique_ptr<Controller> _keyboard;
    std::unique_ptr<Controller> _mouse;
    std::vector<std::unique_ptr<Controller>> _joysticks;
    std::vector<std::unique_ptr<Controller>> _customs;
    std::vector<std::unique_ptr<InputPlayer>> _players;
    std::vector<InputMapper*> _mappers; // not owned; each removes itself
    std::vector<Touch> _touches;
    bool _captured = false;
    std::set<int64_t> _swallowed; // pointers hidden from Pointers() until released (see SetCaptured)
    struct PendingTouch {
        Touch touch;           // position as the events leave it
        Vec2 reportedPosition; // position at the last update
        bool reported = false; // seen by an update already
        bool ended = false;
        bool canceled = false;
    };
    std::vector<PendingTouch> _pendingTouches; // taken on Update
    std::string _typed;                        // this update
    std::string _pendingTyped;                 // gathered since the last update
    Vec2 _mousePosition;
    Vec2 _mouseDelta;  // this update
    Vec2 _mouseMotion; // gathered since the last update
    bool _mouseSeen = false;
    RumbleHandler _rumble;
};

} // namespace Platform
