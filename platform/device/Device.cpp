/*
 * Answers questions about the device by taking an override first, then what SDL or /proc reports,
 * then a fixed fallback, so a caller gets an answer even without a window. The state lives in one
 * function-local static reached through State(), with no locking. Whether SDL's video subsystem
 * runs and whether a window is attached are tested separately: display facts need the first, while
 * the browser and the system clipboard are reached only with the second. Requests such as cursor
 * and quit are stored before SDL is asked, so their getters report the request even when nothing
 * could carry it out.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#if defined(__SANITIZE_ADDRESS__)
// The sanitiser's runtime serves every allocation of a sanitised build; it reports their total.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/core/NumberFormat.h"

#ifndef VEXMIRE_VERSION
// Applies when the build does not define the version itself; an appVersion override still wins
// over either.
#define VEXMIRE_VERSION "0.0.0"
#endif

namespace Platform {
namespace {

// The window is borrowed and never destroyed here, whereas sdlCursor is owned and must be freed
// before its pointer is dropped. Listener ids start at 1, so 0 is never handed out.
struct DeviceState {
    DeviceOverrides overrides;
    SDL_Window* window = nullptr;
    int defaultWidth = 640;
    int defaultHeight = 360;
    bool paused = false;
    std::optional<ScreenOrientation> orientation; // asked for by the game
    std::vector<std::pair<int, Device::PauseListener>> pauseListeners;
    int nextListenerId = 1;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool cursorVisible = true;
    SystemCursor cursor = SystemCursor::Arrow;
    SDL_Cursor* sdlCursor = nullptr;
    std::string clipboard;
};

// Built on first use, which keeps it independent of the order in which other static objects are
// initialised. Reset assigns over this same object, so references to it stay valid but see the new
// contents.
DeviceState& State() {
    static DeviceState state;
    return state;
}

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Display 0 stands in both when no window is attached and when SDL returns a negative index for a
// failed lookup.
int DisplayIndex() {
    const DeviceState& state = State();
    const int index = state.window != nullptr ? SDL_GetWindowDisplayIndex(state.window) : 0;
    return index < 0 ? 0 : index;
}

// SDL reports 0 for a rate it does not know, which becomes 60 Hz here; 144 becomes 144/1.
RefreshRate FromHz(int aHz) { return aHz > 0 ? RefreshRate{static_cast<uint32_t>(aHz), 1} : RefreshRate{60, 1}; }

// SDL lists the locales in order of preference and ends the array with a null language. Each is
// tried as language_COUNTRY, such as "en_US", or as the bare language when it has no country, and
// the first one ParseLanguage accepts wins.
SystemLanguage SystemLanguageFromLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::optional<SystemLanguage> found;
        for (const SDL_Locale* locale = locales; locale->language != nullptr && !found; ++locale) {
            std::string code = locale->language;
            if (locale->country != nullptr)
                code += std::string("_") + locale->country;
            found = ParseLanguage(code);
        }
        // The list is a single allocation, so one SDL_free releases the strings too; it must come
        // after the loop has finished reading them.
        SDL_free(locales);
        if (found)
            return *found;
    }
    return SystemLanguage::Unknown;
}

bool IsSafeUrl(std::string_view aUrl) {
    auto startsWithIgnoreCase = [aUrl](std::string_view aPrefix) {
        if (aUrl.size() < aPrefix.size())
            return false;
        for (size_t i = 0; i < aPrefix.size(); ++i) {
            // Only the address is folded to lower case, so the prefixes passed in must already be
            // lower case.
            const char c = aUrl[i] >= 'A' && aUrl[i] <= 'Z' ? static_cast<char>(aUrl[i] - 'A' + 'a') : aUrl[i];
            if (c != aPrefix[i])
                return false;
        }
        return true;
    };
    size_t hostStart = 0;
    if (startsWithIgnoreCase("https://")) {
        hostStart = 8;
    } else if (startsWithIgnoreCase("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A host must follow, and no white space or control character may hide another command.
    if (hostStart >= aUrl.size() || aUrl[hostStart] == '/' || aUrl[hostStart] == '?' || aUrl[hostStart] == '#')
        return false;
    return std::none_of(aUrl.begin(), aUrl.end(), [](char aChar) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through.
        const auto c = static_cast<unsigned char>(aChar);
        return c <= 0x20 || c == 0x7F || aChar == '"' || aChar == '\'' || aChar == '`' || aChar == '\\';
    });
}

SDL_SystemCursor ToSdl(SystemCursor aCursor) {
    switch (aCursor) {
    case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Crosshair: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new cursor lacks a case.
    return SDL_SYSTEM_CURSOR_ARROW;
}

// Reads one number from the text of /proc/self/status. For "VmRSS:   5120 kB" strtoull skips the
// blanks after the colon, reads 5120 and stops at the unit. An absent field, or an empty text
// because the file could not be read, gives 0.
uint64_t StatusKilobytes(const std::string& aStatus, const std::string& aField) {
    const size_t at = aStatus.find(aField + ":");
    if (at == std::string::npos)
        return 0;
    return std::strtoull(aStatus.c_str() + at + aField.size() + 1, nullptr, 10);
}

} // namespace

void Device::Configure(const DeviceOverrides& aOverrides) { State().overrides = aOverrides; }
const DeviceOverrides& Device::Overrides() { return State().overrides; }

void Device::AttachWindow(SDL_Window* aWindow) {
    DeviceState& state = State();
    state.window = aWindow;
    // Detaching also releases the cursor made for the window; attaching a different window keeps
    // it.
    if (aWindow == nullptr && state.sdlCursor != nullptr) {
        SDL_FreeCursor(state.sdlCursor);
        state.sdlCursor = nullptr;
    }
}

void Device::SetDefaultScreenSize(int aWidth, int aHeight) {
    State().defaultWidth = aWidth;
    State().defaultHeight = aHeight;
}

// Detaching comes first because it frees the SDL cursor; assigning a fresh state straight away
// would lose the pointer and leak it. Pause listeners are dropped as well and ids restart at 1, so
// ids handed out earlier must not be used afterwards.
void Device::Reset() {
    AttachWindow(nullptr);
    State() = DeviceState();
}

SystemLanguage Device::Language() {
    const auto& overrides = State().overrides;
    return overrides.language ? *overrides.language : SystemLanguageFromLocale();
}

// Derived from RunningPlatform, so overriding only the platform to Android also makes the device
// Handheld. Console and Unknown can come only from an override.
DeviceType Device::Type() {
    const auto& overrides = State().overrides;
    if (overrides.deviceType)
        return *overrides.deviceType;
    const PlatformKind platform = RunningPlatform();
    return platform == PlatformKind::Android || platform == PlatformKind::IOS ? DeviceType::Handheld : DeviceType::Desktop;
}

PlatformKind Device::RunningPlatform() {
    const auto& overrides = State().overrides;
    if (overrides.platform)
        return *overrides.platform;
    // A platform name that ParsePlatform does not know becomes Other.
    return ParsePlatform(SDL_GetPlatform()).value_or(PlatformKind::Other);
}

std::string Device::AppVersion() { return State().overrides.appVersion.value_or(VEXMIRE_VERSION); }

namespace {

// The override, else the window's drawable size, else the headless frame size.
std::pair<int, int> ScreenSize() {
    const DeviceState& state = State();
    int width = state.defaultWidth;
    int height = state.defaultHeight;
    if (state.window != nullptr) {
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(state.window, &drawableWidth, &drawableHeight);
        // A size of zero is ignored and the default kept, so callers do not get an empty screen
        // from a window that has no drawable area yet.
        if (drawableWidth > 0 && drawableHeight > 0) {
            width = drawableWidth;
            height = drawableHeight;
        }
    }
    // Width and height are overridden independently: with only the width fixed, the height still
    // comes from the window or the default.
    return {state.overrides.screenWidth.value_or(width), state.overrides.screenHeight.value_or(height)};
}

} // namespace

int Device::ScreenWidth() { return ScreenSize().first; }
int Device::ScreenHeight() { return ScreenSize().second; }

// A stored request wins over the shape of the screen. Without one, a square screen counts as
// LandscapeLeft, since Portrait needs the height to be strictly greater.
ScreenOrientation Device::Orientation() {
    if (const auto& asked = State().orientation)
        return *asked;
    return ScreenHeight() > ScreenWidth() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Device::SetOrientation(ScreenOrientation aOrientation) { State().orientation = aOrientation; }

RefreshRate Device::CurrentRefreshRate() {
    const DeviceState& state = State();
    if (state.overrides.refreshRate)
        return *state.overrides.refreshRate;
    SDL_DisplayMode mode{};
    if (HasVideo() && SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) {
        return FromHz(mode.refresh_rate);
    }
    return RefreshRate{60, 1};
}

// Different SDL modes can share size and rate and differ only in pixel format; comparing the
// converted Resolution drops such repeats while keeping SDL's order. An overridden width or rate
// skips the display's list, which then leaves just the current screen.
std::vector<Resolution> Device::Resolutions() {
    std::vector<Resolution> resolutions;
    const DeviceState& state = State();
    const bool overridden = state.overrides.screenWidth || state.overrides.refreshRate;
    if (HasVideo() && !overridden) {
        const int display = DisplayIndex();
        const int count = SDL_GetNumDisplayModes(display);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display, i, &mode) != 0)
                continue;
            const Resolution resolution{mode.w, mode.h, FromHz(mode.refresh_rate)};
            if (std::find(resolutions.begin(), resolutions.end(), resolution) == resolutions.end())
                resolutions.push_back(resolution);
        }
    }
    // Also covers a display whose modes could not be read (SDL returns a negative count), so the
    // result is never empty.
    if (resolutions.empty()) {
        resolutions.push_back({ScreenWidth(), ScreenHeight(), CurrentRefreshRate()});
    }
    return resolutions;
}

float Device::Dpi() {
    float dpi = 0.0f;
    if (HasVideo() && SDL_GetDisplayDPI(DisplayIndex(), &dpi, nullptr, nullptr) == 0) {
        return dpi;
    }
    return 0.0f;
}

bool Device::IsPaused() { return State().paused; }

void Device::SetPaused(bool aPaused) {
    DeviceState& state = State();
    // Repeats are dropped, so listeners hear changes only.
    if (state.paused == aPaused)
        return;
    // Stored before the listeners run, so one that calls IsPaused sees the new value. A listener
    // added during the walk is first called at the next change, because the walk uses the copy.
    state.paused = aPaused;
    // A listener may remove itself; walk a copy.
    const auto listeners = state.pauseListeners;
    for (const auto& [id, listener] : listeners) {
        listener(aPaused);
    }
}

// The returned id is the only handle for RemovePauseListener; ids count up and are not reused
// until Reset.
int Device::AddPauseListener(PauseListener aListener) {
    DeviceState& state = State();
    const int id = state.nextListenerId++;
    state.pauseListeners.emplace_back(id, std::move(aListener));
    return id;
}

void Device::RemovePauseListener(int aId) {
    std::erase_if(State().pauseListeners, [aId](const auto& aItem) { return aItem.first == aId; });
}

// The "will" and "did" events of one transition both lead here; the second changes nothing,
// because SetPaused ignores an unchanged value. Handling both means that either one is enough.
void Device::HandleEvent(const SDL_Event& aEvent) {
    switch (aEvent.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_WINDOWEVENT:
        if (aEvent.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetPaused(true);
        if (aEvent.window.event == SDL_WINDOWEVENT_RESTORED)
            SetPaused(false);
        break;
    default: break;
    }
}

bool Device::OpenUrl(std::string_view aUrl) {
    // SDL_OpenURL needs a null-terminated string, which a string_view does not promise.
    const std::string url(aUrl);
    if (!IsSafeUrl(aUrl)) {
        LogSink::Write(LogSeverity::Warning, "[Device] Refused to open `" + url + "`: only http and https addresses are opened");
        return false;
    }
    DeviceState& state = State();
    // Recorded before the browser is tried, so an address that it then fails to open stays in the
    // list although the call returns false. Without a window the call ends here with true.
    state.openedUrls.push_back(url);
    if (state.window != nullptr && SDL_OpenURL(url.c_str()) != 0) {
        LogSink::Write(LogSeverity::Warning, "[Device] The browser could not open `" + url + "`: " + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Device::OpenedUrls() { return State().openedUrls; }

// The flag is set in every case; the SDL_QUIT event reaches an event loop only when SDL's event
// subsystem is running, so headless code has to look at QuitRequested.
void Device::Quit() {
    State().quitRequested = true;
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

bool Device::QuitRequested() { return State().quitRequested; }

void Device::SetCursorVisible(bool aVisible) {
    State().cursorVisible = aVisible;
    if (HasVideo())
        SDL_ShowCursor(aVisible ? SDL_ENABLE : SDL_DISABLE);
}

bool Device::IsCursorVisible() { return State().cursorVisible; }

void Device::SetSystemCursor(SystemCursor aCursor) {
    DeviceState& state = State();
    state.cursor = aCursor;
    if (!HasVideo() || state.window == nullptr)
        return;
    // The new cursor is created and put on screen before the old one is freed, so the cursor in
    // use is never the one released. If creation fails, the previous one stays in place and owned.
    SDL_Cursor* cursor = SDL_CreateSystemCursor(ToSdl(aCursor));
    if (cursor == nullptr)
        return;
    SDL_SetCursor(cursor);
    if (state.sdlCursor != nullptr)
        SDL_FreeCursor(state.sdlCursor);
    state.sdlCursor = cursor;
}

SystemCursor Device::CurrentSystemCursor() { return State().cursor; }

void Device::SetClipboardText(std::string_view aText) {
    DeviceState& state = State();
    state.clipboard = std::string(aText);
    if (state.window != nullptr)
        SDL_SetClipboardText(state.clipboard.c_str());
}

// With a window the system clipboard is read first and its text replaces the stored copy, so text
// from other programs is seen. If it holds no text, or cannot be read, the last stored text is
// returned.
std::string Device::ClipboardText() {
    DeviceState& state = State();
    if (state.window != nullptr && SDL_HasClipboardText() == SDL_TRUE) {
        if (char* text = SDL_GetClipboardText()) {
            state.clipboard = text;
            SDL_free(text);
        }
    }
    return state.clipboard;
}

// The first three sizes come from /proc/self/status in kB and are scaled to bytes: 5120 kB becomes
// 5242880.
MemoryStats Device::Memory() {
    MemoryStats stats;
    std::ifstream file("/proc/self/status");
    const std::string status((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stats.residentBytes = StatusKilobytes(status, "VmRSS") * 1024;
    stats.peakResidentBytes = StatusKilobytes(status, "VmHWM") * 1024;
    stats.virtualBytes = StatusKilobytes(status, "VmSize") * 1024;
    const int megabytes = SDL_GetSystemRAM();
    // Widened before multiplying: 4096 MB is 4294967296 bytes, which no longer fits in 32 bits.
    stats.systemTotalBytes = megabytes > 0 ? static_cast<uint64_t>(megabytes) * 1024 * 1024 : 0;
    stats.reservedBytes = stats.virtualBytes;
    stats.allocatedBytes = stats.residentBytes;
#if defined(__SANITIZE_ADDRESS__)
    stats.heapUsedBytes = __sanitizer_get_current_allocated_bytes(); // the sanitiser's allocator serves every block
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    // Sums the bytes in use within malloc's arenas and the large blocks it maps separately;
    // leaving out the second would miss big allocations. Builds with neither allocator interface
    // leave heapUsedBytes as it was initialised.
    stats.heapUsedBytes = static_cast<uint64_t>(heap.uordblks) + static_cast<uint64_t>(heap.hblkhd);
#endif
    return stats;
}

// Calls the public getters, so overrides show up in the text just as the game sees them. Each line
// ends with a newline, the last one included.
std::string Device::Describe() {
    const Culture& invariant = Culture::Invariant();
    const Culture culture = Culture::Current();
    std::string out;
    auto line = [&out](std::string_view aName, std::string_view aValue) {
        out += aName;
        out += ": ";
        out += aValue;
        out += '\n';
    };
    line("language", LanguageName(Language()));
    line("device", DeviceTypeName(Type()));
    line("platform", PlatformName(RunningPlatform()));
    line("app version", AppVersion());
    line("screen",
         std::to_string(ScreenWidth()) + "x" + std::to_string(ScreenHeight()) + " " + std::string(OrientationName(Orientation())));
    // A fractional rate such as 60000/1001 can come only from an override, because rates read from
    // SDL are whole numbers. The invariant culture keeps the number's format independent of the
    // current one.
    line("refresh rate", NumberFormat::FormatGeneral(CurrentRefreshRate().Value(), 6, invariant) + " Hz");
    line("culture", culture.name.empty() ? "invariant" : culture.name);
    line("local time", Clock::LocalNow().ToIso8601());
    return out;
}

} // namespace Platform
