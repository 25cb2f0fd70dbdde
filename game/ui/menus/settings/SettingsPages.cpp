/*
 * Builds the pages of the settings screen as data: each constructor fills lists of toggles, list
 * choices and buttons whose lambdas read and write the one shared settings record. Some choices
 * also act at once on the mixer, camera, cursor, frame rate or ad consent. Resolution, fullscreen
 * and vsync are written to the record too, but a backup and a dirty flag let them be undone until
 * a popup confirms them. The volume sliders have no write lambda and are polled every frame
 * instead. The lambdas capture the page or its controller, which must therefore outlive them.
 */
#include "game/ui/menus/settings/SettingsPages.h"

#include <algorithm>
#include <cmath>

#include "framework/ads/AdWrapper.h"
#include "framework/ads/StatusGDPR.h"
#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/menus/controls/GamepadControlsEditorController.h"
#include "game/ui/menus/controls/KeyboardControlsEditorController.h"
#include "game/ui/menus/controls/MobileControlsEditorController.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Slider.h"

namespace Vexmire {

using Kelmont::K;
using Key = SettingsSubController::ElementKey;

namespace {

constexpr const char* kSender = "SettingsController";

// Looks the controller up at each call and keeps no pointer, so callers must handle null both when
// there is no menu and when the menu has no such controller.
template <class T>
T* MenuController() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

// The edit buttons: the screen hides without writing or undoing anything, and the editor's close
// brings it back on the same page with every page read again.
template <class TEditor>
SettingsSubController::ButtonOption EditButton(SettingsController& aController, std::string aName, const char* aCaption) {
    SettingsSubController::ButtonOption option;
    option.key = Key{OptionKind::EditControls, std::move(aName)};
    option.caption = aCaption;
    option.click = [&aController] {
        // The lookup comes before anything is hidden, so a missing editor leaves the player on a
        // working settings page.
        TEditor* editor = MenuController<TEditor>();
        if (editor == nullptr) {
            K::Warning("No controls editor to open; the settings stay", kSender);
            return;
        }
        if (SettingsView* view = aController.View())
            view->HideAllTooltips();
        aController.Hide();
        editor->OnClose([&aController] { aController.ShowInternal(false); }).Show();
    };
    return option;
}

// aLower must not exceed aUpper, as std::clamp requires; the callers that pass aCount - 1
// therefore need a count of at least 1.
int Clamp(int aValue, int aLower, int aUpper) { return std::clamp(aValue, aLower, aUpper); }

} // namespace

// ---- General ----

GeneralSubController::GeneralSubController(SettingsController& aController) : SettingsSubController(aController, SectionKind::General) {
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::CameraShake, {}}, &SettingsBox::cameraShake, "Q3K-KDM", nullptr));
    // This toggle and the one on the DesktopSettings page write the same field and share the same
    // apply function; here the key carries a name because its kind is None.
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::None, "Hardware Cursors [General]"}, &SettingsBox::hardwareCursors, "B92-1BS",
                                         nullptr, ApplyHardwareCursors));
    // The stored volumes take effect when the screen is made at boot.
    if (_settings != nullptr) {
        ApplyVolume("Music", _settings->musicVolume);
        ApplyVolume("Sound", _settings->soundsVolume);
    }
}

float GeneralSubController::VolumeToDecibels(float aVolume) {
    // Remap((1 − v) × −80, −80..0 → −40..0), in double so 0.025 lands on −39 and not a hair below.
    const double level = -40.0 * (1.0 - static_cast<double>(aVolume));
    // The quiet end of the range is cut to silence: 0.5 gives -20 dB, but 0.02 would give -39.2
    // and so becomes -80.
    return level < -39.0 ? -80.0f : static_cast<float>(level);
}

void GeneralSubController::ApplyVolume(const char* aParameter, float aVolume) const {
    // A game without a mixer is passed over silently, while a mixer that lacks the parameter is
    // worth a warning.
    Platform::AudioMixer* mixer = _game != nullptr ? _game->masterMixer.get() : nullptr;
    if (mixer == nullptr)
        return;
    if (!mixer->SetFloat(aParameter, VolumeToDecibels(aVolume)))
        K::Warning(std::string("The master mixer has no parameter `") + aParameter + "`; that volume stays", kSender);
}

