#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Platform {

/// An open on-screen keyboard: what the player has typed into it and whether it is still up.
/// Devices without one (desktops, headless runs) open none.
class ScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };
    using Opener = std::function<std::shared_ptr<ScreenKeyboard>(const std::string& aText)>;

    virtual ~ScreenKeyboard() = default;
    [[nodiscard]] virtual Status GetStatus() const = 0;
    [[nodiscard]] virtual std::string Text() const = 0;

    /// Opens the keyboard with aText and the default layout; none where the device has none.
    [[nodiscard]] static std::shared_ptr<ScreenKeyboard> Open(const std::string& aText);
    [[nodiscard]] static bool IsSupported();
    /// Puts in the device's keyboard (a device port, or a test's stand-in); none removes it.
    static void SetOpener(Opener aOpener);
};

} // namespace Platform
