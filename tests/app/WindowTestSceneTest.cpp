#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

// The executable running in the background, its output going to a file.
class Background {
public:
    Background(const std::vector<std::string>& aCommand, const std::string& aOutput, const std::vector<std::string>& aEnvironment) {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
        for (const std::string& extra : aEnvironment) {
            const std::string name = extra.substr(0, extra.find('=') + 1);
            std::erase_if(environment, [&name](const std::string& aItem) { return aItem.rfind(name, 0) == 0; });
            environment.push_back(extra);
        }
        std::vector<char*> argv, envp;
        for (const std::string& a : aCommand) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, aOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Background() {
        if (_pid > 0 && !_waited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    [[nodiscard]] pid_t Pid() const { return _pid; }
    /// The exit code, or -1 when it had to be killed after aSeconds.
    int Wait(double aSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _waited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t _pid = -1;
    bool _waited = false;
};

std::string ReadAll(const std::string& aPath) {
    std::ifstream in(aPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(std::string aText) {
    while (!aText.empty() && (aText.back() == '\n' || aText.back() == ' ')) aText.pop_back();
    return aText;
}

} // namespace

// The real executable in a real (virtual) X window: xdotool clicks the test button, and a grab
// of the window's pixels matches the frame the executable wrote itself.
TEST(WindowRun, ClickReachesTheButtonAndTheScreenMatchesTheScreenshot) {
    if (!Testing::HasDisplay()) {
        if (Testing::WindowTestsRequired()) FAIL() << "REQUIRE_WINDOW_TESTS=1 but no DISPLAY is set";
        GTEST_SKIP() << "no X display";
    }
    Testing::TempDir dir;
    const std::string shot = dir.Path() + "/shot.png";
    const std::string grab = dir.Path() + "/grab.png";
    const std::string log = dir.Path() + "/out.txt";
    // Long enough for the click and the grab, paced at 60 frames a second; the screenshot comes
    // after both and the scene no longer changes by then.
    // A small window moved into the screen's corner: other window tests open theirs in the middle,
    // and a grab reads whatever is on top.
    Background game({Testing::VexmireBinary(), "--test-scene", "buttons", "--window", "300x170", "--frames", "600", "--screenshot-at", "480:" + shot,
                     "--data-root", Testing::SourceDir() + "/data"},
                    log, Testing::WindowRunEnvironment());
    ASSERT_GT(game.Pid(), 0);
    const auto search = Testing::RunProcess({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(game.Pid())}, 30.0);
    ASSERT_EQ(search.exitCode, 0) << "no window appeared: " << search.err << ReadAll(log);
    const std::string window = Trim(search.out.substr(0, search.out.find('\n')));
    const auto moved = Testing::RunProcess({"xdotool", "windowmove", "--sync", window, "0", "0", "windowraise", window}, 10.0);
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the scene is built and drawn
    const auto click = Testing::RunProcess({"xdotool", "mousemove", "--window", window, "150", "85", "click", "1"}, 10.0);
    ASSERT_EQ(click.exitCode, 0) << click.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)Testing::RunProcess({"xdotool", "windowraise", window}, 10.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto grabbed = Testing::RunProcess({"import", "-window", window, grab}, 20.0);
    ASSERT_EQ(grabbed.exitCode, 0) << grabbed.err;
    EXPECT_EQ(game.Wait(60.0), 0) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find("[TestScene] Button clicked"), std::string::npos) << ReadAll(log);

    const auto own = Platform::PngFile::Read(shot);
    auto screen = Platform::PngFile::Read(grab);
    ASSERT_TRUE(own.has_value());
    ASSERT_TRUE(screen.has_value());
    for (size_t i = 3; i < screen->Pixels.size(); i += 4) screen->Pixels[i] = 255; // the grab has no alpha to speak of
    const auto result = Platform::CompareImages(*screen, *own, 0);
    EXPECT_TRUE(result.Matches) << result.Describe();
    if (!result.Matches) {
        Platform::PngFile::Write(::testing::TempDir() + "window_grab.png", *screen);
        Platform::PngFile::Write(::testing::TempDir() + "window_shot.png", *own);
        if (!result.Diff.IsEmpty()) Platform::PngFile::Write(::testing::TempDir() + "window_diff.png", result.Diff);
    }
}

// Headless and window runs draw the same frame: the window only copies it out.
TEST(WindowRun, HeadlessAndWindowScreenshotsAreIdentical) {
    if (!Testing::HasDisplay()) {
        if (Testing::WindowTestsRequired()) FAIL() << "REQUIRE_WINDOW_TESTS=1 but no DISPLAY is set";
        GTEST_SKIP() << "no X display";
    }
    Testing::TempDir dir;
    const std::vector<std::string> common = {"--test-scene", "buttons", "--frames", "4", "--data-root", Testing::SourceDir() + "/data"};
    auto command = [&](bool aHeadless, const std::string& aShot) {
        std::vector<std::string> c = {Testing::VexmireBinary()};
        if (aHeadless) c.push_back("--headless");
        c.insert(c.end(), common.begin(), common.end());
        c.push_back("--screenshot-at");
        c.push_back("3:" + aShot);
        return c;
    };
    const auto headless = Testing::RunProcess(command(true, dir.Path() + "/headless.png"), 60.0);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const auto window = Testing::RunProcess(command(false, dir.Path() + "/window.png"), 60.0, Testing::WindowRunEnvironment());
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const auto a = Platform::PngFile::Read(dir.Path() + "/headless.png");
    const auto b = Platform::PngFile::Read(dir.Path() + "/window.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Pixels, b->Pixels);
}