void GeneralSubController::ApplyHardwareCursors(bool aHardwareCursors) {
    if (CursorController* cursors = MenuController<CursorController>())
        cursors->SetActive(!aHardwareCursors);
}

void GeneralSubController::Setup() {
    SetupOptions();
    if (_view == nullptr || _settings == nullptr)
        return;
    // The sliders must take the stored volumes before Execute polls them; otherwise the widget's
    // own starting value would look like a player's change and overwrite the record. The returned
    // elements are kept so that polling needs no lookup.
    _musicSlider = _view->GetSlider(OptionKind::Music).SetValue(_settings->musicVolume).SetCaption(Text("5EX-YLR"));
    _soundSlider = _view->GetSlider(OptionKind::Sound).SetValue(_settings->soundsVolume).SetCaption(Text("2VY-WEM"));
}

void GeneralSubController::Execute() {
    if (_settings == nullptr)
        return;
    // The slider is compared with the record, not with its value in the last frame, so a slow drag
    // is not lost: steps of 0.004 from 0.5 are ignored at 0.504 and 0.508, then 0.512 is written
    // and sent to the mixer.
    auto poll = [this](const SliderElement& aSlider, float& aField, const char* aParameter) {
        const Platform::Slider* slider = aSlider.slider.Get();
        if (slider == nullptr || Kelmont::KelMath::Equal(slider->Value(), aField, 0.01f))
            return;
        aField = slider->Value();
        ApplyVolume(aParameter, aField);
    };
    poll(_musicSlider, _settings->musicVolume, "Music");
    poll(_soundSlider, _settings->soundsVolume, "Sound");
}

// ---- Preferences ----

PreferencesSubController::PreferencesSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::Preferences), _cameraManager(aController.cameraManager) {
    ListOption zoom;
    zoom.key = Key{OptionKind::CameraZoom, {}};
    zoom.caption = "JBN-I2K";
    // The number beside each text equals the item's position, which lets the stored zoom serve
    // directly as the selected index.
    zoom.items = {{"98R-SW5", 0}, {"GKT-Q9R", 1}, {"GIW-4HO", 2}};
    // A stored value outside the list still selects an item: with three items, 5 selects the last
    // one and -1 the first.
    zoom.selected = [this](int aCount) { return _settings != nullptr ? Clamp(_settings->cameraZoom, 0, aCount - 1) : 0; };
    zoom.write = [this](const ListViewItem& aItem) {
        if (_settings != nullptr)
            _settings->cameraZoom = aItem.valueA;
        // ApplyZoom reads the zoom from the record, so it has to come after the write.
        ApplyZoom();
    };
    _listOptions.push_back(std::move(zoom));

    ListOption input;
    input.key = Key{OptionKind::InputKind, {}};
    input.caption = "P5B-53S";
    // The record's input_kind values; the input service switches at its next step.
    input.items = {{"09V-8CE", 0}, {"C6P-ZPR", 1}, {"L2B-I2G", 2}, {"F8I-2NG", 3}};
    input.selected = [this](int aCount) { return _settings != nullptr ? Clamp(_settings->inputKind, 0, aCount - 1) : 0; };
    input.write = [this](const ListViewItem& aItem) {
        if (_settings != nullptr)
            _settings->inputKind = aItem.valueA;
    };
    _listOptions.push_back(std::move(input));

    _toggleOptions.push_back(
        FieldToggle(Key{OptionKind::ShowRandomPhrases, {}}, &SettingsBox::characterRandomPhrases, "MXY-GFB", "46Y-944"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::ShowExplodeRadius, {}}, &SettingsBox::showExplodeRadius, "GLT-YPO", "AWT-QN8"));
    // Applies the stored zoom when the page is made, without waiting for the player to open it.
    ApplyZoom();
}

