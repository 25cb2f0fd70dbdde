// The main of every test executable. Before any test runs, the process gets a home folder and an
// empty data home of its own (HOME and the XDG folders), below VEXMIRE_TEST_HOME (CTest points it
// into the build's temporary folder) or the system's temporary folder: the preferences store's
// default location, and whatever libraries keep under the home, never reach the user's folders.
// A data home still empty at the end is removed; one a test wrote into stays, named on standard
// error, for tools/test.sh to report.
// With VEXMIRE_OWN_DISPLAY=1 (CTest sets it for the window runs) the process also gets a virtual X
// display of its own: its windows, pointer moves and screen grabs meet no other test's, so window
// runs can go side by side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The test the process runs ("--gtest_filter=Suite.Name"), or the executable, as a folder name.
std::string ProcessName(int aArgc, char** aArgv) {
    std::string name = aArgc > 0 ? fs::path(aArgv[0]).filename().string() : std::string("test");
    for (int i = 1; i < aArgc; ++i) {
        const std::string argument = aArgv[i];
        if (argument.rfind("--gtest_filter=", 0) == 0)
            name += "." + argument.substr(15);
    }
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    }
    return name + "." + std::to_string(getpid());
}

class IsolatedHome {
public:
    IsolatedHome(int aArgc, char** aArgv) {
        const char* given = std::getenv("VEXMIRE_TEST_HOME");
        const fs::path root = given != nullptr && *given != '\0' ? fs::path(given) : fs::temp_directory_path() / "vexmire-test-home";
        const fs::path home = root / "home";
        _dataHome = root / "data" / ProcessName(aArgc, aArgv);
        std::error_code error;
        fs::create_directories(home, error);
        fs::create_directories(_dataHome, error);
        // An X server of the user's session may want its cookie from the real home.
        if (const char* realHome = std::getenv("HOME"); realHome != nullptr && std::getenv("XAUTHORITY") == nullptr) {
            const fs::path cookie = fs::path(realHome) / ".Xauthority";
            if (fs::exists(cookie, error))
                setenv("XAUTHORITY", cookie.c_str(), 1);
        }
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", _dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    }
    ~IsolatedHome() {
        std::error_code error;
        if (fs::is_empty(_dataHome, error) || error) {
            fs::remove(_dataHome, error);
            return;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_dataHome, error))
            std::fprintf(stderr, "data home: a test wrote %s\n", entry.path().c_str());
    }
    IsolatedHome(const IsolatedHome&) = delete; // owns the folder
    IsolatedHome& operator=(const IsolatedHome&) = delete;

private:
    fs::path _dataHome;
};

// An Xvfb server for this process alone, started when VEXMIRE_OWN_DISPLAY=1 and Xvfb is at hand;
// it picks a free display number itself (-displayfd), which becomes DISPLAY. Without one the
// inherited DISPLAY stays.
class OwnDisplay {
public:
    OwnDisplay() {
        const char* wanted = std::getenv("VEXMIRE_OWN_DISPLAY");
        if (wanted == nullptr || std::string(wanted) != "1")
            return;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        const std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (spawned != 0) {
            _pid = -1;
            close(pipeEnds[0]);
            return;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (number.empty()) {
            std::fprintf(stderr, "own display: Xvfb did not start; the inherited DISPLAY stays\n");
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~OwnDisplay() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    OwnDisplay(const OwnDisplay&) = delete; // owns the server
    OwnDisplay& operator=(const OwnDisplay&) = delete;

private:
    pid_t _pid = -1;
};

} // namespace

int main(int argc, char** argv) {
    const IsolatedHome home(argc, argv);
    const OwnDisplay display;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
