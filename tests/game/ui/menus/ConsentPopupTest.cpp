/*
 * Boots the game with different stored consent answers and device languages, and compares what is
 * stored under GDPR_Ads, what the ad network was told and what the consent step logged. With no
 * answer stored, the language decides whether the popup asks or consent is granted unasked. In the
 * popup a flip of the switch writes 1 for no or 2 for yes, while Accept passes the answer to the
 * network and ends the step. The journal and the device overrides are shared by the whole process,
 * so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/menus/GDPRPopupController.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/kit/TooltipView.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Journal.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire {
namespace {

using Kind = GDPRPopupView::ElementKind;

// The boot of the game's own data with the consent popup's step in it: what is stored, what the
// ad network hears (its journal) and what the log says.
// The lines the consent step logged (sender "ConsentState"), their texts in order.
std::vector<std::string> ConsentLines(const Platform::ScopedLogCapture& aLog) {
    std::vector<std::string> lines;
    for (const Platform::LogEntry& entry : aLog.Entries()) {
        // The sender is checked first because a word as short as "Allow." could turn up in another
        // system's entry.
        if (entry.text.find("ConsentState") == std::string::npos)
            continue;
        // Other texts from the same sender are dropped, so an empty result means that none of
        // these three outcomes was logged. The strings must match the logged spelling exactly.
        for (const char* line : {"Allow.", "Denie.", "Unknown, not need to show User Consent."}) {
            if (entry.text.find(line) != std::string::npos)
                lines.emplace_back(line);
        }
    }
    return lines;
}

class ConsentPopupTest : public Testing::BootFixture {
protected:
    // Cleared after the base set-up, so that anything recorded there is not counted as part of the
    // test.
    void SetUp() override {
        Testing::BootFixture::SetUp();
        Platform::Journal::Instance().Clear();
    }
    // Default overrides bring the real language back; without this the language of one test would
    // decide the outcome of the next.
    void TearDown() override {
        Platform::Device::Configure(Platform::DeviceOverrides{});
        Platform::Journal::Instance().Clear();
        Testing::BootFixture::TearDown();
    }
    // Call this before the boot runs, since the consent step reads the language on the way. It
    // starts from default overrides, so it also drops any that were set before.
    void UseLanguage(Platform::SystemLanguage aLanguage) {
        Platform::DeviceOverrides overrides;
        overrides.language = aLanguage;
        Platform::Device::Configure(overrides);
    }
    // Returns the answers in the order they were recorded, as the texts "true" and "false". An
    // empty list means that the network was told nothing.
    static std::vector<std::string> ConsentsPassed() {
        std::vector<std::string> passed;
        for (const Platform::JournalEntry* entry : Platform::Journal::Instance().Find("Ads", "SetUserConsent"))
            passed.push_back(entry->Field("consent"));
        return passed;
    }
    // Null both while there is no Menu scenario yet and while the scenario has no popup
    // controller, so it can be polled from the first frame of a boot.
    static GDPRPopupController* Popup() {
        Menu* menu = Kelmont::KelEngine::Get<Menu>();
        return menu != nullptr ? menu->Get<GDPRPopupController>() : nullptr;
    }
    // Boots with nothing stored until the popup has slid in.
    GDPRPopupView& BootToPopup() {
        // LoadBoot takes the stored answer as its argument, so the key is deleted after it; the
        // boot then finds no answer at all instead of a stored 0.
        LoadBoot(0);
        Platform::Prefs::DeleteKey("GDPR_Ads");
        // The popup appears somewhere during the boot, so the test polls for it, for at most 600
        // frames. The conditions run from scenario to view to visibility, as each one needs the
        // one before it.
        const bool shown =
            _harness->StepUntil([] { return Popup() != nullptr && Popup()->View() != nullptr && Popup()->View()->IsVisible(); }, 600);
        EXPECT_TRUE(shown);
        return *Popup()->View();
    }
    static ToggleView& Switch(GDPRPopupView& aView) { return *aView.GetToggle(Kind::PersonalizedAd).toggle.Get(); }
    // Plays a whole click in its natural order: down, up, then the click itself.
    static void Press(UIButtonTrigger& aButton) {
        aButton.OnPress(true);
        aButton.OnPress(false);
        aButton.OnClick();
    }
};

// One stored value with the answer the network should hear and the line that should be logged for
// it.
struct StoredCase {
    int stored;
    std::vector<std::string> passed;
    const char* line; // nullptr: no consent line at all
};

class ConsentStoredTest : public ConsentPopupTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ConsentStoredTest, AStoredAnswerIsPassedOnWithoutAPopup) {
    const StoredCase& c = GetParam();
    // The capture starts before the boot because the consent step does its work, and its logging,
    // on the way to the lobby.
    Platform::ScopedLogCapture log;
    LoadBoot(c.stored);
    ASSERT_TRUE(BootToLobby());
    EXPECT_EQ(ConsentsPassed(), c.passed);
    EXPECT_EQ(ConsentLines(log), c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    // Passing a stored answer on must not rewrite it.
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), c.stored);
    EXPECT_EQ(Popup(), nullptr) << "the step is over and its controller gone";
}

// 2 is yes and 1 is no. 7 is neither: nothing is passed on or logged and the value stays as it is,
// yet the boot still reaches the lobby.
INSTANTIATE_TEST_SUITE_P(Stored, ConsentStoredTest,
                         ::testing::Values(StoredCase{2, {"true"}, "Allow."}, StoredCase{1, {"false"}, "Denie."},
                                           StoredCase{7, {}, nullptr}),
                         [](const ::testing::TestParamInfo<StoredCase>& aInfo) { return "State" + std::to_string(aInfo.param.stored); });

TEST_F(ConsentPopupTest, AnotherLanguageGrantsConsentWithoutStoringIt) {
    UseLanguage(Platform::SystemLanguage::Russian);
    Platform::ScopedLogCapture log;
    LoadBoot(0);
    Platform::Prefs::DeleteKey("GDPR_Ads");
    ASSERT_TRUE(BootToLobby());
    EXPECT_EQ(ConsentsPassed(), (std::vector<std::string>{"true"}));
    EXPECT_EQ(ConsentLines(log), (std::vector<std::string>{"Unknown, not need to show User Consent."}));
    // HasKey tells "no answer" from a stored 0. The grant reaches the network but leaves no trace
    // that could later be taken for the player's own answer.
    EXPECT_FALSE(Platform::Prefs::HasKey("GDPR_Ads"));
}

TEST_F(ConsentPopupTest, AConsentLanguageAsksWithTheSwitchOnAndAcceptStoresYes) {
    UseLanguage(Platform::SystemLanguage::English);
    GDPRPopupView& view = BootToPopup();
    // The switch starts on although nothing is stored, so pressing Accept straight away means yes.
    EXPECT_TRUE(Switch(view).Value());
    EXPECT_EQ(view.GetLabel(Kind::Title).label->GetText(), "Your privacy");
    EXPECT_EQ(view.GetButton(Kind::Accept).label->GetText(), "Accept");
    GamepadController* gamepad = Kelmont::KelEngine::Get<Menu>()->Get<GamepadController>();
    EXPECT_EQ(gamepad->RegisteredView(), view.GamepadHelper());
    ASSERT_NE(view.GamepadHelper()->Current(), nullptr);
    EXPECT_EQ(view.GamepadHelper()->Current()->name, "Accept") << "the navigator starts on Accept";
    EXPECT_TRUE(ConsentsPassed().empty());

    // Started after the popup is up, so the log holds just what Accept causes.
    Platform::ScopedLogCapture log;
    Press(*view.GetButton(Kind::Accept).button.Get());
    // No frame is stepped after the press: storing, telling the network, logging and letting go of
    // the gamepad view happen within the click.
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 2);
    EXPECT_EQ(ConsentsPassed(), (std::vector<std::string>{"true"}));
    EXPECT_EQ(ConsentLines(log), (std::vector<std::string>{"Allow."}));
    EXPECT_TRUE(Popup()->IsDone());
    EXPECT_EQ(gamepad->RegisteredView(), nullptr);
    // The boot waits on this step, so reaching the lobby shows that Accept let it go on.
    ASSERT_TRUE(BootToLobby());
}

TEST_F(ConsentPopupTest, EveryFlipIsStoredButOnlyAcceptTellsTheAdNetwork) {
    UseLanguage(Platform::SystemLanguage::German);
    GDPRPopupView& view = BootToPopup();
    // The trigger that takes the press sits on the same object as the switch's view.
    UIButtonTrigger& toggle = *Switch(view).GetSceneObject().GetComponent<UIButtonTrigger>();
    std::vector<int> stored;
    Press(toggle);
    stored.push_back(Platform::Prefs::GetInt("GDPR_Ads"));
    Press(toggle);
    stored.push_back(Platform::Prefs::GetInt("GDPR_Ads"));
    Press(toggle);
    stored.push_back(Platform::Prefs::GetInt("GDPR_Ads"));
    // The switch starts on, so the three flips store no, yes, no. An odd number leaves it off, so
    // Accept below has to pass on an answer that differs from the starting one.
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(ConsentsPassed().empty()) << "the journal stays silent until accept";
    EXPECT_FALSE(Popup()->IsDone());

    Platform::ScopedLogCapture log;
    Press(*view.GetButton(Kind::Accept).button.Get());
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 1);
    EXPECT_EQ(ConsentsPassed(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(ConsentLines(log), (std::vector<std::string>{"Denie."}));
    ASSERT_TRUE(BootToLobby());
}

TEST_F(ConsentPopupTest, TheHelpButtonShowsItsTooltipOnceWhileItIsVisible) {
    UseLanguage(Platform::SystemLanguage::English);
    GDPRPopupView& view = BootToPopup();
    UIButtonTrigger& help = *view.GetTooltip(Kind::PersonalizedAdToolTip).button.Get();
    // Counts the visible tooltips over the view's whole list, skipping empty entries, so a second
    // one opened by mistake would show up.
    auto visible = [&view] {
        int count = 0;
        for (const auto& tooltip : view.Tooltips())
            count += tooltip && tooltip->IsVisible() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(visible(), 0);
    Press(help);
    EXPECT_EQ(visible(), 1);
    const std::string text = view.Tooltips()[0]->Text();
    EXPECT_NE(text.find("Personalised ads follow your interests"), std::string::npos);
    EXPECT_TRUE(view.IsTooltipVisible(text));
    // The same text is already showing, so this press must not bring out the next tooltip in the
    // list.
    Press(help);
    EXPECT_EQ(visible(), 1);
    EXPECT_TRUE(view.Tooltips()[0]->IsVisible());
    EXPECT_FALSE(view.Tooltips()[1]->IsVisible());
    // Placed at the help button, in the popup's own space.
    const Platform::Vec3 at = view.GetButtonPosition(help);
    EXPECT_FLOAT_EQ(view.Tooltips()[0]->GetTransform().LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(view.Tooltips()[0]->GetTransform().LocalPosition().y, at.y);
    // It goes by itself after its time, and the next press shows it again.
    _harness->Step(6 * 60);
    EXPECT_EQ(visible(), 0);
    Press(help);
    EXPECT_EQ(visible(), 1);
}

} // namespace
} // namespace Vexmire