void PreferencesSubController::ApplyZoom() const {
    if (_cameraManager != nullptr && _settings != nullptr)
        _cameraManager->SetCameraZoom(Clamp(_settings->cameraZoom, 0, 2));
}

// ---- The three controls pages ----

DesktopControlsSubController::DesktopControlsSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::DesktopControls) {
    // The three controls pages bind laserAim and holdJump to the same record fields, so a change
    // made for one device holds for the others. The gamepad and mobile pages share autoAiming,
    // flipToMoveDir and aimPointer in the same way.
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::None, "[Desktop] Laser Sight"}, &SettingsBox::laserAim, "JXV-JY0", "4LV-U32"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::None, "[Desktop] Hold Jump"}, &SettingsBox::holdJump, "ETU-K5G", "RA6-CPT"));
    _buttonOptions.push_back(EditButton<KeyboardControlsEditorController>(aController, "[Desktop] Edit Controls", "4O4-LXI"));
}

GamepadControlsSubController::GamepadControlsSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::GamepadControls) {
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::LaserAimGamepad, {}}, &SettingsBox::laserAim, "JXV-JY0", "4LV-U32"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::AutoAimingGamepad, {}}, &SettingsBox::autoAiming, "TTV-4PQ", "4NF-Z5L"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::FlipToMoveDirGamepad, {}}, &SettingsBox::flipToMoveDir, "CAZ-CEH", "NUL-K4F"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::AimPointerGamepad, {}}, &SettingsBox::aimPointer, "FK4-EMZ", "IFX-W72"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::HoldJumpGamepad, {}}, &SettingsBox::holdJump, "ETU-K5G", "RA6-CPT"));
    _buttonOptions.push_back(EditButton<GamepadControlsEditorController>(aController, "[Gamepad] Edit Controls", "LZP-7W7"));
}

MobileControlsSubController::MobileControlsSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::MobileControls) {
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::LaserAimMobile, {}}, &SettingsBox::laserAim, "JXV-JY0", "4LV-U32"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::AutoAimingMobile, {}}, &SettingsBox::autoAiming, "TTV-4PQ", "4NF-Z5L"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::FlipToMoveDirMobile, {}}, &SettingsBox::flipToMoveDir, "CAZ-CEH", "NUL-K4F"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::MagnetableSticks, {}}, &SettingsBox::magnetableSticks, "G29-9WD", "AVG-SAU"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::AimPointerMobile, {}}, &SettingsBox::aimPointer, "FK4-EMZ", "IFX-W72"));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::HoldJumpMobile, {}}, &SettingsBox::holdJump, "ETU-K5G", "RA6-CPT"));
    _buttonOptions.push_back(EditButton<MobileControlsEditorController>(aController, "[Touch] Edit Controls", "ZE4-56N"));
}

// ---- DesktopSettings ----

DesktopSettingsSubController::DesktopSettingsSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::DesktopSettings) {
    ListOption resolution;
    resolution.key = Key{OptionKind::Resolution, {}};
    // One choice sets three fields together, which keeps width, height and refresh rate a matching
    // set. They reach the record at once, and MarkDirty makes them undoable.
    resolution.write = [this](const ListViewItem& aItem) {
        if (_settings != nullptr) {
            _settings->screenWidth = aItem.valueA;
            _settings->screenHeight = aItem.valueB;
            _settings->refreshRate = aItem.valueC;
        }
        MarkDirty();
    };
    _listOptions.push_back(std::move(resolution));
    _toggleOptions.push_back(
        FieldToggle(Key{OptionKind::Fullscreen, {}}, &SettingsBox::fullscreen, nullptr, nullptr, [this](bool) { MarkDirty(); }));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::VSync, {}}, &SettingsBox::vsync, nullptr, nullptr, [this](bool) { MarkDirty(); }));
    // Unlike the options above, this one does not mark the page dirty: it takes effect at once, is
    // not part of the backup and is not undone by a cancel.
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::HardwareCursors, {}}, &SettingsBox::hardwareCursors, nullptr, nullptr,
                                         GeneralSubController::ApplyHardwareCursors));
    ButtonOption apply;
    apply.key = Key{OptionKind::Apply, {}};
    apply.click = [this] { ApplyHandler(); };
    _buttonOptions.push_back(std::move(apply));
}

