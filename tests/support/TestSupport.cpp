/*
 * Starts programs for the tests and prepares the folders, data copies and input scripts they run
 * on. Both ways of starting one pass the command through WithPrefsDir and ProgramLine: RunProcess
 * blocks and collects the two output streams in memory, while BackgroundProcess sends them to one
 * file, which WaitForText can poll while the program runs. The xdotool helpers are built on
 * RunProcess and its timeout. The line builders return text with one event per line, frame number
 * first, so their results can be joined and shifted.
 */
#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace Testing {

namespace {

// A program's argument and environment arrays for exec: the inherited environment, where an extra
// NAME=value replaces the inherited NAME. The arrays point into the object.
class ProgramLine {
public:
    ProgramLine(const std::vector<std::string>& aCommand, const std::vector<std::string>& aExtraEnvironment) : _command(aCommand) {
        for (char** e = environ; *e != nullptr; ++e)
            _environment.emplace_back(*e);
        for (const std::string& extra : aExtraEnvironment) {
            // The '=' stays in the name, so "PATH=/x" replaces "PATH=..." but leaves
            // "PATH_INFO=..." alone. Each extra must contain a '=': without one the name is empty
            // and matches every item.
            const std::string name = extra.substr(0, extra.find('=') + 1);
            std::erase_if(_environment, [&name](const std::string& aItem) { return aItem.rfind(name, 0) == 0; });
            _environment.push_back(extra);
        }
        // Pointers are taken only now that both vectors are complete, as a later push_back could
        // move the strings they point to. The exec interface wants char* without const, hence the
        // casts.
        for (const std::string& a : _command)
            _argv.push_back(const_cast<char*>(a.c_str()));
        _argv.push_back(nullptr);
        for (const std::string& e : _environment)
            _envp.push_back(const_cast<char*>(e.c_str()));
        _envp.push_back(nullptr);
    }
    ProgramLine(const ProgramLine&) = delete; // the arrays point into the strings
    ProgramLine& operator=(const ProgramLine&) = delete;
    [[nodiscard]] char* const* Arguments() const { return _argv.data(); }
    [[nodiscard]] char* const* Environment() const { return _envp.data(); }

private:
    std::vector<std::string> _command;
    std::vector<std::string> _environment;
    std::vector<char*> _argv;
    std::vector<char*> _envp;
};

// aCommand, with "--prefs-dir" and a fresh temporary folder (kept in aPrefs) added when it runs
// the game's executable and names no preferences folder of its own.
std::vector<std::string> WithPrefsDir(const std::vector<std::string>& aCommand, std::unique_ptr<TempDir>& aPrefs) {
    // Only the file names are compared, so the game's executable counts under whatever path it is
    // called; other programs, such as xdotool, get their command back unchanged.
    if (aCommand.empty() || std::filesystem::path(aCommand[0]).filename() != std::filesystem::path(VexmireBinary()).filename())
        return aCommand;
    for (const std::string& argument : aCommand) {
        if (argument == "--prefs-dir" || argument.rfind("--prefs-dir=", 0) == 0)
            return aCommand;
    }
    // The caller owns the folder through aPrefs and must keep it for as long as the program runs:
    // a local in RunProcess, a member in BackgroundProcess.
    aPrefs = std::make_unique<TempDir>();
    std::vector<std::string> command = aCommand;
    command.push_back("--prefs-dir");
    command.push_back(aPrefs->Path());
    return command;
}

} // namespace

std::string SourceDir() {
    if (const char* dir = std::getenv("VEXMIRE_SOURCE_DIR")) {
        return dir;
    }
    return VEXMIRE_SOURCE_DIR_DEFAULT;
}

std::string VexmireBinary() {
    if (const char* path = std::getenv("VEXMIRE_BINARY")) {
        return path;
    }
    return VEXMIRE_BINARY_DEFAULT;
}

