/*
 * Starts the game in the background, then finds, moves and raises its window, each step needing
 * the one before. The first failure ends the constructor early with the reason in _problem, so
 * callers check that instead of catching an exception.
 */
#include "tests/support/WindowRun.h"

namespace Testing {

namespace {

std::vector<std::string> WindowCommand(const std::vector<std::string>& aArguments) {
    std::vector<std::string> command = {VexmireBinary()};
    command.insert(command.end(), aArguments.begin(), aArguments.end());
    return command;
}

} // namespace

WindowRun::WindowRun(const std::vector<std::string>& aArguments, const std::string& aLog, int aX, int aY)
    : _process(WindowCommand(aArguments), aLog, WindowRunEnvironment()) {
    if (_process.Pid() <= 0) {
        _problem = "the executable could not start";
        return;
    }
    const std::string window = WaitForWindow(_process.Pid());
    if (window.empty()) {
        _problem = "no window appeared: " + ReadTextFile(aLog);
        return;
    }
    // With --sync, xdotool waits for the move to take effect before it raises the window.
    const ProcessResult moved =
        RunProcess({"xdotool", "windowmove", "--sync", window, std::to_string(aX), std::to_string(aY), "windowraise", window}, 10.0);
    if (moved.exitCode != 0) {
        _problem = "the window could not be moved: " + moved.err;
        return;
    }
    // Set only after every step succeeded, so exactly one of _window and _problem is non-empty.
    _window = window;
}

} // namespace Testing
