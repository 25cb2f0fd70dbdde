#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace Platform {

class InputSystem;

/// Turns SDL's window events into input events: keys, mouse, fingers, game controllers (opened
/// here when they arrive, with their hardware GUID) and their rumble. Needs SDL's game-controller
/// subsystem for gamepads.
class SdlInputBridge {
public:
    explicit SdlInputBridge(InputSystem& aInput);
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete; // the input system's rumble handler points here
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    /// Feeds one SDL event to the input system; aWidth and aHeight are the window's size in pixels
    /// (positions are turned to a bottom-left origin). Returns whether it was an input event.
    bool Handle(const SDL_Event& aEvent, int aWidth, int aHeight);

private:
    bool Rumble(int aDevice, float aLow, float aHigh, double aSeconds);

    InputSystem& _input;
    std::map<int, _SDL_GameController*> _controllers; // by SDL instance id
};

} // namespace Platform
