#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace Platform {

/// Input for scripted runs and tests, given by frame (`--input-script FILE`). One command a line,
/// "#" starts a comment; the frame is the index of the frame whose input it is (0 is the first):
///
///     0   connect 1 "Wireless Pad" 030000005e040000e002000000000000
///     5   key down Space            (key names as in data/Input/InputConfig.json)
///     8   key up Space
///     10  mouse move 320 180        (pixels, origin bottom left)
///     10  mouse down left           (left, right, middle, 4, 5)
///     11  mouse up left
///     12  wheel -1
///     20  touch down 1 100 200      (finger id, pixels)
///     21  touch move 1 120 200
///     22  touch up 1                (or: touch cancel 1)
///     30  pad 1 button down A       (A B X Y Back Guide Start LeftStick RightStick LeftShoulder
///     31  pad 1 button up A          RightShoulder DPadUp DPadDown DPadLeft DPadRight)
///     32  pad 1 axis LeftX 0.8      (LeftX LeftY RightX RightY LeftTrigger RightTrigger; up is +)
///     40  disconnect 1
///
/// A faulty line is skipped with a warning naming the file and line.
class InputScript {
public:
    struct Step {
        int64_t frame = 0;
        InputEvent event;
    };

    [[nodiscard]] static InputScript Parse(const std::string& aText, const std::string& aSourceName);
    [[nodiscard]] static InputScript LoadFile(const std::string& aPath);

    /// The events of one frame, in file order.
    [[nodiscard]] std::vector<InputEvent> EventsAt(int64_t aFrame) const;
    [[nodiscard]] const std::vector<Step>& Steps() const { return _steps; }
    [[nodiscard]] bool Empty() const { return _steps.empty(); }

private:
    std::vector<Step> _steps; // by frame, then file order
};

} // namespace Platform
