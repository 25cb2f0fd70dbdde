/*
 * Turns the text of a frame-stamped command script into input events and hands them out one frame
 * at a time. Parse splits a line into words, tries the typed-text form, then click and tap, then
 * ParseCommand, and finally sorts the steps by frame so that EventsAt can find a frame by binary
 * search. A click or tap is stored as a press and a release that share a pair number, and its
 * position is looked up only when the press frame is asked for. EventsAt remembers that position
 * for the release, so frames are to be asked for in rising order.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/assets/DataLimits.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/input/Controller.h"

namespace Platform {
namespace {

// Splits a line into words; "double quoted" words may hold spaces.
std::vector<std::string> Words(const std::string& aLine) {
    // An unclosed quote takes the rest of the line, and "" gives an empty word. A '#' starts a
    // comment only where a word would begin: `a #b` gives the word `a`, while `a#b` stays whole.
    // Escapes are not resolved here.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < aLine.size()) {
        if (AsciiText::IsWhite(aLine[i])) {
            ++i;
            continue;
        }
        if (aLine[i] == '#')
            break;
        std::string word;
        if (aLine[i] == '"') {
            const size_t end = aLine.find('"', i + 1);
            word = aLine.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? aLine.size() : end + 1;
        } else {
            while (i < aLine.size() && !AsciiText::IsWhite(aLine[i]))
                word += aLine[i++];
        }
        words.push_back(word);
    }
    return words;
}

// The whole text must be the number: `12x` stops at the x and fails, and so do an empty text, a
// leading + and a value beyond 64 bits.
bool Integer(const std::string& aText, int64_t& aOut) {
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aOut);
    return error == std::errc() && end == aText.data() + aText.size();
}

bool Number(const std::string& aText, float& aOut) {
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aOut);
    // from_chars also reads `inf` and `nan`; they are refused so that positions and axis values
    // stay finite.
    return error == std::errc() && end == aText.data() + aText.size() && std::isfinite(aOut);
}

// Compares names without spaces, hyphens and case: "Left Shoulder", "LeftShoulder", "leftshoulder".
std::string Folded(const std::string& aName) {
    std::string folded;
    for (char c : aName) {
        // Underscores are dropped as well, so `left_shoulder` folds to `leftshoulder`.
        if (c != ' ' && c != '-' && c != '_')
            folded += AsciiText::ToLower(c);
    }
    return folded;
}

// Gives the element's index within its type, or -1. Axes are tried by their short names first,
// then both types by the full names of GamepadElements().
int FindGamepadElement(const std::string& aName, ElementType aType) {
    // The position in this list is returned as the axis index, so the order must follow
    // GamepadAxis. A new axis there needs a name here, because the loop runs up to Count.
    static const char* shortAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    const std::string name = Folded(aName);
    if (aType == ElementType::Axis) {
        for (int i = 0; i < static_cast<int>(GamepadAxis::Count); ++i) {
            if (name == shortAxes[i])
                return i;
        }
    }
    for (const ElementIdentifier& element : GamepadElements()) {
        if (element.type != aType)
            continue;
        std::string folded = Folded(element.name);
        // A button also matches without the ending "button": an element name that folds to
        // `abutton` is found by `a`. The ends_with test comes first, so there are at least six
        // letters for substr to take off.
        if (folded == name ||
            (aType == ElementType::Button && Folded(element.name).ends_with("button") && folded.substr(0, folded.size() - 6) == name)) {
            return element.index;
        }
    }
    return -1;
}

// Returns the zero-based button index, or -1 for an unknown name. The digits follow two ways of
// counting: `0` and `1` are left and right, `2` and `3` both mean middle, and `4` and `5` give 3
// and 4.
int MouseButton(const std::string& aName) {
    const std::string name = Folded(aName);
    if (name == "left" || name == "0")
        return 0;
    if (name == "right" || name == "1")
        return 1;
    if (name == "middle" || name == "2" || name == "3")
        return 2;
    if (name == "4")
        return 3;
    if (name == "5")
        return 4;
    return -1;
}

// One command after its frame number; false when it is not understood.
bool ParseCommand(const std::vector<std::string>& aWords, InputEvent& aEvent) {
    // The caller must pass at least two words, since aWords[1] is read at once; Parse tests that
    // first. The branches check the word count, so a line with words left over is refused and not
    // half read.
    const size_t n = aWords.size();
    const std::string& command = aWords[1];
    float x = 0.0f;
    float y = 0.0f;
    int64_t id = 0;
    if (command == "key" && n == 4 && (aWords[2] == "down" || aWords[2] == "up")) {
        const auto key = KeyCodeFromName(aWords[3]);
        if (!key || *key == KeyCode::None)
            return false;
        aEvent = InputEvent::Key(*key, aWords[2] == "down");
        return true;
    }
    if (command == "mouse" && n == 5 && aWords[2] == "move" && Number(aWords[3], x) && Number(aWords[4], y)) {
        aEvent = InputEvent::MouseMove(x, y);
        return true;
    }
    if (command == "mouse" && n == 4 && (aWords[2] == "down" || aWords[2] == "up") && MouseButton(aWords[3]) >= 0) {
        aEvent = InputEvent::MouseButton(MouseButton(aWords[3]), aWords[2] == "down");
        return true;
    }
    if (command == "wheel" && n == 3 && Number(aWords[2], x)) {
        aEvent = InputEvent::MouseWheel(x);
        return true;
    }
    if (command == "touch" && n >= 4 && Integer(aWords[3], id)) {
        const std::string& phase = aWords[2];
        using Kind = InputEvent::Kind;
        if ((phase == "down" || phase == "move") && n == 6 && Number(aWords[4], x) && Number(aWords[5], y)) {
            aEvent = InputEvent::Touch(phase == "down" ? Kind::TouchDown : Kind::TouchMove, id, x, y);
            return true;
        }
        if ((phase == "up" || phase == "cancel") && (n == 4 || (n == 6 && Number(aWords[4], x) && Number(aWords[5], y)))) {
            aEvent = InputEvent::Touch(phase == "up" ? Kind::TouchUp : Kind::TouchCancel, id, x, y);
            return true;
        }
        return false;
    }
    if (command == "connect" && n >= 3 && n <= 5 && Integer(aWords[2], id)) {
        // The name and the GUID are optional, but in that order: the GUID is read only when all
        // five words are there, and one that does not parse refuses the whole line.
        HardwareGuid guid;
        if (n == 5) {
            const auto parsed = Guid::Parse(aWords[4]);
            if (!parsed)
                return false;
            guid = *parsed;
        }
        aEvent = InputEvent::GamepadConnect(static_cast<int>(id), n >= 4 ? aWords[3] : "Scripted Gamepad", guid);
        return true;
    }
    if (command == "disconnect" && n == 3 && Integer(aWords[2], id)) {
        aEvent = InputEvent::GamepadDisconnect(static_cast<int>(id));
        return true;
    }
    if (command == "pad" && n >= 5 && Integer(aWords[2], id)) {
        if (aWords[3] == "button" && n == 6 && (aWords[4] == "down" || aWords[4] == "up")) {
            const int button = FindGamepadElement(aWords[5], ElementType::Button);
            if (button < 0)
                return false;
            aEvent = InputEvent::GamepadButton(static_cast<int>(id), button, aWords[4] == "down");
            return true;
        }
        if (aWords[3] == "axis" && n == 6 && Number(aWords[5], x)) {
            const int axis = FindGamepadElement(aWords[4], ElementType::Axis);
            if (axis < 0)
                return false;
            // A value out of range is limited, not refused: 1.5 becomes 1.
            aEvent = InputEvent::GamepadAxis(static_cast<int>(id), axis, std::clamp(x, -1.0f, 1.0f));
            return true;
        }
    }
    return false;
}

// The typed text of `N type "..."`: the quoted rest of the line with its escapes resolved; none
// when the line is not of that form or an escape is unknown.
std::optional<std::string> TypedText(const std::string& aLine) {
    // Reads the raw line and not the result of Words(), which ends a quoted word at the first
    // quote mark, even one written as \", and keeps backslashes as they are.
    size_t i = 0;
    while (i < aLine.size() && AsciiText::IsWhite(aLine[i]))
        ++i;
    while (i < aLine.size() && !AsciiText::IsWhite(aLine[i]))
        ++i; // the frame
    while (i < aLine.size() && AsciiText::IsWhite(aLine[i]))
        ++i;
    if (aLine.compare(i, 4, "type") != 0)
        return std::nullopt;
    i += 4;
    while (i < aLine.size() && AsciiText::IsWhite(aLine[i]))
        ++i;
    if (i >= aLine.size() || aLine[i] != '"')
        return std::nullopt;
    std::string text;
    for (++i; i < aLine.size(); ++i) {
        const char c = aLine[i];
        // An unescaped quote ends the text. Only white space or a comment may follow, so `"a" b`
        // is refused.
        if (c == '"') {
            size_t rest = i + 1;
            while (rest < aLine.size() && AsciiText::IsWhite(aLine[rest]))
                ++rest;
            if (rest < aLine.size() && aLine[rest] != '#')
                return std::nullopt;
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the line is refused. In `a\tb`, c
        // is the backslash, i steps on to the t, and a single tab is added.
        if (++i >= aLine.size())
            return std::nullopt;
        switch (aLine[i]) {
        case 'b': text += '\b'; break;
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        default: return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

} // namespace

InputScript InputScript::Parse(const std::string& aText, const std::string& aSourceName) {
    InputScript script;
    std::istringstream lines(aText);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        Step step;
        // A line that TypedText refuses falls through to the checks below. ParseCommand has no
        // `type` command, so the line ends in the warning.
        if (words.size() >= 2 && words[1] == "type" && Integer(words[0], step.frame) && step.frame >= 0) {
            if (std::optional<std::string> typed = TypedText(line)) {
                step.event = InputEvent::Text(std::move(*typed));
                script._steps.push_back(std::move(step));
                continue;
            }
        }
        // The frame must lie below the largest int64_t because the release is stored at frame + 1.
        if (words.size() == 3 && (words[1] == "click" || words[1] == "tap") && Integer(words[0], step.frame) && step.frame >= 0 &&
            step.frame < std::numeric_limits<int64_t>::max()) {
            const bool mouse = words[1] == "click";
            // The number of steps before the press is added serves as the pair number. Each click
            // or tap adds two steps, so no two share a number: two clicks at the top of a script
            // get 0 and 2. It is not an index, since the sort below moves the steps.
            const int pair = static_cast<int>(script._steps.size());
            Step press{step.frame, mouse ? InputEvent::MouseButton(0, true) : InputEvent::Touch(InputEvent::Kind::TouchDown, 1, 0, 0),
                       words[2], pair};
            Step release{step.frame + 1, mouse ? InputEvent::MouseButton(0, false) : InputEvent::Touch(InputEvent::Kind::TouchUp, 1, 0, 0),
                         words[2], pair};
            script._steps.push_back(std::move(press));
            script._steps.push_back(std::move(release));
            continue;
        }
        if (words.size() < 2 || !Integer(words[0], step.frame) || step.frame < 0 || !ParseCommand(words, step.event)) {
            LogSink::Write(LogSeverity::Warning, "[InputScript] " + aSourceName + ":" + std::to_string(number) + ": `" +
                                                     EscapeForLog(line) + "` is not an input command; line skipped");
            continue;
        }
        script._steps.push_back(std::move(step));
    }
    // A stable sort keeps file order within a frame: the release of a click at 50 comes before a
    // command for frame 51 that stands further down.
    std::stable_sort(script._steps.begin(), script._steps.end(), [](const Step& aA, const Step& aB) { return aA.frame < aB.frame; });
    return script;
}

InputScript InputScript::LoadFile(const std::string& aPath) {
    const auto text = Files::ReadText(aPath);
    if (!text) {
        LogSink::Write(LogSeverity::Warning, "[InputScript] `" + aPath + "` cannot be read; the run gets no scripted input");
        // An empty script gives no events for any frame, so the caller can run it like any other.
        return {};
    }
    return Parse(*text, aPath);
}

// Const, yet it changes _pressedAt: a press stores its place there and its release takes it out
// again. Asking twice for the release's frame therefore gives the release only once, and asking
// for it without the press's frame before gives none.
std::vector<InputEvent> InputScript::EventsAt(int64_t aFrame, const WidgetLocator& aLocate) const {
    std::vector<InputEvent> events;
    const auto first =
        std::lower_bound(_steps.begin(), _steps.end(), aFrame, [](const Step& aStep, int64_t aValue) { return aStep.frame < aValue; });
    for (auto it = first; it != _steps.end() && it->frame == aFrame; ++it) {
        if (it->target.empty()) {
            events.push_back(it->event);
            continue;
        }
        InputEvent event = it->event;
        const bool press = event.kind == InputEvent::Kind::MouseButtonDown || event.kind == InputEvent::Kind::TouchDown;
        const bool mouse = event.kind == InputEvent::Kind::MouseButtonDown || event.kind == InputEvent::Kind::MouseButtonUp;
        if (press) {
            // An unset locator counts as finding nothing, since calling an empty std::function
            // would throw.
            const std::optional<Vec2> centre = aLocate ? aLocate(it->target) : std::nullopt;
            if (!centre) {
                LogSink::Write(LogSeverity::Warning, "[InputScript] Frame " + std::to_string(aFrame) + ": no active widget is named `" +
                                                         EscapeForLog(it->target) + "`; the " + (mouse ? "click" : "tap") + " is skipped");
                continue;
            }
            _pressedAt[it->pair] = *centre;
        }
        const auto pressed = _pressedAt.find(it->pair);
        if (pressed == _pressedAt.end())
            continue; // its press found no widget
        event.x = pressed->second.x;
        event.y = pressed->second.y;
        // InputSystem takes the mouse position from move events alone, so the move has to go
        // before the button for the press to land on the widget.
        if (mouse && press)
            events.push_back(InputEvent::MouseMove(event.x, event.y));
        events.push_back(event);
        if (!press)
            _pressedAt.erase(pressed);
    }
    return events;
}

} // namespace Platform
