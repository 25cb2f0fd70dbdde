/*
 * Translates SDL events into the input system's own events and carries rumble requests back to the
 * pads. Handle is the way in: it switches on the event type, converts coordinates and codes, and
 * passes the result to the InputSystem. Pads are opened and closed by their added and removed
 * events, and the map of open controllers, keyed by SDL instance id, is shared with Rumble. The
 * rumble handler is installed for exactly the lifetime of this object.
 */
#include "platform/input/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/input/InputSystem.h"

namespace Platform {
namespace {

// Scales a raw stick or trigger value to -1..1. The raw range is lopsided: 32767 gives 1, but
// -32768 gives slightly less than -1, so the lower end is clamped.
float AxisValue(int aAxis, Sint16 aRaw) {
    float value = std::max(-1.0f, static_cast<float>(aRaw) / 32767.0f);
    // SDL's sticks point down for positive y; the game's axes point up.
    if (aAxis == SDL_CONTROLLER_AXIS_LEFTY || aAxis == SDL_CONTROLLER_AXIS_RIGHTY)
        value = -value;
    return value;
}

} // namespace

SdlInputBridge::SdlInputBridge(InputSystem& aInput) : _input(aInput) {
    // The handler captures this, so the InputSystem must outlive the bridge, whose destructor
    // takes the handler out again.
    _input.SetRumbleHandler(
        [this](int aDevice, float aLow, float aHigh, double aSeconds) { return Rumble(aDevice, aLow, aHigh, aSeconds); });
}

SdlInputBridge::~SdlInputBridge() {
    // The handler goes first, so no rumble request can reach a controller that is being closed.
    _input.SetRumbleHandler(nullptr);
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerClose(controller);
}

// Finds the pad by instance id and returns false when it is not open here or SDL refuses the
// rumble.
bool SdlInputBridge::Rumble(int aDevice, float aLow, float aHigh, double aSeconds) {
    const auto found = _controllers.find(aDevice);
    if (found == _controllers.end())
        return false;
    // Strengths are expected in 0..1 and spread over SDL's 16-bit range: 0.5 becomes 32768.
    // Seconds become milliseconds below, so 0.25 is sent as 250.
    const auto low = static_cast<Uint16>(std::lround(aLow * 65535.0f));
    const auto high = static_cast<Uint16>(std::lround(aHigh * 65535.0f));
    return SDL_GameControllerRumble(found->second, low, high, static_cast<Uint32>(std::lround(aSeconds * 1000.0))) == 0;
}

bool SdlInputBridge::Handle(const SDL_Event& aEvent, int aWidth, int aHeight) {
    // Mouse positions count from the top in SDL: in a window 720 high, y = 700 becomes 20.
    const auto flipY = [aHeight](int aY) { return static_cast<float>(aHeight - aY); };
    switch (aEvent.type) {
    case SDL_TEXTINPUT: _input.HandleEvent(InputEvent::Text(aEvent.text.text)); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The editing keys type their control characters, held ones repeating like letters.
        if (aEvent.type == SDL_KEYDOWN) {
            const SDL_Keycode symbol = aEvent.key.keysym.sym;
            if (symbol == SDLK_BACKSPACE)
                _input.HandleEvent(InputEvent::Text("\b"));
            else if (symbol == SDLK_TAB)
                _input.HandleEvent(InputEvent::Text("\t"));
            else if (symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER)
                _input.HandleEvent(InputEvent::Text("\n"));
        }
        // This check comes after the text above on purpose: a held backspace keeps deleting, while
        // the key state changes only on the first press and on release.
        if (aEvent.key.repeat != 0)
            return true; // held keys repeat; the state already says held
        _input.HandleEvent(InputEvent::Key(KeyCodeFromScancode(aEvent.key.keysym.scancode), aEvent.type == SDL_KEYDOWN));
        return true;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; taking them here would report each finger
        // twice.
        if (aEvent.motion.which == SDL_TOUCH_MOUSEID)
            return true; // fingers arrive as fingers
        _input.HandleEvent(InputEvent::MouseMove(static_cast<float>(aEvent.motion.x), flipY(aEvent.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (aEvent.button.which == SDL_TOUCH_MOUSEID)
            return true;
        // Indexed by SDL's button number. SDL's middle and right swap places: 2 becomes 2 - 1 + 1
        // = 2 and 3 becomes 1.
        static const int buttons[] = {-1, 0, 2, 1, 3, 4}; // SDL: 1 left, 2 middle, 3 right, 4 and 5 extra
        const int button = aEvent.button.button <= 5 ? buttons[aEvent.button.button] : -1;
        // The position goes first, so the press or release is handled at the place where it
        // happened, even without a motion event before it.
        _input.HandleEvent(InputEvent::MouseMove(static_cast<float>(aEvent.button.x), flipY(aEvent.button.y)));
        if (button >= 0)
            _input.HandleEvent(InputEvent::MouseButton(button, aEvent.type == SDL_MOUSEBUTTONDOWN));
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (aEvent.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        _input.HandleEvent(InputEvent::MouseWheel(aEvent.wheel.preciseY));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto kind = aEvent.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                          : aEvent.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                        : InputEvent::Kind::TouchMove;
        // SDL gives finger positions as fractions of the window: x = 0.25 in a width of 1280 is
        // 320. The y fraction is turned over before scaling.
        const float x = aEvent.tfinger.x * static_cast<float>(aWidth);
        const float y = (1.0f - aEvent.tfinger.y) * static_cast<float>(aHeight);
        _input.HandleEvent(InputEvent::Touch(kind, static_cast<int64_t>(aEvent.tfinger.fingerId), x, y));
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added pad, which is a device index, good only for opening; in the other
        // controller events it is the instance id. The map therefore uses the id read from the
        // opened joystick.
        SDL_GameController* controller = SDL_GameControllerOpen(aEvent.cdevice.which);
        if (controller == nullptr) {
            LogSink::Write(LogSeverity::Warning,
                           std::string("[Input] A gamepad could not be opened: ") + SDL_GetError() + "; it is ignored");
            return true;
        }
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        const int instance = SDL_JoystickInstanceID(joystick);
        if (_controllers.count(instance) != 0) {
            // Opening an open pad again raises SDL's reference count, so this close only undoes
            // that and leaves the stored controller usable.
            SDL_GameControllerClose(controller); // SDL reports pads present at start twice
            return true;
        }
        _controllers[instance] = controller;
        const SDL_JoystickGUID sdlGuid = SDL_JoystickGetGUID(joystick);
        HardwareGuid guid;
        std::copy(std::begin(sdlGuid.data), std::end(sdlGuid.data), guid.bytes.begin());
        const char* name = SDL_GameControllerName(controller);
        _input.HandleEvent(InputEvent::GamepadConnect(instance, name != nullptr ? name : "Gamepad", guid));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto found = _controllers.find(aEvent.cdevice.which);
        if (found != _controllers.end()) {
            SDL_GameControllerClose(found->second);
            _controllers.erase(found);
        }
        // Sent even when the pad was not in the map; the controller is already closed by now, so a
        // rumble for it returns false.
        _input.HandleEvent(InputEvent::GamepadDisconnect(aEvent.cdevice.which));
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons beyond the game's own range are dropped but still count as input events, so the
        // caller gets true.
        if (aEvent.cbutton.button < static_cast<int>(GamepadButton::Count)) {
            _input.HandleEvent(
                InputEvent::GamepadButton(aEvent.cbutton.which, aEvent.cbutton.button, aEvent.type == SDL_CONTROLLERBUTTONDOWN));
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (aEvent.caxis.axis < static_cast<int>(GamepadAxis::Count)) {
            _input.HandleEvent(
                InputEvent::GamepadAxis(aEvent.caxis.which, aEvent.caxis.axis, AxisValue(aEvent.caxis.axis, aEvent.caxis.value)));
        }
        return true;
    default: return false;
    }
}

} // namespace Platform
