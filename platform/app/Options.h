#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ConsoleMarkup.h"
#include "platform/core/DateTime.h"
#include "platform/device/DeviceOverrides.h"

namespace Platform {

/// What the command line asked of a run. Every option has a default that gives the normal game.
struct Options {
    bool headless = false;
    bool renderAll = false; // --render-all: a headless run draws every frame, not only those read
    bool help = false;
    bool printDevice = false;      // --print-device: show the device facts (after overrides) and exit
    std::optional<int64_t> frames; // stop after this many frames; none runs until the window closes
    int64_t liveCountsEvery = 0;   // --live-counts-every: print the live counts every N frames; 0 never
    int windowWidth = 640;         // pixels
    int windowHeight = 360;        // pixels
    bool vsync = true;             // window runs wait for the display's refresh
    int targetFrameRate = 60;      // frames per second a window run is paced to; 0 leaves it to vsync
    std::string inputScript;       // --input-script: scripted input by frame; empty for none
    std::string journalPath;       // --journal: the services' journal as JSON lines; empty for none
    std::string audioOut;          // --audio-out: the mix as a WAV file (no sound card then); empty for none
    struct Screenshot {
        int64_t frame = 0; // the frame index (0 is the first frame) after whose drawing it is taken
        std::string path;  // PNG file
    };
    std::vector<Screenshot> screenshots; // --screenshot-at, in the order given
    struct AdShow {
        int64_t frame = 0;     // the frame whose start asks the ad network for the ad
        bool rewarded = false; // a rewarded ad, else an interstitial
        std::string adUnitId;  // the ad unit asked
    };
    std::vector<AdShow> adShows;            // --show-ad: ads loaded and shown as soon as they are loaded
    std::string prefsDirectory;             // --prefs-dir; empty for the user's data directory
    std::string culture;                    // --culture, a culture name for number formats; empty for the system's
    std::optional<DateTime> clock;          // --clock, a fixed local time for both clocks
    DeviceOverrides device;                 // --language, --device, --platform, --screen, --refresh-rate, --app-version
    std::optional<double> fixedDt;          // seconds per frame of a stepped clock (deterministic runs); none: the wall clock
    std::optional<uint32_t> seed;           // seed of the shared random generator; none: 0
    std::string dataRoot = "data";          // the resource root: scenes, templates, data assets, ProjectSettings.json
    bool checkData = false;                 // validate every file under the data root, then exit
    std::string rebuild;                    // --rebuild: a scene whose ropes, wires and joints are rebuilt and written back
    std::string testScene;                  // --test-scene: a built-in scene for window and render checks; empty for none
    std::string level;                      // --level: a scene the game starts once its lobby is up (developers); empty for none
    bool debugLines = false;                // --debug-lines: show the developer's debug lines over the picture
    std::optional<ConsoleMarkup> logMarkup; // --log-markup; none: ANSI colours on a terminal, stripped otherwise
};

/// The result of parsing: the options, or a message for the user and an exit code.
struct OptionsParseResult {
    Options options;
    bool ok = true;
    std::string error; // set when ok is false
};

/// Parses argv (without the program name). Unknown options and bad values fail with a message.
[[nodiscard]] OptionsParseResult ParseOptions(const std::vector<std::string>& aArguments);

/// The text printed by --help.
[[nodiscard]] std::string OptionsHelpText(const std::string& aProgramName);

} // namespace Platform
