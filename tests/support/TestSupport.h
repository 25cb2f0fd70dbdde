#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// The checkout the tests were built from (data/, tools/ live there).
[[nodiscard]] std::string SourceDir();

/// Path of the built `vexmire` executable.
[[nodiscard]] std::string VexmireBinary();

struct ProcessResult {
    int exitCode = -1; // -1 when it could not start or was killed by a signal
    bool timedOut = false;
    std::string out; // standard output
    std::string err; // standard error
};

/// Runs a program with arguments (no shell), waits at most aTimeoutSeconds, collects its output.
/// A run of the game's executable that names no "--prefs-dir" gets a temporary one, removed after
/// the run, so that no test reads or writes the player's preferences.
[[nodiscard]] ProcessResult RunProcess(const std::vector<std::string>& aCommand, double aTimeoutSeconds = 60.0,
                                       const std::vector<std::string>& aExtraEnvironment = {});

/// A fresh empty directory under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete; // owns the folder
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& Path() const { return _path; }

private:
    std::string _path;
};

/// True when window tests must run (REQUIRE_WINDOW_TESTS=1); they fail rather than skip then.
[[nodiscard]] bool WindowTestsRequired();
/// True when an X display is reachable for window tests.
[[nodiscard]] bool HasDisplay();

/// Extra environment for a window run of the executable. The X11 and GL driver libraries SDL
/// loads and unloads leave allocations LeakSanitizer cannot name or suppress, so leak checks
/// stay with the headless runs.
[[nodiscard]] std::vector<std::string> WindowRunEnvironment();

/// A program started in the background (no shell), its standard output and error going to one
/// file. Killed when the object goes unless it was waited for. The game's executable gets a
/// temporary "--prefs-dir" as with RunProcess, removed with the object.
class BackgroundProcess {
public:
    BackgroundProcess(const std::vector<std::string>& aCommand, const std::string& aOutput,
                      const std::vector<std::string>& aExtraEnvironment = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete; // owns the process
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    /// The process id; -1 when it could not start.
    [[nodiscard]] int Pid() const { return _pid; }
    /// The exit code, or -1 when it did not end within aSeconds (or ended by a signal).
    int Wait(double aSeconds);

private:
    std::unique_ptr<TempDir> _prefs; // the run's preferences folder, when the command named none
    int _pid = -1;
    bool _waited = false;
};

/// Makes aDir/prefs with a preferences file in which the advertising consent is given, so a run
/// of the game goes from its boot to the lobby without the consent popup; returns the folder.
std::string WriteConsentedPrefs(const std::string& aDir);

/// Input-script lines that press the lobby's first level card ("CardButton", where "Play" stood) at
/// aFrame: the mouse moves onto it two frames before (40 px above the middle of the 720-pixel UI
/// root at 1280x720), presses at aFrame and releases two frames later, without moving: a tap.
std::string PlayClickLines(int aFrame);
/// How often aWhat stands in aText.
[[nodiscard]] size_t CountOf(const std::string& aText, const std::string& aWhat);
/// A copy of the game's data below aDir whose config logs verbosely (hits, explosions and the
/// like are reported); its path.
[[nodiscard]] std::string VerboseDataCopy(const std::string& aDir);
/// Moves Level_01's hero entry ("spawn_point" at x 0) in a copy of the data to x aX; false when the
/// scene file no longer has the entry where it was.
bool MoveLevelEntry(const std::string& aDataRoot, float aX);

/// A level started from the lobby waits at its tap-to-start prompt for a key. The prompt takes
/// keys from the 160th frame (at 60 a second) after the first card is pressed (the carousel takes
/// the release in the frame's last phase, so the start follows it a frame later than a button's
/// click did); a key at the press's frame
/// + `kTapAfterPlayFrames` is the first it takes, so the level's play starts `kTapShiftFrames`
/// later than it did when the cover opened by itself, with the level in as long before it.
constexpr int kTapAfterPlayFrames = 160;
constexpr int kTapShiftFrames = 48;
/// The script lines of that key: Return down at aFrame, up at the next frame.
std::string TapToStartLines(int aFrame);
/// `PlayClickLines(aFrame)` and the key at the prompt: the lines of every route into Level_01
/// from the lobby.
std::string PlayAndTapLines(int aFrame);
/// A click on the widget named aWidget every 10 frames from aFrom to aTo: the clicks before its
/// screen shows and after it went are skipped by the script (the way a run presses a button of a
/// level-end or pause screen whose frame moves with the level's play).
std::string ClickLines(const std::string& aWidget, int aFrom, int aTo);
/// Script lines with the frame each begins with moved by aFrames (as a level started from the lobby
/// plays `kTapShiftFrames` later than it did before the prompt).
std::string ShiftedLines(const std::string& aLines, int aFrames);

/// The whole text of a file; empty when it cannot be read.
[[nodiscard]] std::string ReadTextFile(const std::string& aPath);

/// Waits until the file holds aText aTimes times, reading it every 0.1 s; whether it did within aSeconds.
bool WaitForText(const std::string& aFile, const std::string& aText, size_t aTimes, double aSeconds);
/// Runs xdotool with the arguments (10 s at the most).
ProcessResult Xdo(const std::vector<std::string>& aArguments);

/// The first visible X window of a process, as xdotool names it; empty when none appeared in time.
[[nodiscard]] std::string WaitForWindow(int aPid, double aSeconds = 30.0);

} // namespace Testing
