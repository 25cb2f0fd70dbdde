/*
 * Turns command-line arguments into an Options value and prints the matching help, both from one
 * table of option rows. ParseOptions finds the row for an argument, settles where its value comes
 * from and calls the row's function, which writes into the options and answers with an error text,
 * empty on success. The first error ends parsing. The Parse helpers above the table share that
 * convention and write their output only once the whole text has passed.
 */
#include "platform/app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>

#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"

namespace Platform {
namespace {

// One row of the option table. The name carries its leading dashes because it is compared whole
// with what the user typed, and valueName does double duty: it decides whether a value is required
// and is the placeholder shown in the help.
struct OptionSpec {
    const char* name;
    const char* valueName; // nullptr for a flag
    const char* help;
    // Applies the value (empty for flags); returns an error text or empty on success.
    std::function<std::string(Options&, const std::string&)> apply;
};

// The whole text must be one decimal number: from_chars skips no leading spaces and takes no plus
// sign, so " 5" and "+5" fail. aOut keeps its old value on failure. There is only a lower bound
// here; callers with an upper bound test it themselves.
std::string ParseInt(const std::string& aText, int64_t aMin, int64_t& aOut) {
    int64_t value = 0;
    const auto* end = aText.data() + aText.size();
    const auto [ptr, ec] = std::from_chars(aText.data(), end, value);
    // Empty text and numbers beyond 64 bits set ec, while trailing characters leave ptr short of
    // the end, as in "12x", where it stops at the x.
    if (ec != std::errc() || ptr != end || value < aMin) {
        return "expects a whole number of at least " + std::to_string(aMin) + ", got '" + aText + "'";
    }
    aOut = value;
    return {};
}

// Splits at the first lower-case x, so "640x360" gives 640 and 360, "640X360" is refused, and
// "640x360x2" fails because "360x2" is not a whole number.
std::string ParseSize(const std::string& aText, int& aWidth, int& aHeight) {
    const auto x = aText.find('x');
    int64_t w = 0;
    int64_t h = 0;
    // The test for a missing x has to come first, since the substr calls rely on a real position.
    // An x at the very end is fine: substr then yields empty text, which ParseInt refuses. The
    // upper bound also guarantees that the casts below fit an int.
    if (x == std::string::npos || !ParseInt(aText.substr(0, x), 1, w).empty() || !ParseInt(aText.substr(x + 1), 1, h).empty() ||
        w > 16384 || h > 16384) {
        return "expects WIDTHxHEIGHT, got '" + aText + "'";
    }
    aWidth = static_cast<int>(w);
    aHeight = static_cast<int>(h);
    return {};
}

// Only the first colon separates, so the file name may hold more of them: "10:C:/a.png" is frame
// 10 and file "C:/a.png". The ending of the name is not checked. Each success appends, which is
// what makes the option repeatable.
std::string ParseScreenshot(const std::string& aText, Options& aOptions) {
    const auto colon = aText.find(':');
    int64_t frame = 0;
    if (colon == std::string::npos || !ParseInt(aText.substr(0, colon), 0, frame).empty() || colon + 1 >= aText.size()) {
        return "expects FRAME:FILE.png, got '" + aText + "'";
    }
    aOptions.screenshots.push_back({frame, aText.substr(colon + 1)});
    return {};
}

// FRAME:FORMAT[:AD_UNIT]
std::string ParseAdShow(const std::string& aText, Options& aOptions) {
    // Built up front because two separate checks return the same text.
    const std::string usage = "expects FRAME:interstitial or FRAME:rewarded, then optionally :AD_UNIT, got '" + aText + "'";
    const auto colon = aText.find(':');
    int64_t frame = 0;
    if (colon == std::string::npos || !ParseInt(aText.substr(0, colon), 0, frame).empty())
        return usage;
    const auto unitColon = aText.find(':', colon + 1);
    // For "120:rewarded:abc" the colons are at 3 and 12, so the format is the 12 - 3 - 1 = 8
    // characters between them. Without a second colon it is the rest of the text.
    const std::string format = aText.substr(colon + 1, unitColon == std::string::npos ? std::string::npos : unitColon - colon - 1);
    // Leaving the unit out gives "test", but a trailing colon with nothing after it gives an empty
    // unit, which the next check refuses. Further colons belong to the unit.
    const std::string unit = unitColon == std::string::npos ? std::string("test") : aText.substr(unitColon + 1);
    if ((format != "interstitial" && format != "rewarded") || unit.empty())
        return usage;
    aOptions.adShows.push_back({frame, format == "rewarded", unit});
    return {};
}

std::string ParseRefreshRate(const std::string& aText, Options& aOptions) {
    double hertz = 0.0;
    // The invariant culture keeps the decimal point a point, whatever culture the run itself is
    // given.
    if (!NumberFormat::TryParseDouble(aText, hertz, Culture::Invariant(), NumberStyles::AllowDecimalPoint) || hertz <= 0.0 ||
        hertz > 1000.0) {
        return "expects a rate in hertz such as 60 or 59.94, got '" + aText + "'";
    }
    // The rate becomes a reduced fraction of thousandths. 59.94 gives 59940 over 1000, whose
    // greatest common divisor is 20, so 2997/50 is stored; 60 gives 60000 over 1000 and ends as
    // 60/1. Rounding matters because a product such as 59.94 * 1000 may land just below the whole
    // number, and a bare cast would cut it down.
    const auto millihertz = static_cast<uint32_t>(std::nearbyint(hertz * 1000.0));
    const uint32_t divisor = std::gcd(millihertz, 1000u);
    aOptions.device.refreshRate = RefreshRate{millihertz / divisor, 1000u / divisor};
    return {};
}

std::string ParseSeconds(const std::string& aText, std::optional<double>& aOut) {
    double value = 0.0;
    const auto* end = aText.data() + aText.size();
    const auto [ptr, ec] = std::from_chars(aText.data(), end, value);
    // from_chars also reads "nan", for which every ordering comparison is false. Writing the lower
    // bound as a negated "above 0" refuses it, where "value <= 0.0" would let it through.
    if (ec != std::errc() || ptr != end || !(value > 0.0) || value > 1.0) {
        return "expects seconds above 0 and at most 1, got '" + aText + "'";
    }
    aOut = value;
    return {};
}

// The table is built on the first call and lives until the program ends, so ParseOptions may hold
// a pointer to a row. Row order is the order of the help text. Names should stay unique, because
// the search stops at the first match.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run with no window and no audio device",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--render-all", nullptr, "draw every headless frame, not only those a screenshot reads",
         [](Options& o, const std::string&) {
             o.renderAll = true;
             return std::string();
         }},
        {"--frames", "N", "run N frames, then exit",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             // Parsed into a local so that a bad value leaves frames unset, which means no limit.
             // Zero is accepted and is different from unset.
             auto error = ParseInt(v, 0, n);
             if (error.empty())
                 o.frames = n;
             return error;
         }},
        {"--live-counts-every", "N", "print the live scene objects and engine entities every N frames (leak checks)",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             // The minimum is 1 because 0 is the field's own way of saying never.
             auto error = ParseInt(v, 1, n);
             if (error.empty())
                 o.liveCountsEvery = n;
             return error;
         }},
        {"--input-script", "FILE", "feed keys, mouse, touches and gamepads by frame from FILE",
         [](Options& o, const std::string& v) {
             // This row and several others store the value before judging it, so after a failed
             // parse the options can hold a refused value; ok has to be checked before they are
             // used.
             o.inputScript = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--journal", "FILE", "write every ad, analytics and haptics call to FILE (JSON lines)",
         [](Options& o, const std::string& v) {
             o.journalPath = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--audio-out", "FILE", "write the sound mix to FILE (WAV) instead of the sound card",
         [](Options& o, const std::string& v) {
             o.audioOut = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--log-markup", "MODE", "show the log's colours as keep, strip or ansi (default: ansi on a terminal, else strip)",
         [](Options& o, const std::string& v) {
             // The parser's optional goes straight into the field, and its being empty is what
             // signals an unknown word. The clock, language, device and platform rows work the
             // same way.
             o.logMarkup = ParseConsoleMarkup(v);
             return o.logMarkup ? std::string() : "expects keep, strip or ansi, got '" + v + "'";
         }},
        {"--window", "WxH", "window size in pixels (default 640x360)",
         [](Options& o, const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
        {"--screenshot-at", "N:FILE", "write the frame as PNG after frame N is drawn (repeatable)",
         [](Options& o, const std::string& v) { return ParseScreenshot(v, o); }},
        {"--show-ad", "N:KIND", "at frame N load an ad, KIND interstitial or rewarded[:UNIT], and show it (repeatable)",
         [](Options& o, const std::string& v) { return ParseAdShow(v, o); }},
        {"--no-vsync", nullptr, "do not wait for the display's refresh",
         [](Options& o, const std::string&) {
             o.vsync = false;
             return std::string();
         }},
        {"--target-fps", "N", "pace a window run to N frames per second (default 60, 0: no cap)",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             auto error = ParseInt(v, 0, n);
             // The upper bound is tested only after ParseInt succeeds, so its own error is not
             // overwritten. 1000 passes and 1001 does not.
             if (error.empty() && n > 1000)
                 error = "expects at most 1000, got '" + v + "'";
             if (error.empty())
                 o.targetFrameRate = static_cast<int>(n);
             return error;
         }},
        {"--prefs-dir", "DIR", "keep the preferences store in DIR (default: the user's data directory)",
         [](Options& o, const std::string& v) {
             o.prefsDirectory = v;
             return v.empty() ? std::string("expects a directory") : std::string();
         }},
        {"--culture", "NAME", "number conventions of a culture such as de-DE (default: the system's)",
         [](Options& o, const std::string& v) {
             o.culture = v;
             // The lookup serves only as a check here; the options keep the name as text.
             return Culture::FromName(v) ? std::string() : "expects a culture such as en-US or de-DE, got '" + v + "'";
         }},
        {"--clock", "TIME", "fix the local clock at TIME, e.g. 2026-12-24T18:00:00+01:00",
         [](Options& o, const std::string& v) {
             o.clock = DateTime::ParseIso8601(v);
             return o.clock ? std::string() : "expects YYYY-MM-DDTHH:MM[:SS][+HH:MM], got '" + v + "'";
         }},
        {"--print-device", nullptr, "show the device facts this run would report, then exit",
         [](Options& o, const std::string&) {
             o.printDevice = true;
             return std::string();
         }},
        {"--language", "NAME", "report this system language (English, Russian, zh-Hant, ...)",
         [](Options& o, const std::string& v) {
             o.device.language = ParseLanguage(v);
             return o.device.language ? std::string() : "expects a language name or code, got '" + v + "'";
         }},
        {"--device", "TYPE", "report this device type: handheld, desktop, console or unknown",
         [](Options& o, const std::string& v) {
             o.device.deviceType = ParseDeviceType(v);
             return o.device.deviceType ? std::string() : "expects handheld, desktop, console or unknown, got '" + v + "'";
         }},
        {"--platform", "NAME", "report this platform: linux, windows, macos, android, ios or other",
         [](Options& o, const std::string& v) {
             o.device.platform = ParsePlatform(v);
             return o.device.platform ? std::string() : "expects linux, windows, macos, android, ios or other, got '" + v + "'";
         }},
        {"--screen", "WxH", "report this screen size in pixels",
         [](Options& o, const std::string& v) {
             int width = 0;
             int height = 0;
             // ParseSize fills plain ints, so locals carry the pair, and the overrides stay
             // untouched when the text is bad.
             auto error = ParseSize(v, width, height);
             if (error.empty()) {
                 o.device.screenWidth = width;
                 o.device.screenHeight = height;
             }
             return error;
         }},
        {"--refresh-rate", "HZ", "report this display refresh rate",
         [](Options& o, const std::string& v) { return ParseRefreshRate(v, o); }},
        {"--app-version", "TEXT", "report this application version",
         [](Options& o, const std::string& v) {
             o.device.appVersion = v;
             return v.empty() ? std::string("expects a version text") : std::string();
         }},
        {"--fixed-dt", "S", "step the clock by S seconds a frame instead of the wall clock (0 < S <= 1)",
         [](Options& o, const std::string& v) { return ParseSeconds(v, o.fixedDt); }},
        {"--seed", "N", "seed of the random generator (default 0)",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             auto error = ParseInt(v, 0, n);
             // The bound is the largest 32-bit unsigned value. Without it the cast would wrap, and
             // 4294967296 would quietly become seed 0.
             if (error.empty() && n > 0xFFFFFFFFll)
                 error = "expects at most 4294967295, got '" + v + "'";
             if (error.empty())
                 o.seed = static_cast<uint32_t>(n);
             return error;
         }},
        {"--test-scene", "NAME", "show a built-in check scene instead of the game (buttons, input, effects)",
         [](Options& o, const std::string& v) {
             if (v != "buttons" && v != "input" && v != "effects")
                 return "knows only 'buttons', 'input' and 'effects', got '" + v + "'";
             o.testScene = v;
             return std::string();
         }},
        {"--level", "SCENE",
         "once the lobby is up, start SCENE (a scene under data/Scenes) as Play does; SCENE@POINT enters at spawn point POINT (developers)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a scene name");
             // Only emptiness is checked at this stage. SCENE@POINT is stored whole, not split.
             o.level = v;
             return std::string();
         }},
        {"--data-root", "DIR", "the designer data folder (default data)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a folder");
             o.dataRoot = v;
             return std::string();
         }},
        {"--rebuild", "SCENE", "run the rope, wire and joint builders of SCENE (a scene under data/Scenes), write it back and exit",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a scene name");
             o.rebuild = v;
             return std::string();
         }},
        {"--check-data", nullptr, "validate every scene, template, data asset and setting under the data root, then exit",
         [](Options& o, const std::string&) {
             o.checkData = true;
             return std::string();
         }},
        {"--debug-lines", nullptr, "show the debug lines and gizmos the game draws (developers)",
         [](Options& o, const std::string&) {
             o.debugLines = true;
             return std::string();
         }},
    };
    return specs;
}

} // namespace