void DesktopSettingsSubController::TakeBackup() {
    if (_settings == nullptr)
        return;
    // Call this only while the record holds confirmed values; taken after an unconfirmed change,
    // the backup would make that change the state to go back to.
    _backup =
        BackupSettings{_settings->screenWidth, _settings->screenHeight, _settings->refreshRate, _settings->fullscreen, _settings->vsync};
}

void DesktopSettingsSubController::MarkDirty() {
    _isDirty = true;
    ShowApply(true);
}

void DesktopSettingsSubController::ShowApply(bool aShow) {
    if (_view == nullptr)
        return;
    // On the stored records, so their tweens are the ones the next show or hide replaces.
    for (ButtonElement& button : _view->buttons) {
        if (button.kind == OptionKind::Apply)
            button.Show(aShow);
    }
}

void DesktopSettingsSubController::ApplyHandler() {
    _controller.UnregisterSectionView();
    K::Verbose("Apply New Settings", kSender);
    if (_settings != nullptr)
        _settings->ApplyScreenSettings();
    ShowApply(false);
    // AddHandlers is guarded against subscribing twice, so the handlers must come off here for
    // AcceptHandler or CancelHandler to put them back and take a new backup.
    RemoveHandlers();
    PopupController* popup = MenuController<PopupController>();
    if (popup == nullptr) {
        K::Warning("No confirm popup; the new screen settings are kept", kSender);
        // With no popup to answer, accepting at once puts back the handlers and the section view
        // that were removed above.
        AcceptHandler();
        return;
    }
    popup->SetDescription(Text("3PK-M8B")).SetTimerFormat(Text("7JU-CQN")).SetCaptions(Text("BXD-S3Y"), Text("XDL-7BZ")).EnableTimer(true);
    // Drops any subscription from an earlier Apply before its ids are overwritten; after that it
    // could no longer be removed and one click would run the handler twice.
    UnsubscribePopup();
    _applyHandler = popup->EventApply.Add([this] { AcceptHandler(); });
    _cancelHandler = popup->EventCancel.Add([this] { CancelHandler(); });
    popup->Show();
}

void DesktopSettingsSubController::UnsubscribePopup() {
    if (PopupController* popup = MenuController<PopupController>()) {
        popup->EventApply.Remove(_applyHandler);
        popup->EventCancel.Remove(_cancelHandler);
    }
    _applyHandler = _cancelHandler = 0;
}

void DesktopSettingsSubController::AcceptHandler() {
    // The popup is unsubscribed before it hides, so no event raised by hiding can come back to
    // this page as a second answer.
    UnsubscribePopup();
    if (PopupController* popup = MenuController<PopupController>())
        popup->Hide();
    // From here on the new values count as confirmed, and a later CancelChangesSoft leaves them in
    // the record.
    _isDirty = false;
    AddHandlers(); // takes the accepted values as the new backup
    _controller.RegisterSectionView();
}

void DesktopSettingsSubController::CancelHandler() {
    UnsubscribePopup();
    if (PopupController* popup = MenuController<PopupController>())
        popup->Hide();
    K::Verbose("Restore Settings", kSender);
    if (_settings != nullptr)
        _settings->ApplyScreenSettings();
    // This has to run while _isDirty is still set, since a clean page restores nothing, and before
    // AddHandlers, which takes its new backup from the record.
    CancelChangesSoft();
    AddHandlers();
    _isDirty = false;
    _controller.RegisterSectionView();
}

void DesktopSettingsSubController::CancelChangesSoft() {
    // Without a pending change the backup is not copied, so leaving an untouched page cannot alter
    // the record.
    if (!_isDirty || _settings == nullptr)
        return;
    _settings->screenWidth = _backup.width;
    _settings->screenHeight = _backup.height;
    _settings->refreshRate = _backup.refreshRate;
    _settings->fullscreen = _backup.fullscreen;
    _settings->vsync = _backup.vsync;
    _isDirty = false;
    K::Verbose("Settings restored!", kSender);
}

