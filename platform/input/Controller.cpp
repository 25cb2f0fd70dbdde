/*
 * Keeps a controller's buttons and axes in two stages, so that readers see one steady state per
 * update. The feeding methods, or the pull callbacks that Update runs first, write the fed arrays;
 * Update moves the current state to the previous one and takes the fed values as current; the
 * getters read only current and previous. Since Down and Up are differences between two updates, a
 * second Update in one frame would end them early. The free functions at the end build element
 * lists, from which the constructor sizes its arrays.
 */
#include "platform/input/Controller.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr float kAxisActivity = 0.25f; // an axis further from rest than this counts as used

} // namespace

// Sizes the state arrays from the highest index of each kind, not from the number of elements, so
// the list may come in any order. The mouse list has axis indices 0 to 2 and button indices 0 to
// 4, which gives 3 axes and 5 buttons.
Controller::Controller(ControllerType aType, int aId, std::string aName, std::vector<ElementIdentifier> aElements)
    : _type(aType), _id(aId), _name(std::move(aName)), _elements(std::move(aElements)) {
    int buttons = 0;
    int axes = 0;
    for (const ElementIdentifier& element : _elements) {
        if (element.type == ElementType::Button) {
            buttons = std::max(buttons, element.index + 1);
        } else {
            axes = std::max(axes, element.index + 1);
        }
    }
    _buttonsFed.assign(static_cast<size_t>(buttons), 0);
    // Update walks the fed, latch, current and previous arrays with one shared index, so their
    // sizes must stay equal.
    _buttonLatch = _buttonsFed;
    _buttons = _buttonsFed;
    _previousButtons = _buttonsFed;
    _axesFed.assign(static_cast<size_t>(axes), 0.0f);
    _axes = _axesFed;
    _previousAxes = _axesFed;
}

Controller& Controller::SetTag(std::string aTag) {
    _tag = std::move(aTag);
    return *this;
}

Controller& Controller::SetHardwareTypeGuid(const HardwareGuid& aGuid) {
    _guid = aGuid;
    return *this;
}

Controller& Controller::SetDeviceId(int aDevice) {
    _deviceId = aDevice;
    return *this;
}

// The pointer leads into _elements, which no method here changes after construction. Ids and
// indices are separate numbers: mouse id 3 is button index 0.
const ElementIdentifier* Controller::FindElement(int aId) const {
    for (const ElementIdentifier& element : _elements) {
        if (element.id == aId)
            return &element;
    }
    return nullptr;
}

const ElementIdentifier* Controller::FindElement(const std::string& aName) const {
    for (const ElementIdentifier& element : _elements) {
        if (element.name == aName)
            return &element;
    }
    return nullptr;
}

void Controller::SetButtonValue(int aIndex, bool aPressed) {
    if (aIndex < 0 || aIndex >= ButtonCount())
        return;
    const auto index = static_cast<size_t>(aIndex);
    // Only the step from up to down sets the latch, and a release does not clear it, so a press
    // and release between updates leaves fed 0 but latch 1.
    if (aPressed && _buttonsFed[index] == 0) {
        _buttonLatch[index] = 1;
    }
    _buttonsFed[index] = aPressed ? 1 : 0;
}

void Controller::SetAxisValue(int aIndex, float aValue) {
    if (aIndex < 0 || aIndex >= AxisCount())
        return;
    // std::clamp would let a NaN through, so a value that is not finite becomes 0 first. A finite
    // 1.5 is held to 1.
    _axesFed[static_cast<size_t>(aIndex)] = std::isfinite(aValue) ? std::clamp(aValue, -1.0f, 1.0f) : 0.0f;
}

void Controller::AddAxisDelta(int aIndex, float aDelta) {
    if (aIndex < 0 || aIndex >= AxisCount() || !std::isfinite(aDelta))
        return;
    // Adds up without the -1..1 limit: deltas of 3 and 4 between updates read as 7. The sum starts
    // again from 0 only when Update is told that the axes are deltas.
    _axesFed[static_cast<size_t>(aIndex)] += aDelta;
}

void Controller::SetInputUpdateCallbacks(AxisCallback aAxes, ButtonCallback aButtons) {
    _axisCallback = std::move(aAxes);
    _buttonCallback = std::move(aButtons);
}

bool Controller::GetButton(int aIndex) const { return aIndex >= 0 && aIndex < ButtonCount() && _buttons[static_cast<size_t>(aIndex)] != 0; }
bool Controller::GetButtonDown(int aIndex) const { return GetButton(aIndex) && _previousButtons[static_cast<size_t>(aIndex)] == 0; }
// Up needs its own range check: GetButton is false for a bad index as well as for a released
// button, so its negation would let a bad index reach the previous array.
bool Controller::GetButtonUp(int aIndex) const {
    return aIndex >= 0 && aIndex < ButtonCount() && _buttons[static_cast<size_t>(aIndex)] == 0 &&
           _previousButtons[static_cast<size_t>(aIndex)] != 0;
}
float Controller::GetAxis(int aIndex) const { return aIndex >= 0 && aIndex < AxisCount() ? _axes[static_cast<size_t>(aIndex)] : 0.0f; }
float Controller::GetAxisPrevious(int aIndex) const {
    return aIndex >= 0 && aIndex < AxisCount() ? _previousAxes[static_cast<size_t>(aIndex)] : 0.0f;
}

