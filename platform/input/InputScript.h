#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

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
///     50  click Accept              (the mouse: moved to the centre of the first active widget
///                                    whose object is named so, left button down at frame 50, up at 51)
///     60  tap "Play Button"         (finger 1 the same way: down at 60, up at 61)
///     70  type "-help\n"            (typed characters; \b Backspace, \t Tab, \n Return, \\ and \")
///
/// A faulty line is skipped with a warning naming the file and line. A click or tap whose widget
/// cannot be found at its frame is skipped with a warning, its release with it.
class InputScript {
public:
    struct Step {
        int64_t frame = 0;
        InputEvent event;
        std::string target; // click and tap: the widget's object name; the event's position is found at its frame
        int pair = -1;      // click and tap: the number its press and its release share
    };

    /// The screen centre (target pixels, origin bottom left) of the first active widget whose
    /// object has the name; none when there is none.
    using WidgetLocator = std::function<std::optional<Vec2>(const std::string& aName)>;

    [[nodiscard]] static InputScript Parse(const std::string& aText, const std::string& aSourceName);
    [[nodiscard]] static InputScript LoadFile(const std::string& aPath);

    /// The events of one frame, in file order. Clicks and taps are placed by aLocate (with none,
    /// or when it finds no widget, they are skipped with a warning); a release goes where its
    /// press went.
    [[nodiscard]] std::vector<InputEvent> EventsAt(int64_t aFrame, const WidgetLocator& aLocate = nullptr) const;
    [[nodiscard]] const std::vector<Step>& Steps() const { return _steps; }
    [[nodiscard]] bool Empty() const { return _steps.empty(); }

private:
    std::vector<Step> _steps;               // by frame, then file order
    mutable std::map<int, Vec2> _pressedAt; // by pair: where a click or tap went down
};

} // namespace Platform