// ---- MobileSettings ----

MobileSettingsSubController::MobileSettingsSubController(SettingsController& aController)
    : SettingsSubController(aController, SectionKind::MobileSettings) {
    ListOption rate;
    rate.key = Key{OptionKind::RefreshRate, {}};
    rate.caption = "0UA-57O";
    rate.items = {{"9DA-VVX", 30}, {"B06-ZAZ", 60}, {"DBN-O6G", 120}};
    rate.selected = [this](int) {
        // front() is this very option, so it must stay the first entry of _listOptions. The values
        // are not positions, hence the search: a stored 60 gives index 1, while an unlisted 90 or
        // a missing record gives 0.
        const auto& items = _listOptions.front().items;
        for (size_t i = 0; _settings != nullptr && i < items.size(); ++i) {
            if (items[i].second == _settings->targetFrameRate)
                return static_cast<int>(i);
        }
        return 0;
    };
    rate.write = [this](const ListViewItem& aItem) {
        if (_settings != nullptr)
            _settings->targetFrameRate = aItem.valueA;
        // The record keeps the choice itself and only the running rate is translated, so a stored
        // 120 is still found in the list on a display with another rate.
        Platform::Time::SetTargetFrameRate(FrameRateFor(aItem.valueA));
        K::Verbose("Target Frame Rate " + std::to_string(aItem.valueA), kSender);
    };
    _listOptions.push_back(std::move(rate));
    _toggleOptions.push_back(FieldToggle(Key{OptionKind::Vibrations, {}}, &SettingsBox::vibrations, "ZWS-RH2", nullptr));
}

int MobileSettingsSubController::FrameRateFor(int aTargetFrameRate) {
    if (aTargetFrameRate != 120)
        return aTargetFrameRate;
    // The display's rate may be fractional: 59.94 gives 59 and 90 gives 90. Other choices are
    // returned unchanged, even when the display is slower.
    return static_cast<int>(std::floor(Platform::Device::CurrentRefreshRate().Value()));
}

// ---- Privacy ----

PrivacySubController::PrivacySubController(SettingsController& aController) : SettingsSubController(aController, SectionKind::Privacy) {
    using Kelmont::Ads::ConsentState;
    using Kelmont::Ads::StatusGDPR;
    ToggleOption consent;
    consent.key = Key{OptionKind::Privacy, {}};
    consent.caption = "RFY-CXR";
    consent.tooltip = "0ZE-979";
    consent.read = [] {
        // On until the player has said no: never asked (0) or allowed (2).
        const int state = StatusGDPR::GetConsentState(StatusGDPR::Ads);
        return state == static_cast<int>(ConsentState::Unknown) || state == static_cast<int>(ConsentState::Yes);
    };
    // Either position stores a definite answer, Yes or No, so once the player has used the toggle
    // the state does not return to Unknown.
    consent.write = [](bool aAllow) {
        StatusGDPR::SetConsentState(StatusGDPR::Ads, static_cast<int>(aAllow ? ConsentState::Yes : ConsentState::No));
        Kelmont::Ads::AdWrapper::SetUserConsent(aAllow);
        K::Log(aAllow ? "Allow." : "Denie.", "ConsentState");
    };
    _toggleOptions.push_back(std::move(consent));
    ButtonOption link;
    // The toggle above and the label in Setup use the same kind; the button can share it because
    // each sort of option has its own list. Its address is looked up at the click, not when the
    // page is made.
    link.key = Key{OptionKind::Privacy, {}};
    link.caption = "XYR-H09";
    // The address is a text of the tables; the device opens only plain http and https addresses.
    link.click = [this] { Platform::Device::OpenUrl(Text("SGP-T2N")); };
    _buttonOptions.push_back(std::move(link));
}

void PrivacySubController::Setup() {
    SetupOptions();
    if (_view != nullptr)
        _view->GetLabel(OptionKind::Privacy).SetCaption(Text("FD2-A77"));
}

} // namespace Vexmire