bool Controller::GetAnyButton() const {
    return std::any_of(_buttons.begin(), _buttons.end(), [](char aPressed) { return aPressed != 0; });
}

bool Controller::GetAnyButtonDown() const {
    for (int i = 0; i < ButtonCount(); ++i) {
        if (GetButtonDown(i))
            return true;
    }
    return false;
}

void Controller::Update(bool aAxesAreDeltas) {
    // The callbacks run before the state is taken, so their values count in this update and not
    // the next. They pass through the setters and so get the same clamping and latching as pushed
    // values.
    if (_axisCallback) {
        for (int i = 0; i < AxisCount(); ++i)
            SetAxisValue(i, _axisCallback(i));
    }
    if (_buttonCallback) {
        for (int i = 0; i < ButtonCount(); ++i)
            SetButtonValue(i, _buttonCallback(i));
    }
    // The old state must be saved before the loops overwrite it, or Down, Up and the activity test
    // would see no change.
    _previousButtons = _buttons;
    _previousAxes = _axes;
    _active = false;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // A press released before this update still reads as held for one update.
        _buttons[i] = (_buttonsFed[i] != 0 || _buttonLatch[i] != 0) ? 1 : 0;
        // Cleared once used, so after a short tap the next update reads the button as released and
        // GetButtonUp turns true.
        _buttonLatch[i] = 0;
        _active = _active || (_buttons[i] != 0 && _previousButtons[i] == 0);
    }
    for (size_t i = 0; i < _axes.size(); ++i) {
        _axes[i] = _axesFed[i];
        if (aAxesAreDeltas) {
            // Motion is spent once taken; left in place, it would be reported again in the next
            // update.
            _axesFed[i] = 0.0f;
            _active = _active || _axes[i] != 0.0f;
        } else {
            // Counts the crossing, not the position: 0.2 to 0.3 is activity, 0.3 to 0.5 is not.
            // Exactly 0.25 is still at rest.
            _active = _active || (std::fabs(_axes[i]) > kAxisActivity && std::fabs(_previousAxes[i]) <= kAxisActivity);
        }
    }
}

std::vector<ElementIdentifier> KeyboardElements() {
    std::vector<ElementIdentifier> elements;
    int index = 0;
    for (KeyCode key : AllKeyCodes()) {
        // The index is the key's place in AllKeyCodes, so GetButton and SetButtonValue need this
        // index and not the KeyCode value.
        elements.push_back({static_cast<int>(key), std::string(KeyCodeName(key)), ElementType::Button, index++});
    }
    return elements;
}

std::vector<ElementIdentifier> MouseElements() {
    return {
        {0, "Mouse Horizontal", ElementType::Axis, kMouseAxisX}, {1, "Mouse Vertical", ElementType::Axis, kMouseAxisY},
        {2, "Mouse Wheel", ElementType::Axis, kMouseAxisWheel},  {3, "Left Mouse Button", ElementType::Button, 0},
        {4, "Right Mouse Button", ElementType::Button, 1},       {5, "Mouse Button 3", ElementType::Button, 2},
        {6, "Mouse Button 4", ElementType::Button, 3},           {7, "Mouse Button 5", ElementType::Button, 4},
    };
}

// Axes take ids 0 to 5 and buttons go on from there, so "A" is id 6 with button index 0 and "D-Pad
// Right" is id 20 with index 14. The name arrays are read up to each enum's Count and must hold a
// name for every enumerator, in the same order.
std::vector<ElementIdentifier> GamepadElements() {
    static const char* axes[] = {"Left Stick X", "Left Stick Y", "Right Stick X", "Right Stick Y", "Left Trigger", "Right Trigger"};
    static const char* buttons[] = {"A",
                                    "B",
                                    "X",
                                    "Y",
                                    "Back",
                                    "Guide",
                                    "Start",
                                    "Left Stick Button",
                                    "Right Stick Button",
                                    "Left Shoulder",
                                    "Right Shoulder",
                                    "D-Pad Up",
                                    "D-Pad Down",
                                    "D-Pad Left",
                                    "D-Pad Right"};
    std::vector<ElementIdentifier> elements;
    int id = 0;
    for (int i = 0; i < static_cast<int>(GamepadAxis::Count); ++i)
        elements.push_back({id++, axes[i], ElementType::Axis, i});
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        elements.push_back({id++, buttons[i], ElementType::Button, i});
    return elements;
}

// CustomElements(2, 3) gives the axes ids 0 and 1 and the buttons ids 2 to 4, so a changed axis
// count shifts the id of every button. A count of 0 or less adds nothing.
std::vector<ElementIdentifier> CustomElements(int aAxes, int aButtons) {
    std::vector<ElementIdentifier> elements;
    int id = 0;
    for (int i = 0; i < aAxes; ++i)
        elements.push_back({id++, "Axis " + std::to_string(i), ElementType::Axis, i});
    for (int i = 0; i < aButtons; ++i)
        elements.push_back({id++, "Button " + std::to_string(i), ElementType::Button, i});
    return elements;
}

} // namespace Platform
