#pragma once
#include <string>

#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/settings/SettingsSubController.h"

namespace Vexmire {

class CameraManager;

/// Music and sound volume (sliders, polled each frame), camera shake and hardware cursors.
class GeneralSubController : public SettingsSubController {
public:
    explicit GeneralSubController(SettingsController& aController);

    /// A volume 0..1 as a mixer level: −40 × (1 − v) dB, and −80 (silence) below −39.
    [[nodiscard]] static float VolumeToDecibels(float aVolume);
    /// Sets the level of the master mixer's parameter ("Music" or "Sound") for the volume.
    void ApplyVolume(const char* aParameter, float aVolume) const;
    /// The software cursor is used exactly while hardware cursors are off.
    static void ApplyHardwareCursors(bool aHardwareCursors);

    void Setup() override;
    /// A slider that differs from its record field by more than 0.01 writes it and the mixer.
    void Execute() override;

private:
    SliderElement _musicSlider; // copies kept for polling
    SliderElement _soundSlider;
};

/// Camera zoom, input kind, random phrases and explode radius.
class PreferencesSubController : public SettingsSubController {
public:
    explicit PreferencesSubController(SettingsController& aController);

private:
    void ApplyZoom() const;
    CameraManager* _cameraManager = nullptr;
};

/// Laser sight and hold jump, and the keyboard and mouse bindings editor.
class DesktopControlsSubController : public SettingsSubController {
public:
    explicit DesktopControlsSubController(SettingsController& aController);
};

/// Laser sight, auto aiming, flip to move direction, aim pointer, hold jump, and the gamepad
/// bindings editor.
class GamepadControlsSubController : public SettingsSubController {
public:
    explicit GamepadControlsSubController(SettingsController& aController);
};

/// The gamepad page's options plus magnetable sticks, and the touch layout editor.
class MobileControlsSubController : public SettingsSubController {
public:
    explicit MobileControlsSubController(SettingsController& aController);
};

/// Resolution, fullscreen, vertical sync and hardware cursors, kept only after a confirmed Apply.
/// The screen never shows its tab; its `Setup` fills nothing.
class DesktopSettingsSubController : public SettingsSubController {
public:
    /// The screen values before the unconfirmed changes.
    struct BackupSettings {
        int width = -1;
        int height = -1;
        int refreshRate = -1;
        bool fullscreen = true;
        bool vsync = true;
    };

    explicit DesktopSettingsSubController(SettingsController& aController);

    void Setup() override {}
    /// When dirty: the backup goes back into the record.
    void CancelChangesSoft() override;

    /// Apply: the frame rate applied, then the confirmation popup (its countdown ends in cancel).
    void ApplyHandler();
    void AcceptHandler();
    void CancelHandler();

    [[nodiscard]] bool IsDirty() const { return _isDirty; }
    [[nodiscard]] const BackupSettings& Backup() const { return _backup; }
    /// Takes the record's screen values as the ones to restore.
    void TakeBackup();

protected:
    /// Entering the page takes the values an unconfirmed change goes back to.
    void AddOwnHandlers() override { TakeBackup(); }

private:
    void MarkDirty();
    void ShowApply(bool aShow);
    void UnsubscribePopup();

    BackupSettings _backup;
    bool _isDirty = false;
    Kelmont::KelEvent<>::HandlerId _applyHandler = 0;
    Kelmont::KelEvent<>::HandlerId _cancelHandler = 0;
};

/// Target frame rate and vibrations.
class MobileSettingsSubController : public SettingsSubController {
public:
    explicit MobileSettingsSubController(SettingsController& aController);

    /// The frame rate the application runs at for a stored choice: 120 means the display's own
    /// rate, rounded down.
    [[nodiscard]] static int FrameRateFor(int aTargetFrameRate);
};

/// The personalised-ads consent and the privacy link.
class PrivacySubController : public SettingsSubController {
public:
    explicit PrivacySubController(SettingsController& aController);

    void Setup() override;
};

} // namespace Vexmire