ProcessResult RunProcess(const std::vector<std::string>& aCommand, double aTimeoutSeconds,
                         const std::vector<std::string>& aExtraEnvironment) {
    ProcessResult result;
    int outPipe[2];
    int errPipe[2];
    if (aCommand.empty() || pipe(outPipe) != 0)
        return result;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    std::unique_ptr<TempDir> prefs;
    // Built before the fork, because the child of a process with several threads (LoopbackServer
    // runs one) may make only async-signal-safe calls until exec, and allocating memory is not
    // one.
    const ProgramLine line(WithPrefsDir(aCommand, prefs), aExtraEnvironment);
    char* const* argv = line.Arguments();
    char* const* envp = line.Environment();

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        // Reading standard input gives the program an immediate end of file instead of the test
        // run's own input.
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            dup2(devNull, STDIN_FILENO);
        // Looks argv[0] up in PATH and returns only on failure. Then 127, the shell's code for a
        // command not found, is reported by _exit, which skips the exit handlers and stream
        // buffers copied from the parent.
        execvpe(argv[0], argv, envp);
        _exit(127);
    }
    // The parent must give up its write ends, or the reads below would never see end of file and
    // each run would last until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aTimeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int openCount = 2;
    char buffer[4096];
    // Both pipes are drained in one loop, so the program cannot block on a full error pipe while
    // the parent waits for its output, or the other way round.
    while (openCount > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        // A timeout or an interrupted poll just goes round again; the deadline check above decides
        // whether to stop.
        if (poll(fds, 2, static_cast<int>(left)) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts too: once the writer is gone and the pipe is empty, it can come
            // without POLLIN, and the read then returns 0 and closes this end. A descriptor of -1
            // is ignored by poll.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openCount;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
            }
        }
    }
    for (auto& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal, including the SIGKILL at the deadline, gives -1; one that calls
    // exit(3) gives 3.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TempDir::TempDir() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vexmire-test-" + std::to_string(device()));
        std::error_code ec;
        // True only when this call made the folder. A name that already exists belongs to someone
        // else, so another number is tried; after 100 failures _path stays empty and the
        // destructor removes nothing.
        if (std::filesystem::create_directory(candidate, ec)) {
            _path = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!_path.empty())
        std::filesystem::remove_all(_path, ec);
}

