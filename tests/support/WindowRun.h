#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

/// Skips a window test when no X display is reachable; fails it instead when window tests are
/// required (REQUIRE_WINDOW_TESTS=1).
#define TESTING_NEED_DISPLAY()                                                                                                             \
    do {                                                                                                                                   \
        if (!::Testing::HasDisplay()) {                                                                                                    \
            if (::Testing::WindowTestsRequired())                                                                                          \
                FAIL() << "REQUIRE_WINDOW_TESTS=1 but no DISPLAY is set";                                                                  \
            GTEST_SKIP() << "no X display";                                                                                                \
        }                                                                                                                                  \
    } while (false)

namespace Testing {

/// The game's executable run in a (virtual) X window with aArguments, its standard output and
/// error going to the file aLog: once its window shows, it is moved to (aX, aY) and raised, so
/// that screen grabs and xdotool clicks reach it. Killed when the object goes unless waited for.
class WindowRun {
public:
    WindowRun(const std::vector<std::string>& aArguments, const std::string& aLog, int aX = 0, int aY = 0);
    WindowRun(const WindowRun&) = delete; // owns the process
    WindowRun& operator=(const WindowRun&) = delete;

    /// The window as xdotool names it; empty when the run did not get that far (see Problem).
    [[nodiscard]] const std::string& Window() const { return _window; }
    /// Why there is no window, with the run's output so far; empty when there is one.
    [[nodiscard]] const std::string& Problem() const { return _problem; }
    [[nodiscard]] int Pid() const { return _process.Pid(); }
    /// The exit code, or -1 when the run did not end within aSeconds.
    int Wait(double aSeconds) { return _process.Wait(aSeconds); }

private:
    BackgroundProcess _process;
    std::string _window;
    std::string _problem;
};

} // namespace Testing
