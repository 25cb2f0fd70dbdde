#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/device/DeviceTypes.h"

namespace Vexmire {

/// The arrays of one touch layout (a view into a SettingsBox).
struct TouchScheme {
    std::vector<int32_t>* buttonsX = nullptr; // pixels, ButtonCount entries
    std::vector<int32_t>* buttonsY = nullptr;
    std::vector<int32_t>* sticksX = nullptr; // pixels, StickCount entries
    std::vector<int32_t>* sticksY = nullptr;
    std::vector<float>* buttonsScale = nullptr; // 1 = the button's designed size
    std::vector<float>* sticksScale = nullptr;
};

/// Every user setting. One shared record lives for the whole process (SettingsBoxLoader::Shared);
/// services and screens read its fields when they need them, and the screens that change it
/// write it back with SettingsBoxLoader::Write. Saved as "settings_slot_0", version 3.
struct SettingsBox {
    static constexpr int SchemeCount = 4; // touch layouts, one per inputTheme
    static constexpr int ButtonCount = 8; // buttons of a touch layout
    static constexpr int StickCount = 3;  // sticks of a touch layout

    int32_t version = 1;
    float musicVolume = 1.0f;  // 0 to 1
    float soundsVolume = 1.0f; // 0 to 1
    bool vibrations = true;
    bool characterRandomPhrases = true; // random speech bubbles
    bool showExplodeRadius = true;
    std::string language = "English"; // a LanguageId name, or "Auto"
    int32_t inputKind = 0;            // 0 automatic, 1 keyboard and mouse, 2 gamepad, 3 touch
    bool cameraShake = true;
    int32_t inputTheme = 0; // touch layout: 0 Casual, 1 Improved, 2 Gamepad, 3 SimplifiedGamepad
    bool stickJump = true;  // jump by pushing the move stick up

    // Touch layout N belongs to inputTheme N − 1. Positions in pixels, scales 1 = designed size.
    std::vector<int32_t> scheme01ButtonsX = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme01ButtonsY = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme01SticksX = std::vector<int32_t>(StickCount, 0);
    std::vector<int32_t> scheme01SticksY = std::vector<int32_t>(StickCount, 0);
    std::vector<float> scheme01ButtonsScale = std::vector<float>(ButtonCount, 1.0f);
    std::vector<float> scheme01SticksScale = std::vector<float>(StickCount, 1.0f);
    std::vector<int32_t> scheme02ButtonsX = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme02ButtonsY = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme02SticksX = std::vector<int32_t>(StickCount, 0);
    std::vector<int32_t> scheme02SticksY = std::vector<int32_t>(StickCount, 0);
    std::vector<float> scheme02ButtonsScale = std::vector<float>(ButtonCount, 1.0f);
    std::vector<float> scheme02SticksScale = std::vector<float>(StickCount, 1.0f);
    std::vector<int32_t> scheme03ButtonsX = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme03ButtonsY = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme03SticksX = std::vector<int32_t>(StickCount, 0);
    std::vector<int32_t> scheme03SticksY = std::vector<int32_t>(StickCount, 0);
    std::vector<float> scheme03ButtonsScale = std::vector<float>(ButtonCount, 1.0f);
    std::vector<float> scheme03SticksScale = std::vector<float>(StickCount, 1.0f);
    std::vector<int32_t> scheme04ButtonsX = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme04ButtonsY = std::vector<int32_t>(ButtonCount, 0);
    std::vector<int32_t> scheme04SticksX = std::vector<int32_t>(StickCount, 0);
    std::vector<int32_t> scheme04SticksY = std::vector<int32_t>(StickCount, 0);
    std::vector<float> scheme04ButtonsScale = std::vector<float>(ButtonCount, 1.0f);
    std::vector<float> scheme04SticksScale = std::vector<float>(StickCount, 1.0f);

    float controlsAlpha = 1.0f;   // opacity of the touch controls, 0 to 1
    bool magnetableSticks = true; // a touch stick moves to where the finger presses
    bool laserAim = true;
    bool aimPointer = false;
    bool autoAiming = true;
    bool flipToMoveDir = true; // the hero faces the move direction
    bool holdJump = false;     // jump height by holding
    int32_t screenWidth = -1;  // pixels, -1 none chosen
    int32_t screenHeight = -1; // pixels, -1 none chosen
    int32_t refreshRate = -1;  // Hz, -1 none chosen
    bool fullscreen = true;
    bool vsync = true;
    bool hardwareCursors = false; // the system cursor instead of the software cursors
    int32_t targetFrameRate = 60; // frames per second; 120 means the screen's refresh rate
    int32_t cameraZoom = 0;       // zoom step, 0 to 2

    /// The arrays of the touch layout of an inputTheme; all null outside 0 to 3.
    [[nodiscard]] TouchScheme Scheme(int aInputTheme);

    /// Sets the platform's target frame rate from targetFrameRate (120: the screen's refresh rate,
    /// rounded half to even).
    void ApplyScreenSettings() const;

    /// Kept for the settings screen's resolution list, which does not use them: a zero rate, and nothing.
    [[nodiscard]] Platform::RefreshRate GetRatio(int aWidth, int aHeight, int aRefreshRate) const;
    void AddResolution(int aWidth, int aHeight, int aRefreshRate);

    static void Describe(Platform::TypeBuilder<SettingsBox>& aType);
};

} // namespace Vexmire