// Arguments are taken left to right, so a repeated single-value option keeps its last value:
// "--frames 3 --frames 5" gives 5. There are no positional arguments; a stray word is reported as
// an unknown option. --help does not end parsing either, so a bad option after it still fails.
OptionsParseResult ParseOptions(const std::vector<std::string>& aArguments) {
    OptionsParseResult result;
    for (size_t i = 0; i < aArguments.size(); ++i) {
        std::string name = aArguments[i];
        std::string value;
        // Tells "--journal=" from "--journal": the first has an empty value that goes to the row's
        // own check, the second takes the next argument.
        bool hasInlineValue = false;
        // rfind with position 0 is a prefix test. Only the first equals sign splits, so
        // "--prefs-dir=a=b" has the value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value must be cut out before name is shortened, since both come from the same
            // string.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : Specs()) {
            if (name == candidate.name) {
                spec = &candidate;
                break;
            }
        }
        if (spec == nullptr) {
            result.ok = false;
            result.error = "unknown option '" + aArguments[i] + "' (see --help)";
            return result;
        }
        if (spec->valueName != nullptr && !hasInlineValue) {
            if (i + 1 >= aArguments.size()) {
                result.ok = false;
                result.error = "option " + name + " needs a value " + spec->valueName;
                return result;
            }
            // Advancing i keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, so "--journal --headless" names a file "--headless".
            value = aArguments[++i];
        } else if (spec->valueName == nullptr && hasInlineValue) {
            result.ok = false;
            result.error = "option " + name + " takes no value";
            return result;
        }
        // Error texts start with a verb so that they read on from the option's name, as in "option
        // --frames expects a whole number of at least 0, got 'x'".
        if (std::string error = spec->apply(result.options, value); !error.empty()) {
            result.ok = false;
            result.error = "option " + name + " " + error;
            return result;
        }
    }
    return result;
}

// Needs two passes: the widest label has to be known before the first line can be padded.
std::string OptionsHelpText(const std::string& aProgramName) {
    // Each option with its value name, then its text; the texts start in one column.
    std::vector<std::string> names;
    size_t width = 0;
    for (const OptionSpec& spec : Specs()) {
        names.push_back(spec.valueName != nullptr ? std::string(spec.name) + " " + spec.valueName : std::string(spec.name));
        width = std::max(width, names.back().size());
    }
    std::ostringstream out;
    out << "Usage: " << aProgramName << " [options]\n\nOptions:\n";
    for (size_t i = 0; i < names.size(); ++i) {
        // The padding cannot go below 2, because width is the maximum of these same sizes; the
        // unsigned subtraction therefore never wraps. The widest label, "--screenshot-at N:FILE",
        // has 22 characters and gets 2 spaces, while "--help" gets 22 + 2 - 6 = 18. The index
        // works for both lists because names was filled in table order.
        out << "  " << names[i] << std::string(width + 2 - names[i].size(), ' ') << Specs()[i].help << "\n";
    }
    return out.str();
}

} // namespace Platform
