/*
 * Runs the settings screen inside the booted game and checks that its controls reach the settings
 * record, the mixer, the device and the stored preferences at the right moment. A test usually
 * calls Boot, then Open, then presses widgets, and steps frames where an animation, a delayed
 * callback or the input service has to catch up. A check that follows a press with no step between
 * them covers an effect that must be immediate. Record, device, journal and preferences are
 * reached through static functions, so the test and the game work on the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/input/InputService.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/menus/controls/MobileControlsEditorController.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/kit/TooltipView.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "game/ui/menus/settings/SettingsPages.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/services/Journal.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBoxCollider.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire {
namespace {

// The settings screen of the game's own data, booted to the lobby, at 60 frames a second.
class SettingsScreenTest : public Testing::BootFixture {
protected:
    // The device overrides and the journal are shared by the whole process; left alone, one test's
    // language or refresh rate would carry over into the next.
    void TearDown() override {
        Platform::Device::Configure(Platform::DeviceOverrides{});
        Platform::Journal::Instance().Clear();
        Testing::BootFixture::TearDown();
    }

    // Boots to the lobby (the consent state given), the device in aLanguage.
    void Boot(int aConsentState = 2, Platform::SystemLanguage aLanguage = Platform::SystemLanguage::English) {
        Platform::DeviceOverrides overrides;
        overrides.language = aLanguage;
        overrides.refreshRate = _refreshRate;
        // The overrides are set before the boot starts, so whatever reads the language or the
        // display rate while booting sees them.
        Platform::Device::Configure(overrides);
        // The game's mixer, as a run loads it.
        Platform::AudioEngine::Instance().SetMasterMixer(
            Platform::AudioMixer::LoadFile(::Testing::SourceDir() + "/data/Audio/MasterMixer.mixer.json"));
        LoadBoot(aConsentState);
        // A player who was never asked has no stored answer at all, which differs from a stored 0.
        // The key must go after LoadBoot and before the boot runs.
        if (aConsentState == 0)
            Platform::Prefs::DeleteKey("GDPR_Ads");
        ASSERT_TRUE(BootToLobby());
        // Drops what the boot itself recorded, so ConsentsPassed lists only what the test's own
        // presses cause.
        Platform::Journal::Instance().Clear();
    }
    // Looks the controller up on each call and dereferences it unchecked, so this and the
    // accessors built on it work only after Boot.
    static SettingsController& Settings() { return *Kelmont::KelEngine::Get<Menu>()->Get<SettingsController>(); }
    static SettingsView& View() { return *Settings().View(); }
    static SettingsBox& Record() { return SettingsBoxLoader::Shared(); }
    static SettingsSections& Stack() { return *View().sections.Get(); }
    static TabBarView& Tabs() { return *View().tabBar.Get(); }
    // Opens the screen with a counting close callback and lets it slide in.
    void Open() {
        // The callback serves one close, so each Open sets it anew. The 40 frames, 0.67 s, let the
        // slide-in finish before anything is pressed.
        Settings().OnClose([this] { ++_closed; }).Show();
        _harness->Step(40);
        ASSERT_TRUE(View().IsVisible());
    }
    void Step(int aFrames = 1) { _harness->Step(aFrames); }
    // Plays the whole press, release and click on the trigger itself, with no hit test. It
    // therefore works even on a widget whose collider is off, and whether a player could reach the
    // widget has to be checked through the collider, as OnlyTheCurrentPageTakesTaps does.
    static void Press(UIButtonTrigger& aButton) {
        aButton.OnPress(true);
        aButton.OnPress(false);
        aButton.OnClick();
    }
    static void Press(ToggleView& aToggle) { Press(*aToggle.GetSceneObject().GetComponent<UIButtonTrigger>()); }
    static void Press(const ToggleElement& aRecord) { Press(*aRecord.toggle.Get()); }
    // A tab clicked as the player does; the bar raises its event, the screen changes page.
    static void ClickTab(SectionKind aKind) {
        // A kind with no tab presses nothing, and a hidden tab is pressed like a shown one.
        for (const TabBarView::Tab& tab : Tabs().Tabs()) {
            if (tab.kind == aKind)
                Press(*tab.button.Get());
        }
    }
    static bool TabShown(SectionKind aKind) {
        for (const TabBarView::Tab& tab : Tabs().Tabs()) {
            if (tab.kind == aKind)
                return tab.button->GetSceneObject().IsActiveSelf();
        }
        return false;
    }
    static void Arrow(const ListElement& aRecord, bool aRight) {
        ListView& list = *aRecord.list.Get();
        Press(aRight ? *list.btnRight.Get() : *list.btnLeft.Get());
    }
    static float MixerLevel(const char* aParameter) {
        // Starts at a level that no test expects, since the expected ones are 0 or below, so a
        // failed read cannot pass for a match.
        float level = 1.0f;
        EXPECT_TRUE(Game::Current()->masterMixer->GetFloat(aParameter, level));
        return level;
    }
    static std::vector<std::string> ConsentsPassed() {
        std::vector<std::string> passed;
        for (const Platform::JournalEntry* entry : Platform::Journal::Instance().Find("Ads", "SetUserConsent"))
            passed.push_back(entry->Field("consent"));
        return passed;
    }
    // The consent lines logged with the sender "ConsentState", in order.
    static std::vector<std::string> ConsentLines(const Platform::ScopedLogCapture& aLog) {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : aLog.Entries()) {
            if (entry.text.find("ConsentState") == std::string::npos)
                continue;
            for (const char* line : {"Allow.", "Denie."}) {
                if (entry.text.find(line) != std::string::npos)
                    lines.emplace_back(line);
            }
        }
        return lines;
    }
    static std::string TitleText() { return View().GetLabel(OptionKind::Title).label->GetText(); }

    int _closed = 0;
    // Left empty, it gives the device no refresh rate of the test's own. Boot is where it is read,
    // so a test must set it earlier.
    std::optional<Platform::RefreshRate> _refreshRate;
};

TEST(SettingsVolume, AVolumeBecomesAMixerLevelWithSilenceBelowMinus39) {
    struct Case {
        float volume;
        float decibels;
    };
    // The values fit 40 * volume - 40: 0.5 gives -20 and 0.025 gives exactly -39, which is kept.
    // 0.02 would give -39.2, below the limit, and drops to -80.
    for (const Case& c : {Case{0.0f, -80.0f}, Case{0.02f, -80.0f}, Case{0.025f, -39.0f}, Case{0.5f, -20.0f}, Case{1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(GeneralSubController::VolumeToDecibels(c.volume), c.decibels) << "volume " << c.volume;
}

TEST_F(SettingsScreenTest, TheMusicSliderSetsTheMixerWithinTheFrameOnlyForMovesAboveOnePercent) {
    Boot();
    Open();
    Platform::Slider& music = *View().GetSlider(OptionKind::Music).slider.Get();
    struct Case {
        float slider;
        float record; // the record's volume after the frame
        float level;  // the mixer's "Music" after the frame
    };
    // From the stored 1: a move of 0.005 is ignored; larger moves are taken within the frame.
    for (const Case& c : {Case{0.995f, 1.0f, 0.0f}, Case{0.5f, 0.5f, -20.0f}, Case{0.025f, 0.025f, -39.0f}, Case{0.02f, 0.025f, -39.0f},
                          Case{0.0f, 0.0f, -80.0f}, Case{1.0f, 1.0f, 0.0f}}) {
        // Each case starts from the record the one before left, so their order matters. 0.02 after
        // 0.025 is a move of 0.005 and leaves the record alone; 0 is then 0.025 away from the
        // record and is taken.
        music.SetValue(c.slider);
        Step();
        EXPECT_FLOAT_EQ(Record().musicVolume, c.record) << "slider " << c.slider;
        EXPECT_FLOAT_EQ(MixerLevel("Music"), c.level) << "slider " << c.slider;
    }
    EXPECT_FLOAT_EQ(MixerLevel("Sound"), 0.0f) << "the other parameter stays";
}

TEST_F(SettingsScreenTest, HardwareCursorsHandTheCursorBackToTheSystem) {
    Boot();
    Open();
    const ToggleElement hardware = View().GetToggle("Hardware Cursors [General]");
    ASSERT_FALSE(Record().hardwareCursors);
    Press(hardware);
    EXPECT_TRUE(Record().hardwareCursors);
    // No frame runs between the press and this check: the toggle's handler switches the cursor at
    // once.
    EXPECT_TRUE(Platform::Device::IsCursorVisible()) << "the system cursor shows";
    Press(hardware);
    EXPECT_FALSE(Record().hardwareCursors);
    EXPECT_FALSE(Platform::Device::IsCursorVisible()) << "the software cursor takes over";
}

TEST_F(SettingsScreenTest, TheStoredVolumesAreOnTheMixerAfterBoot) {
    // A record stored by an earlier run, in the form the game writes it.
    SettingsBox stored;
    stored.musicVolume = 0.5f;
    stored.soundsVolume = 0.01f;
    // Must be written before Boot, which loads the record and sets the mixer from it.
    SettingsBoxLoader::Write("settings_slot_0", stored);
    Boot();
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(MixerLevel("Music"), -20.0f);
    // 0.01 would come to -39.6, which is below -39 and so counts as silence.
    EXPECT_FLOAT_EQ(MixerLevel("Sound"), -80.0f);
}

TEST_F(SettingsScreenTest, ItAlwaysOpensOnGeneralAndSlidesTheLastPageOutToTheRight) {
    Boot();
    Open();
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::General);
    EXPECT_EQ(Tabs().Current(), SectionKind::General);
    EXPECT_EQ(TitleText(), "General");
    // The current page's gamepad table is the navigated one, with the tab bar on it.
    GamepadController& gamepad = *Kelmont::KelEngine::Get<Menu>()->Get<GamepadController>();
    GamepadHelperView* page = nullptr;
    ASSERT_TRUE(Stack().TryGetCurrentGamepadHelperView(page));
    EXPECT_EQ(gamepad.RegisteredView(), page);
    EXPECT_NE(page->tabBar.Get(), nullptr);
    ClickTab(SectionKind::Privacy);
    Step(40);
    EXPECT_EQ(TitleText(), "Privacy");
    // Asked for again, because page still points at the table of the page just left.
    ASSERT_TRUE(Stack().TryGetCurrentGamepadHelperView(page));
    EXPECT_EQ(gamepad.RegisteredView(), page);
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(60);
    EXPECT_FALSE(View().Active());

    Open();
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::General);
    EXPECT_EQ(Tabs().Current(), SectionKind::General);
    EXPECT_EQ(TitleText(), "General");
    // The items are indexed by the section's numeric value, so their order in the stack must match
    // the enum.
    const auto& general = Stack().Items()[static_cast<size_t>(SectionKind::General)];
    const auto& privacy = Stack().Items()[static_cast<size_t>(SectionKind::Privacy)];
    EXPECT_FLOAT_EQ(general.fromPosition.x, -Stack().interval) << "General comes in from the left";
    EXPECT_FLOAT_EQ(privacy.toPosition.x, Stack().interval) << "the last page leaves to the right";
    EXPECT_FLOAT_EQ(privacy.toAlpha, 0.0f);
}

TEST_F(SettingsScreenTest, ACloseWithoutChangesWritesTheRecordAndRunsTheCallbackOnce) {
    Boot();
    Open();
    // With the stored record gone, finding the key again proves that the close wrote it.
    Platform::Prefs::DeleteKey("settings_slot_0");
    Press(*View().GetButton(OptionKind::Close).button.Get());
    EXPECT_TRUE(Platform::Prefs::HasKey("settings_slot_0")) << "written at once, changed or not";
    // The match is on the exact text, the space after the colon included, so a change in how the
    // record is laid out fails here too.
    EXPECT_NE(Platform::Prefs::GetString("settings_slot_0").find("\"version\": 3"), std::string::npos);
    EXPECT_FALSE(Settings().IsVisible());
    // At 60 frames a second the 0.25 s wait ends on frame 15; the checks stand at 14 and 16.
    Step(14); // 0.233 s
    EXPECT_EQ(_closed, 0);
    Step(2); // past 0.25 s
    EXPECT_EQ(_closed, 1);
    // The callback was one-shot: a later open and close without OnClose runs nothing.
    Settings().Show();
    Step(40);
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(30);
    EXPECT_EQ(_closed, 1);
}

TEST_F(SettingsScreenTest, ALanguageChangeReCaptionsEverythingAndPutsTheGeneralTitleBack) {
    Boot();
    Open();
    ClickTab(SectionKind::MobileControls);
    Step(40);
    EXPECT_EQ(TitleText(), "Touch screen");
    Game::Current()->textLoader->SetLanguage(LanguageId::Russian);
    Step();
    // The title falls back to General's caption, now in Russian, although the touch controls page
    // stays open.
    EXPECT_EQ(TitleText(), "Общие");
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::MobileControls) << "the page stays";
    // One sample of each captioned kind follows, a toggle, a list, a button and a label, so a kind
    // left out of the change is noticed.
    EXPECT_EQ(View().GetToggle(OptionKind::LaserAimMobile).label->GetText(), "Лазерный прицел");
    EXPECT_EQ(View().GetList(OptionKind::CameraZoom).list->lblValue->GetText(), "Близко");
    EXPECT_EQ(View().GetButton("[Touch] Edit Controls").label->GetText(), "Настроить раскладку");
    // rfind with position 0 looks only at the start of the text, so this checks the prefix and
    // leaves the rest of the description free.
    EXPECT_EQ(View().GetLabel(OptionKind::DescriptionText).label->GetText().rfind("Изменения", 0), 0u);
}

TEST_F(SettingsScreenTest, TheGamepadKindShowsItsTabAtTheNextStepAndAnotherKindHidesIt) {
    Boot();
    Open();
    EXPECT_FALSE(TabShown(SectionKind::GamepadControls));
    EXPECT_FALSE(TabShown(SectionKind::DesktopSettings)) << "never shown";
    ClickTab(SectionKind::Preferences);
    Step(40);
    const ListElement inputKind = View().GetList(OptionKind::InputKind);
    Arrow(inputKind, true); // automatic → keyboard and mouse
    Arrow(inputKind, true); // → gamepad
    // The arrows write the record at once, while the tab waits for the input service to take the
    // new kind over in its own step.
    EXPECT_EQ(Record().inputKind, 2);
    EXPECT_FALSE(TabShown(SectionKind::GamepadControls)) << "not before the input service's step";
    Step(2);
    EXPECT_EQ(InputService::Find()->Kind(), InputKind::Gamepad);
    EXPECT_TRUE(TabShown(SectionKind::GamepadControls));
    EXPECT_FALSE(TabShown(SectionKind::DesktopSettings));
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::Preferences);
    // The title returns to General here as well, as after a language change, while the page stays
    // on Preferences.
    EXPECT_EQ(TitleText(), "General");
    EXPECT_EQ(inputKind.list->lblValue->GetText(), "Gamepad");

    Arrow(inputKind, true); // → touch
    Step(2);
    EXPECT_FALSE(TabShown(SectionKind::GamepadControls));
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::Preferences);
    EXPECT_EQ(Tabs().Current(), SectionKind::Preferences);
}

TEST_F(SettingsScreenTest, TheZoomListWrapsAtBothEndsAndZoomsTheCamera) {
    Boot();
    Open();
    ClickTab(SectionKind::Preferences);
    Step(40);
    const ListElement zoom = View().GetList(OptionKind::CameraZoom);
    // The zoom moves the camera's parent, so the depth is read there and not from the camera
    // itself.
    auto cameraZ = [] { return Game::Current()->CameraManager->Camera()->GetTransform().Parent()->LocalPosition().z; };
    struct Case {
        bool right;
        int index;
        float z;
    };
    // From 0: left wraps to the last, right from the last wraps to the first.
    for (const Case& c : {Case{false, 2, -3.0f}, Case{false, 1, -1.5f}, Case{true, 2, -3.0f}, Case{true, 0, 0.0f}}) {
        // The selection goes 0, 2, 1, 2, 0, and each index puts the camera's parent at -1.5 times
        // its value. No frame is stepped, so list, record and camera must all change within the
        // press.
        Arrow(zoom, c.right);
        EXPECT_EQ(zoom.list->SelectedIndex(), c.index);
        EXPECT_EQ(Record().cameraZoom, c.index);
        EXPECT_FLOAT_EQ(cameraZ(), c.z);
    }
}

TEST_F(SettingsScreenTest, TheDisplayRateChoiceRunsAt90OnA90HzDisplayAndStores120) {
    _refreshRate = Platform::RefreshRate{90, 1};
    Boot();
    Open();
    ClickTab(SectionKind::MobileSettings);
    Step(40);
    const ListElement rate = View().GetList(OptionKind::RefreshRate);
    EXPECT_EQ(rate.list->SelectedIndex(), 1) << "the stored 60";
    Platform::ScopedLogCapture log;
    // The record keeps the player's 120 while the game runs at the display's 90, so the choice is
    // not lost on a faster display. The next press wraps from the last entry to the first, 30.
    Arrow(rate, true);
    EXPECT_EQ(Record().targetFrameRate, 120);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 90);
    Arrow(rate, true);
    EXPECT_EQ(Record().targetFrameRate, 30);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 30);
    Platform::DeviceOverrides display;
    display.refreshRate = Platform::RefreshRate{60000, 1001}; // 59.94 Hz: rounded down here
    Platform::Device::Configure(display);
    // 60000 / 1001 is about 59.94, so the display's limit becomes 59 and the wanted 120 is cut to
    // it.
    EXPECT_EQ(MobileSettingsSubController::FrameRateFor(120), 59);
}

TEST_F(SettingsScreenTest, ANeverAskedPlayerSeesTheSwitchOnAndTurningItOffSaysNo) {
    Boot(0, Platform::SystemLanguage::Japanese); // no consent popup in this language; nothing stored
    ASSERT_FALSE(Platform::Prefs::HasKey("GDPR_Ads"));
    Open();
    ClickTab(SectionKind::Privacy);
    Step(40);
    const ToggleElement consent = View().GetToggle(OptionKind::Privacy);
    // With no answer stored the switch shows on; opening the page does not store one.
    EXPECT_TRUE(consent.toggle->Value());
    EXPECT_EQ(consent.toggle->GetName(), "PrivacyToggle");
    Platform::ScopedLogCapture log;
    Press(consent);
    EXPECT_FALSE(consent.toggle->Value());
    // A refusal is stored as 1 and an agreement as 2, so both differ from a missing key, which
    // GetInt would read as 0.
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 1);
    EXPECT_EQ(ConsentsPassed(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(ConsentLines(log), (std::vector<std::string>{"Denie."})) << "sender and text";
    Press(consent);
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 2);
    EXPECT_EQ(ConsentsPassed(), (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(ConsentLines(log), (std::vector<std::string>{"Denie.", "Allow."}));

    // The same option names a toggle and a button; GetToggle and GetButton tell them apart.
    Press(*View().GetButton(OptionKind::Privacy).button.Get());
    EXPECT_EQ(Platform::Device::OpenedUrls(), (std::vector<std::string>{"https://vexmire.example/privacy"}));
}

TEST_F(SettingsScreenTest, AnEditButtonHidesWithoutAWriteAndTheEditorReturnsToTheSamePageReadAgain) {
    Boot();
    Open();
    ClickTab(SectionKind::MobileControls);
    Step(40);
    Platform::Prefs::DeleteKey("settings_slot_0");
    Press(*View().GetButton("[Touch] Edit Controls").button.Get());
    EXPECT_FALSE(Settings().IsVisible());
    EXPECT_FALSE(Platform::Prefs::HasKey("settings_slot_0")) << "no write on the way to an editor";
    auto& editor = *Kelmont::KelEngine::Get<Menu>()->Get<MobileControlsEditorController>();
    // Covers both the 0.25 s hand-over and the editor's slide-in.
    Step(40);
    ASSERT_TRUE(editor.View()->IsVisible());
    EXPECT_FALSE(View().Active());

    // What the editor changes in the record shows when the screen returns.
    Record().magnetableSticks = !Record().magnetableSticks;
    // The record was changed directly and the toggle was not touched, so the toggle can match this
    // later only if the returning screen reads the record again.
    const bool expected = Record().magnetableSticks;
    Press(*editor.View()->GetButton(OptionKind::Close).button.Get());
    // 14 frames are 0.233 s and the 4 below make 0.3 s, either side of the 0.25 s wait.
    Step(14);
    EXPECT_FALSE(Settings().IsVisible());
    Step(4);
    EXPECT_TRUE(Settings().IsVisible());
    Step(40);
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::MobileControls);
    EXPECT_EQ(Tabs().Current(), SectionKind::MobileControls);
    EXPECT_EQ(TitleText(), "General");
    EXPECT_EQ(View().GetToggle(OptionKind::MagnetableSticks).toggle->Value(), expected);
    EXPECT_TRUE(Platform::Prefs::HasKey("settings_slot_0")) << "the touch editor's close writes the record";
    // A second close of the editor runs nothing: its callback was one-shot.
    editor.Show();
    Step(40);
    Press(*editor.View()->GetButton(OptionKind::Close).button.Get());
    Step(30);
    EXPECT_EQ(Stack().CurrentSection(), SectionKind::MobileControls);
}

TEST_F(SettingsScreenTest, LeavingAndReEnteringAPageNeverDoublesAHandler) {
    Boot();
    Open();
    // Each stay lasts only 5 frames, against the 40 used elsewhere to let a page settle, so pages
    // are entered again soon after they were left.
    for (int i = 0; i < 4; ++i) {
        ClickTab(SectionKind::MobileSettings);
        Step(5);
        ClickTab(SectionKind::General);
        Step(5);
    }
    ClickTab(SectionKind::MobileSettings);
    Step(40);
    const bool before = Record().vibrations;
    Press(View().GetToggle(OptionKind::Vibrations));
    EXPECT_EQ(Record().vibrations, !before) << "one tap, one flip";
    EXPECT_EQ(View().GetToggle(OptionKind::Vibrations).toggle->Value(), !before);
    // Closed on this page and opened again: the page kept its handlers, still once.
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(60);
    Open();
    ClickTab(SectionKind::MobileSettings);
    Step(40);
    // This press follows one more entry to the page. If every entry added a handler that flips the
    // record, the first tap would have met five of them and this one six, and six flips would
    // leave the value as it was.
    Press(View().GetToggle(OptionKind::Vibrations));
    EXPECT_EQ(Record().vibrations, before);
}

TEST_F(SettingsScreenTest, ALaserSightChangeShowsOnTheOtherPageOnlyOnceTheScreenIsSetUpAgain) {
    Boot();
    Open();
    ClickTab(SectionKind::MobileControls);
    Step(40);
    // Two toggles on different pages stand for this one field. Each takes its value when its page
    // is set up, so a press on one does not move the other.
    const bool before = Record().laserAim;
    Press(View().GetToggle(OptionKind::LaserAimMobile));
    EXPECT_EQ(Record().laserAim, !before);
    ClickTab(SectionKind::DesktopControls);
    Step(40);
    EXPECT_EQ(View().GetToggle("[Desktop] Laser Sight").toggle->Value(), before) << "not set up again yet";
    // The language is English already; setting it again still runs the setup, and it does so
    // before the call returns.
    Game::Current()->textLoader->SetLanguage(LanguageId::English); // sets every page up again
    EXPECT_EQ(View().GetToggle("[Desktop] Laser Sight").toggle->Value(), !before);
}

TEST_F(SettingsScreenTest, OpenedOverAFrozenGameItAnimatesAndTheOpenerReturnsOnClose) {
    Boot();
    // Stops scaled time altogether, so an animation that ran on it would stay at its first frame.
    Platform::Time::SetTimeScale(0.0f);
    bool back = false;
    Settings().OnClose([&back] { back = true; }).Show();
    Step(40);
    EXPECT_TRUE(View().IsVisible());
    EXPECT_FLOAT_EQ(View().Alpha(), 1.0f) << "the fade ran on unscaled time";
    ClickTab(SectionKind::Privacy);
    Step(40);
    EXPECT_FALSE(Stack().IsAnimating()) << "the pages slid on unscaled time";
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(20);
    EXPECT_TRUE(back);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    // The time scale is global, so it is put back before the fixture tears down.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(SettingsScreenTest, OnlyTheCurrentPageTakesTaps) {
    Boot();
    Open();
    auto enabled = [](const ToggleElement& aRecord) {
        return aRecord.toggle->GetSceneObject().GetComponent<Platform::UIBoxCollider>()->IsEnabled();
    };
    EXPECT_TRUE(enabled(View().GetToggle(OptionKind::CameraShake)));
    EXPECT_FALSE(enabled(View().GetToggle(OptionKind::Privacy)));
    ClickTab(SectionKind::Privacy);
    // Checked without a step: the colliders switch with the click and do not wait for the slide to
    // end.
    EXPECT_FALSE(enabled(View().GetToggle(OptionKind::CameraShake))) << "the page slid out stays at alpha 0 over the same place";
    EXPECT_TRUE(enabled(View().GetToggle(OptionKind::Privacy)));
}

TEST_F(SettingsScreenTest, ATooltipShowsOnceWhileItsBubbleIsUp) {
    Boot();
    Open();
    ClickTab(SectionKind::Preferences);
    Step(40);
    UIButtonTrigger& help = *View().GetTooltip(OptionKind::ShowExplodeRadius).button.Get();
    auto visible = [] {
        int count = 0;
        // An entry can be empty, so it is tested before its visibility is asked for.
        for (const auto& tooltip : View().Tooltips())
            count += tooltip && tooltip->IsVisible() ? 1 : 0;
        return count;
    };
    Press(help);
    // The second press comes while the first bubble is up and must not bring up another.
    Press(help);
    EXPECT_EQ(visible(), 1);
    EXPECT_TRUE(View().IsTooltipVisible("Shows how far a grenade or a barrel will hurt before it goes off."));
    Press(*View().GetTooltip(OptionKind::ShowRandomPhrases).button.Get());
    EXPECT_EQ(visible(), 2) << "the old one fades while the new one shows";
    ClickTab(SectionKind::General);
    Step(30);
    EXPECT_EQ(visible(), 0) << "a page change hides them";
}

// The page whose tab the screen never shows, driven directly.
TEST_F(SettingsScreenTest, TheScreenPageKeepsAChangeOnlyWhenTheCountdownPopupIsAccepted) {
    Boot();
    Open();
    // Page returns a more general type; the cast holds because this section's page is a
    // DesktopSettingsSubController.
    auto& page = *static_cast<DesktopSettingsSubController*>(Settings().Page(SectionKind::DesktopSettings));
    PopupController& popup = *Kelmont::KelEngine::Get<Menu>()->Get<PopupController>();
    // Set before AddHandlers, which remembers the record's values as the ones to restore. The
    // other way round, a cancel would bring back whatever the boot had left there.
    Record().fullscreen = false;
    page.AddHandlers(); // entering the page takes the values to go back to
    const bool fullscreen = false;
    // Finds the button anew at each use and hands back a pointer, so it serves both the visibility
    // checks and the presses.
    auto apply = [] { return View().GetButton(OptionKind::Apply).button.Get(); };
    EXPECT_FALSE(apply()->GetSceneObject().IsActiveSelf()) << "hidden when the screen opened";

    Press(View().GetToggle(OptionKind::Fullscreen));
    EXPECT_TRUE(page.IsDirty());
    EXPECT_EQ(Record().fullscreen, !fullscreen);
    EXPECT_TRUE(apply()->GetSceneObject().IsActiveSelf());
    Press(*apply());
    Step(30);
    EXPECT_TRUE(popup.View()->IsVisible());
    // While the popup waits for an answer the page takes no input; the cancel below puts its
    // handlers back.
    EXPECT_FALSE(page.HasHandlers());
    popup.EventCancel.Invoke();
    EXPECT_FALSE(page.IsDirty());
    EXPECT_EQ(Record().fullscreen, fullscreen) << "cancel restores";
    EXPECT_TRUE(page.HasHandlers());

    Press(View().GetToggle(OptionKind::VSync));
    // Read after the press, so this is the changed value, the one that accepting must keep.
    const bool vsync = Record().vsync;
    Press(*apply());
    // No frame is stepped first: pressing Apply has already connected the page to the popup's
    // events.
    popup.EventApply.Invoke();
    EXPECT_FALSE(page.IsDirty());
    EXPECT_EQ(Record().vsync, vsync) << "accept keeps";
    // Accepting makes the new values the ones to go back to, so an undo right after it finds no
    // difference.
    page.CancelChangesSoft();
    EXPECT_EQ(Record().vsync, vsync) << "nothing left to undo";
    // Its list is never filled: an arrow writes nothing.
    const int width = Record().screenWidth;
    Arrow(View().GetList(OptionKind::Resolution), true);
    EXPECT_EQ(Record().screenWidth, width);
    EXPECT_FALSE(page.IsDirty());
}

TEST_F(SettingsScreenTest, TheLobbySettingsButtonOpensTheScreenAndItsCloseBringsTheLobbyBack) {
    Boot();
    LobbyController& lobby = *Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>();
    UIButtonTrigger& button = *FindElement(lobby.View()->buttons, std::string("settings")).button.Get();
    EXPECT_EQ(button.GetName(), "settings");
    // The second round shows that the lobby's button answers again after the screen has been
    // closed once.
    for (int round = 0; round < 2; ++round) {
        Press(button);
        // 15 frames are 0.25 s, the length of the hand-over, and the screen is not up yet; the 40
        // below also cover its slide-in.
        Step(15);
        EXPECT_FALSE(Settings().IsVisible()) << "0.25 s after the lobby hid";
        Step(40);
        EXPECT_TRUE(Settings().IsVisible());
        EXPECT_FALSE(lobby.View()->Active());
        Press(*View().GetButton(OptionKind::Close).button.Get());
        Step(40);
        EXPECT_TRUE(lobby.View()->IsVisible());
    }
}

} // namespace
} // namespace Vexmire
