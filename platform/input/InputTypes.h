#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Guid.h"

namespace Platform {

/// The kinds of controller the input mapping knows. Custom controllers are fed by code (the touch controls).
enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };

/// Whether a controller element is pressed or moved.
enum class ElementType { Axis = 0, Button = 1 };

/// The part of an axis a binding reads: all of it, or only one side.
enum class AxisRange { Full = 0, Positive = 1, Negative = 2 };

/// The direction a binding pushes its action's value.
enum class Pole { Positive = 0, Negative = 1 };

/// Whether an action is read as a button or as an axis (-1..1).
enum class InputActionType { Axis = 0, Button = 1 };

/// What the remapper does when the captured element is already bound elsewhere.
enum class ConflictResponse { Replace = 0, Add = 1, Cancel = 2 };

/// The hardware type of a gamepad model is SDL's joystick GUID, held as a Guid.
using HardwareGuid = Guid;

[[nodiscard]] std::string_view ToString(ControllerType aType);
[[nodiscard]] std::string_view ToString(AxisRange aRange);
[[nodiscard]] std::string_view ToString(Pole aPole);
[[nodiscard]] std::optional<ControllerType> ParseControllerType(std::string_view aText);
[[nodiscard]] std::optional<AxisRange> ParseAxisRange(std::string_view aText);
[[nodiscard]] std::optional<Pole> ParsePole(std::string_view aText);

} // namespace Platform
