#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputTypes.h"
#include "platform/input/KeyCode.h"

namespace Platform {

/// One element of a controller: a key, a mouse button or axis, a stick axis, a gamepad button.
struct ElementIdentifier {
    int id = 0;       // unique within the controller; for keys the KeyCode value
    std::string name; // "Space", "Left Mouse Button", "Left Stick X", "Button 3"
    ElementType type = ElementType::Button;
    int index = 0; // position among the controller's buttons or axes
};

/// A keyboard, mouse, gamepad or custom controller with the state of its elements. The input
/// system owns every controller; a pointer to one stays valid until the controller disconnects.
class Controller {
public:
    using AxisCallback = std::function<float(int aAxisIndex)>;
    using ButtonCallback = std::function<bool(int aButtonIndex)>;

    Controller(ControllerType aType, int aId, std::string aName, std::vector<ElementIdentifier> aElements);

    [[nodiscard]] ControllerType Type() const { return _type; }
    [[nodiscard]] int Id() const { return _id; } // per type, from 0
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::string& Tag() const { return _tag; } // custom controllers
    Controller& SetTag(std::string aTag);
    /// The gamepad model (joysticks); zero for others.
    [[nodiscard]] const HardwareGuid& HardwareTypeGuid() const { return _guid; }
    Controller& SetHardwareTypeGuid(const HardwareGuid& aGuid);
    [[nodiscard]] int DeviceId() const { return _deviceId; } // SDL instance id or the script's number; -1 none
    Controller& SetDeviceId(int aDevice);

    [[nodiscard]] const std::vector<ElementIdentifier>& Elements() const { return _elements; }
    [[nodiscard]] const ElementIdentifier* FindElement(int aId) const;
    [[nodiscard]] const ElementIdentifier* FindElement(const std::string& aName) const;
    [[nodiscard]] int ButtonCount() const { return static_cast<int>(_buttons.size()); }
    [[nodiscard]] int AxisCount() const { return static_cast<int>(_axes.size()); }

    /// Feeding (custom controllers, and the event translation for the others). Out-of-range
    /// indices are ignored.
    void SetButtonValue(int aIndex, bool aPressed);
    void SetAxisValue(int aIndex, float aValue);
    /// Pull callbacks: when set, the input system asks them for every element on each update.
    void SetInputUpdateCallbacks(AxisCallback aAxes, ButtonCallback aButtons);

    /// State as of the input system's last update.
    [[nodiscard]] bool GetButton(int aIndex) const;
    [[nodiscard]] bool GetButtonDown(int aIndex) const;
    [[nodiscard]] bool GetButtonUp(int aIndex) const;
    [[nodiscard]] float GetAxis(int aIndex) const;
    [[nodiscard]] float GetAxisPrevious(int aIndex) const;
    [[nodiscard]] bool GetAnyButton() const;
    [[nodiscard]] bool GetAnyButtonDown() const;
    /// Whether the element was used this update: a button went down or an axis left its rest.
    [[nodiscard]] bool WasActiveThisUpdate() const { return _active; }

    /// Mouse axes are motion since the last update; the system adds to them between updates.
    void AddAxisDelta(int aIndex, float aDelta);

    /// Takes the fed values as this update's state (called by the input system once per frame).
    void Update(bool aAxesAreDeltas);

private:
    ControllerType _type;
    int _id;
    std::string _name;
    std::string _tag;
    HardwareGuid _guid;
    int _deviceId = -1;
    std::vector<ElementIdentifier> _elements;
    std::vector<char> _buttonsFed;  // live value from events or feeding
    std::vector<char> _buttonLatch; // went down since the last update (a tap within one frame still counts)
    std::vector<char> _buttons;     // this update
    std::vector<char> _previousButtons;
    std::vector<float> _axesFed;
    std::vector<float> _axes;
    std::vector<float> _previousAxes;
    AxisCallback _axisCallback;
    ButtonCallback _buttonCallback;
    bool _active = false;
};

/// The element lists of the standard controllers.
[[nodiscard]] std::vector<ElementIdentifier> KeyboardElements();
[[nodiscard]] std::vector<ElementIdentifier> MouseElements();
[[nodiscard]] std::vector<ElementIdentifier> GamepadElements();
[[nodiscard]] std::vector<ElementIdentifier> CustomElements(int aAxes, int aButtons);

/// Mouse element indices: axes 0 horizontal, 1 vertical, 2 wheel; buttons 0 left, 1 right, 2 middle, 3, 4.
inline constexpr int kMouseAxisX = 0;
inline constexpr int kMouseAxisY = 1;
inline constexpr int kMouseAxisWheel = 2;

/// Gamepad element indices follow the standard layout (SDL's game-controller order).
enum class GamepadAxis { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

} // namespace Platform
