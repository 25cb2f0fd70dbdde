/*
 * Builds input events by kind: each factory starts from a default event and fills just the fields
 * its kind uses, so a reader must check kind first, as a zero elsewhere may only mean the field
 * was not set.
 */
#include "platform/input/InputEvent.h"

#include <utility>

namespace Platform {

InputEvent InputEvent::Key(KeyCode aKey, bool aDown) {
    InputEvent event;
    event.kind = aDown ? Kind::KeyDown : Kind::KeyUp;
    event.key = aKey;
    return event;
}

InputEvent InputEvent::MouseMove(float aX, float aY) {
    InputEvent event;
    event.kind = Kind::MouseMove;
    event.x = aX;
    event.y = aY;
    return event;
}

// Shares the button field with GamepadButton; only kind tells whether 0 is the left mouse button
// or a pad button.
InputEvent InputEvent::MouseButton(int aButton, bool aDown) {
    InputEvent event;
    event.kind = aDown ? Kind::MouseButtonDown : Kind::MouseButtonUp;
    event.button = aButton;
    return event;
}

InputEvent InputEvent::MouseWheel(float aSteps) {
    InputEvent event;
    event.kind = Kind::MouseWheel;
    event.value = aSteps;
    return event;
}

// Takes the kind from the caller and does not check it, so pass TouchDown, TouchMove, TouchUp or
// TouchCancel.
InputEvent InputEvent::Touch(Kind aKind, int64_t aTouchId, float aX, float aY) {
    InputEvent event;
    event.kind = aKind;
    event.touchId = aTouchId;
    event.x = aX;
    event.y = aY;
    return event;
}

// Name and guid travel only with this event; later events of the pad carry just the device number,
// so a receiver has to remember which pad it belongs to.
InputEvent InputEvent::GamepadConnect(int aDevice, std::string aName, const HardwareGuid& aGuid) {
    InputEvent event;
    event.kind = Kind::GamepadConnected;
    event.device = aDevice;
    event.name = std::move(aName);
    event.guid = aGuid;
    return event;
}

InputEvent InputEvent::GamepadDisconnect(int aDevice) {
    InputEvent event;
    event.kind = Kind::GamepadDisconnected;
    event.device = aDevice;
    return event;
}

InputEvent InputEvent::GamepadButton(int aDevice, int aButton, bool aDown) {
    InputEvent event;
    event.kind = aDown ? Kind::GamepadButtonDown : Kind::GamepadButtonUp;
    event.device = aDevice;
    event.button = aButton;
    return event;
}

InputEvent InputEvent::GamepadAxis(int aDevice, int aAxis, float aValue) {
    InputEvent event;
    event.kind = Kind::GamepadAxis;
    event.device = aDevice;
    event.axis = aAxis;
    event.value = aValue;
    return event;
}

// The characters travel in name, the field that holds the pad's name on a connect event.
InputEvent InputEvent::Text(std::string aCharacters) {
    InputEvent event;
    event.kind = Kind::Text;
    event.name = std::move(aCharacters);
    return event;
}

} // namespace Platform
