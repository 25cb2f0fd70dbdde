#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceOverrides.h"
#include "platform/device/DeviceTypes.h"
#include "platform/device/SystemLanguage.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

/// Facts about the device and the few things the game asks of it. Each fact comes from the
/// system unless an override fixes it (`Configure`, from the command line). A headless run never
/// touches the desktop: URLs are recorded, not opened, and the clipboard stays in the process.
/// Main thread only.
class Device {
public:
    using PauseListener = std::function<void(bool aPaused)>;

    /// Replaces every override.
    static void Configure(const DeviceOverrides& aOverrides);
    [[nodiscard]] static const DeviceOverrides& Overrides();
    /// The application's window (none when headless); screen facts are read from it.
    static void AttachWindow(SDL_Window* aWindow);
    /// The screen size reported without a window or an override (the headless frame).
    static void SetDefaultScreenSize(int aWidth, int aHeight);
    /// Forgets overrides, window, pause, URLs, clipboard and cursor state (tests).
    static void Reset();

    [[nodiscard]] static SystemLanguage Language();
    [[nodiscard]] static DeviceType Type();
    [[nodiscard]] static PlatformKind RunningPlatform();
    [[nodiscard]] static std::string AppVersion();

    /// Pixels.
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();
    /// The orientation last asked for with SetOrientation; before any request, Portrait when the
    /// screen is taller than wide, otherwise LandscapeLeft.
    [[nodiscard]] static ScreenOrientation Orientation();
    /// Asks for a screen orientation. A desktop window does not turn; the request is stored and
    /// reported by Orientation until Reset.
    static void SetOrientation(ScreenOrientation aOrientation);
    [[nodiscard]] static RefreshRate CurrentRefreshRate();
    /// The modes the display offers, largest first; without a display only the current screen.
    [[nodiscard]] static std::vector<Resolution> Resolutions();
    /// Dots per inch of the display; 0 when unknown.
    [[nodiscard]] static float Dpi();

    /// The application is paused while it is in the background (or minimised). Listeners hear
    /// every change, in the order they were added.
    [[nodiscard]] static bool IsPaused();
    static void SetPaused(bool aPaused);
    static int AddPauseListener(PauseListener aListener);
    static void RemovePauseListener(int aId);
    /// Reads pause and resume from the application's events.
    static void HandleEvent(const SDL_Event& aEvent);

    /// Opens an http or https address in the system's browser (recorded only when headless).
    /// Anything else is refused with a warning and false.
    static bool OpenUrl(std::string_view aUrl);
    /// Every address OpenUrl accepted, in order.
    [[nodiscard]] static const std::vector<std::string>& OpenedUrls();

    /// Asks the application to quit at the end of this frame (a normal quit: preferences are saved).
    static void Quit();
    [[nodiscard]] static bool QuitRequested();

    static void SetCursorVisible(bool aVisible);
    [[nodiscard]] static bool IsCursorVisible();
    static void SetSystemCursor(SystemCursor aCursor);
    [[nodiscard]] static SystemCursor CurrentSystemCursor();

    static void SetClipboardText(std::string_view aText);
    [[nodiscard]] static std::string ClipboardText();

    [[nodiscard]] static MemoryStats Memory();

    /// The facts above as "name: value" lines (what `vexmire --print-device` shows).
    [[nodiscard]] static std::string Describe();
};

} // namespace Platform