bool WindowTestsRequired() {
    const char* value = std::getenv("REQUIRE_WINDOW_TESTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Turns leak detection off and makes other AddressSanitizer errors abort, which RunProcess and
// Wait report as -1.
std::vector<std::string> WindowRunEnvironment() { return {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"}; }

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& aCommand, const std::string& aOutput,
                                     const std::vector<std::string>& aExtraEnvironment) {
    if (aCommand.empty())
        return;
    const ProgramLine line(WithPrefsDir(aCommand, _prefs), aExtraEnvironment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, aOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: standard error copies the already redirected
    // standard output, so both land in aOutput.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // Unlike RunProcess, posix_spawn does not search PATH, so the command's first word must be a
    // path to the program.
    if (posix_spawn(&pid, line.Arguments()[0], &actions, nullptr, line.Arguments(), line.Environment()) == 0)
        _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundProcess::~BackgroundProcess() {
    // After a successful Wait the process is reaped and its number may belong to another process,
    // so it must not be signalled.
    if (_pid > 0 && !_waited) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
}

// Returns -1 for a missing process, a death by signal and a timeout alike. After a timeout the
// process keeps running, so Wait may be called again, and the destructor kills it otherwise.
int BackgroundProcess::Wait(double aSeconds) {
    if (_pid <= 0)
        return -1;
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

// A file that cannot be opened reads as empty text, which lets WaitForText start before the file
// exists.
std::string ReadTextFile(const std::string& aPath) {
    std::ifstream in(aPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WaitForWindow(int aPid, double aSeconds) {
    // With --sync xdotool itself waits for a matching window, so RunProcess's timeout is what
    // bounds the search; being killed gives -1 and thus an empty result.
    const ProcessResult search = RunProcess({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(aPid)}, aSeconds);
    if (search.exitCode != 0)
        return {};
    std::string window = search.out.substr(0, search.out.find('\n'));
    while (!window.empty() && (window.back() == '\r' || window.back() == ' '))
        window.pop_back();
    return window;
}

std::string WriteConsentedPrefs(const std::string& aDir) {
    const std::string prefs = aDir + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    return prefs;
}

std::string VerboseDataCopy(const std::string& aDir) {
    const std::string data = aDir + "/data";
    // Copying fails with an exception if files are already there, so a folder takes one such copy.
    std::filesystem::copy(SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    const std::string config = data + "/Data/config_preset.asset.json";
    std::string text = ReadTextFile(config);
    const std::string normal = "\"GameVerbosity\": \"Normal\"";
    const size_t at = text.find(normal);
    if (at != std::string::npos)
        text.replace(at, normal.size(), "\"GameVerbosity\": \"Verbose\"");
    std::ofstream(config) << text;
    return data;
}

std::string PlayClickLines(int aFrame) {
    // For frame 10 the pointer moves at 8, the button goes down at 10 and up at 12, so the pointer
    // is in place before the press.
    return std::to_string(aFrame - 2) + " mouse move 640 400\n" + std::to_string(aFrame) + " mouse down left\n" +
           std::to_string(aFrame + 2) + " mouse up left\n";
}

size_t CountOf(const std::string& aText, const std::string& aWhat) {
    size_t count = 0;
    // Moving on by one character counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = aText.find(aWhat); at != std::string::npos; at = aText.find(aWhat, at + 1))
        ++count;
    return count;
}

std::string TapToStartLines(int aFrame) {
    return std::to_string(aFrame) + " key down Return\n" + std::to_string(aFrame + 1) + " key up Return\n";
}

std::string PlayAndTapLines(int aFrame) { return PlayClickLines(aFrame) + TapToStartLines(aFrame + kTapAfterPlayFrames); }

std::string ClickLines(const std::string& aWidget, int aFrom, int aTo) {
    std::string lines;
    // Both ends count: from 100 to 120 gives clicks at 100, 110 and 120.
    for (int frame = aFrom; frame <= aTo; frame += 10)
        lines += std::to_string(frame) + " click " + aWidget + "\n";
    return lines;
}

std::string ShiftedLines(const std::string& aLines, int aFrames) {
    std::istringstream lines(aLines);
    std::string shifted;
    for (std::string line; std::getline(lines, line);) {
        const size_t end = line.find(' ');
        int frame = 0;
        const auto parsed = std::from_chars(line.data(), line.data() + std::min(end, line.size()), frame);
        // Only a line whose whole first word is a number is shifted: by 30, "12 key down A"
        // becomes "42 key down A", while a line starting with "12a" or "#" is kept as it is.
        shifted += parsed.ec == std::errc() && parsed.ptr == line.data() + std::min(end, line.size())
                       ? std::to_string(frame + aFrames) + line.substr(std::min(end, line.size())) + "\n"
                       : line + "\n";
    }
    return shifted;
}

bool WaitForText(const std::string& aFile, const std::string& aText, size_t aTimes, double aSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // The whole file is counted afresh on each pass, so aTimes includes matches written before
        // the call.
        if (CountOf(ReadTextFile(aFile), aText) >= aTimes)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

ProcessResult Xdo(const std::vector<std::string>& aArguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), aArguments.begin(), aArguments.end());
    return RunProcess(command, 10.0);
}

bool MoveLevelEntry(const std::string& aDataRoot, float aX) {
    const std::string level = aDataRoot + "/Scenes/Level_01.scene.json";
    std::string text = ReadTextFile(level);
    // The match is on exact text, so a differently formatted or already moved entry returns false
    // and leaves the file untouched.
    const std::string entry = R"("name": "spawn_point", "parent": 1, "transform": {"position": [0, 0.05, 0]})";
    const size_t at = text.find(entry);
    if (at == std::string::npos)
        return false;
    text.replace(at, entry.size(),
                 R"("name": "spawn_point", "parent": 1, "transform": {"position": [)" + std::to_string(aX) + ", 0.05, 0]}");
    std::ofstream(level, std::ios::trunc) << text;
    return true;
}

} // namespace Testing
