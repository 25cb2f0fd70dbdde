/*
 * Tests the transition cover in the booted game, together with the curtain, tap prompt, preloader
 * and picture that it directs. Show first closes the curtain, then puts the view in its place and
 * a moment later reports completion; Hide swaps the view back for closed bars and opens them.
 * Requests to the cover can be chained, and frames of 1/60 s are then stepped to see what moved.
 * Key presses go through an injector that the harness calls with the frame number. Some tests stop
 * game time to tell scaled animations from unscaled ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/sound/InstantSound.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/PictureView.h"
#include "game/ui/hud/PreloaderView.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/hud/WideScreenController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {
namespace {

// The booted game in the lobby with its transition cover; frames of 1/60 s.
class TransitionCoverTest : public BootFixture {
protected:
    // Boots as far as the lobby and waits 90 frames (1.5 s), so that the curtain the lobby opens
    // is at rest. Without the wait, the curtain sizes and callbacks checked below could belong to
    // that earlier opening.
    void SetUp() override {
        BootFixture::SetUp();
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
        // The lobby chain opens the curtain after the lobby state: let it finish.
        _harness->Step(90);
        _cover = Kelmont::KelEngine::Get<Menu>()->Get<TransitionController>();
        ASSERT_NE(_cover, nullptr);
        ASSERT_NE(_cover->View(), nullptr);
        // Sends key down on the recorded frame and key up on the one after. Entries stay in the
        // list, but frame numbers move on, so an old press is not repeated.
        _harness->SetInputInjector([this](int64_t aFrame) {
            for (const auto& [frame, key] : _keys) {
                if (frame == aFrame)
                    Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::Key(key, true));
                if (frame + 1 == aFrame)
                    Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::Key(key, false));
            }
        });
    }
    // Restores the global time scale even when a test stopped at a failed assertion while time
    // stood still.
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        BootFixture::TearDown();
    }
    // Presses aKey in the next frame and steps through its press and release.
    void PressKey(Platform::KeyCode aKey) {
        // Frames() is the number of the next frame to run, so the press falls in the first of the
        // two steps and the release in the second.
        _keys.push_back({_harness->Frames(), aKey});
        _harness->Step(2);
    }
    // Steps aSeconds of frames.
    void StepSeconds(float aSeconds) { _harness->Step(static_cast<int>(aSeconds * 60.0f + 0.5f)); }

    TransitionController* _cover = nullptr;
    std::vector<std::pair<int64_t, Platform::KeyCode>> _keys;
};

TEST_F(TransitionCoverTest, ShowClosesTheCurtainThenCoversAndReportsAQuarterSecondLater) {
    WideScreenController* curtain = Kelmont::KelEngine::Get<Menu>()->Get<WideScreenController>();
    ASSERT_NE(curtain, nullptr);
    // Both handlers append to one string, so a single comparison checks their order and how often
    // each ran.
    std::string trace;
    _cover->EventShowComplete.Add([&] { trace += " event"; });
    _cover->OnShowComplete([&] { trace += " callback"; }).Show();
    EXPECT_TRUE(curtain->IsFilterEnabled());
    // A size of 1 is fully open and 0 is fully closed.
    EXPECT_FLOAT_EQ(curtain->Size(), 1.0f) << "the curtain starts open";
    EXPECT_FALSE(_cover->IsCovered());
    // The closing is caught halfway at 0.25 s. By 0.55 s it must be done, and by 0.85 s the
    // completion must have been reported.
    StepSeconds(0.25f);
    EXPECT_GT(curtain->Size(), 0.0f);
    EXPECT_LT(curtain->Size(), 1.0f);
    EXPECT_FALSE(_cover->IsCovered());
    StepSeconds(0.3f);
    // Closed: the view takes the bars' place, the filter is off.
    EXPECT_TRUE(_cover->IsCovered());
    EXPECT_FLOAT_EQ(_cover->View()->Alpha(), 1.0f);
    EXPECT_FALSE(curtain->IsFilterEnabled());
    // Being covered and having reported it are separate moments: the cover is already up here, but
    // neither handler has run.
    EXPECT_EQ(trace, "");
    StepSeconds(0.3f);
    EXPECT_EQ(trace, " callback event");
    StepSeconds(1.0f);
    EXPECT_EQ(trace, " callback event") << "the callback is one-shot; the event fires once per show";

    std::string hidden;
    _cover->OnHideComplete([&] { hidden += " callback"; }).Hide();
    EXPECT_FALSE(_cover->IsCovered()) << "the view goes at once, the closed bars hold the screen";
    EXPECT_TRUE(curtain->IsFilterEnabled());
    EXPECT_FLOAT_EQ(curtain->Size(), 0.0f);
    // The hide callback belongs to the end of the opening, so this waits for the bars to travel
    // all the way back to size 1.
    StepSeconds(1.1f);
    EXPECT_EQ(hidden, " callback");
    EXPECT_FALSE(curtain->IsFilterEnabled());
    EXPECT_FLOAT_EQ(curtain->Size(), 1.0f);
}

TEST_F(TransitionCoverTest, AHideBeforeTheCurtainClosedDropsTheShowCallback) {
    int shown = 0;
    int showEvents = 0;
    int hidden = 0;
    _cover->EventShowComplete.Add([&] { ++showEvents; });
    _cover->OnShowComplete([&] { ++shown; }).Show();
    // At 0.2 s the curtain is still on its way, since the test above finds it partly open at 0.25
    // s.
    StepSeconds(0.2f);
    _cover->OnHideComplete([&] { ++hidden; }).Hide();
    // Two seconds are enough for a whole show and a whole hide, so a show callback that was merely
    // delayed would be caught too.
    StepSeconds(2.0f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(showEvents, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(_cover->IsCovered());
}

// IsTapped keeps its value once set: a new Show clears it, and the test clears it by hand before
// the last check. The steps go through the prompt being down, up, down again, and up with a click
// instead of a key.
TEST_F(TransitionCoverTest, IsTappedTurnsTrueOnlyWhileThePromptIsUp) {
    _cover->Show();
    StepSeconds(1.0f);
    PressKey(Platform::KeyCode::Return);
    EXPECT_FALSE(_cover->IsTapped) << "no prompt yet";

    _cover->ShowTapToStart(true);
    // A frame with the prompt up but no input must leave the flag alone. It also shows that the
    // earlier Return press is not counted late.
    _harness->Step(1);
    EXPECT_FALSE(_cover->IsTapped);
    PressKey(Platform::KeyCode::Return);
    EXPECT_TRUE(_cover->IsTapped) << "any key of player 0 counts while the prompt is up";

    _cover->Show();
    EXPECT_FALSE(_cover->IsTapped) << "a show starts untapped";
    _cover->ShowTapToStart(false);
    StepSeconds(1.0f);
    PressKey(Platform::KeyCode::Space);
    EXPECT_FALSE(_cover->IsTapped) << "the prompt is down";

    // A click on the prompt's trigger counts while the prompt listens to it.
    _cover->ShowTapToStart(true);
    UIButtonTrigger* trigger = _cover->View()->tapTrigger.Get();
    ASSERT_NE(trigger, nullptr);
    // Raises the trigger's event directly, so no pointer position or hit test is involved.
    trigger->EventClick.Invoke(trigger);
    EXPECT_TRUE(_cover->IsTapped);
    // After Hide the controller no longer listens to the view.
    _cover->Hide();
    // The flag was set by the click above, so it is cleared here to let the second click alone
    // decide the result.
    _cover->IsTapped = false;
    trigger->EventClick.Invoke(trigger);
    EXPECT_FALSE(_cover->IsTapped);
    _cover->ShowTapToStart(false);
}

// Sounds now playing from the pool of aName.
int PlayingSounds(const std::string& aName) {
    Platform::SceneObject* holder = Platform::SceneManager::FindActive(aName);
    if (holder == nullptr)
        return 0;
    int playing = 0;
    for (const auto& child : holder->Children()) {
        if (auto* sound = child->GetComponent<InstantSound>(); sound != nullptr && sound->IsPlaying())
            ++playing;
    }
    return playing;
}

TEST_F(TransitionCoverTest, ThePromptTwicePlaysTheSoundTwiceAndRisesOnce) {
    _cover->ShowImmediately();
    TransitionView* view = _cover->View();
    Platform::Panel* prompt = view->tapContainer.Get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(view->IsTapToStartShown());
    // Other clicks may still be sounding after the boot, so the test measures the increase and not
    // the total.
    const int before = PlayingSounds("UIClick");
    const Platform::Random::State shared = Platform::Random::Shared().GetState();
    _cover->ShowTapToStart(true);
    EXPECT_EQ(PlayingSounds("UIClick"), before + 1);
    EXPECT_EQ(Platform::Random::Shared().GetState(), shared) << "the sound's picks are the cover's own draws";
    // The prompt starts 30 units below its resting height of -96 and rises from there.
    EXPECT_FLOAT_EQ(prompt->GetTransform().LocalPosition().y, -126.0f);
    ASSERT_NE(view->lblTapToStart.Get(), nullptr);
    EXPECT_EQ(view->lblTapToStart->text, "Tap to start");
    // Six frames stop the rise partway, so that a restart on the second call would show as a jump
    // back to -126.
    _harness->Step(6);
    const float risen = prompt->GetTransform().LocalPosition().y;
    EXPECT_GT(risen, -126.0f);
    // Counted again because the first sound may have ended during those six frames.
    const int playing = PlayingSounds("UIClick");
    _cover->ShowTapToStart(true);
    EXPECT_EQ(PlayingSounds("UIClick"), playing + 1) << "the sound plays on every call";
    EXPECT_FLOAT_EQ(prompt->GetTransform().LocalPosition().y, risen) << "the prompt does not start over";
    _harness->Step(20);
    EXPECT_FLOAT_EQ(prompt->GetTransform().LocalPosition().y, -96.0f);
    EXPECT_FLOAT_EQ(prompt->alpha, 1.0f);

    _cover->ShowTapToStart(false);
    _harness->Step(20);
    EXPECT_FALSE(view->IsTapToStartShown());
    EXPECT_FLOAT_EQ(prompt->GetTransform().LocalPosition().y, -126.0f);
    _cover->HideImmediately();
}

TEST_F(TransitionCoverTest, AtTimeScaleZeroTheDotsAndTheSlideFreezeWhileTheFadeEnds) {
    _cover->ShowImmediately().ShowPreloader(true);
    PreloaderView* preloader = _cover->View()->preloader.Get();
    ASSERT_NE(preloader, nullptr);
    // Half a second lets the preloader finish appearing, so that what is measured next starts from
    // rest.
    _harness->Step(30);
    ASSERT_FALSE(preloader->Items().empty());
    EXPECT_FLOAT_EQ(preloader->GetTransform().LocalPosition().y, -103.0f);
    EXPECT_FLOAT_EQ(preloader->Alpha(), 1.0f);

    Platform::Time::SetTimeScale(0.0f);
    std::vector<float> phases;
    // The phases are copied after time has stopped, so they must still match after 30 more frames.
    for (const auto& item : preloader->Items())
        phases.push_back(item.time);
    _cover->ShowPreloader(false);
    _harness->Step(30);
    for (size_t i = 0; i < phases.size(); ++i)
        EXPECT_FLOAT_EQ(preloader->Items()[i].time, phases[i]) << "dot " << i;
    EXPECT_FLOAT_EQ(preloader->GetTransform().LocalPosition().y, -103.0f) << "the slide runs on game time";
    EXPECT_FALSE(preloader->Active()) << "the fade runs on unscaled time and ends";

    // With time running again the dots' wave moves.
    Platform::Time::SetTimeScale(1.0f);
    _cover->ShowPreloader(true);
    _harness->Step(10);
    // Show puts the first dot's phase at 1, so another value after ten frames means the wave is
    // running again.
    EXPECT_NE(preloader->Items()[0].time, 1.0f);
    _cover->ShowPreloaderImmediately(false);
    EXPECT_FALSE(preloader->Active());
    _cover->HideImmediately();
}

TEST_F(TransitionCoverTest, APictureShowWithoutAnimationKeepsThePictureAndTip) {
    _cover->ShowImmediately().ShowTip(true).ShowPicture(true);
    PictureView* picture = _cover->View()->picture.Get();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprPicture.Get(), nullptr);
    ASSERT_NE(picture->lblTip.Get(), nullptr);
    // The names are copied while the picture is up, to compare with what the view holds after it
    // has been hidden and shown again.
    _harness->Step(20);
    const std::string sprite = picture->sprPicture->spriteName;
    const std::string tip = picture->lblTip->text;
    EXPECT_NE(sprite.find("transition_picture_"), std::string::npos);
    EXPECT_FALSE(tip.empty());
    EXPECT_NE(sprite, picture->rndSprites.back().spriteName) << "the last picture is never drawn";
    _cover->ShowPicture(false);
    _harness->Step(40);
    EXPECT_FALSE(picture->Active());
    // Called on the view itself and without animation. The picture is at full alpha in the same
    // call, and no new draw is made, so the sprite and tip from before the hide remain.
    picture->Show(false);
    EXPECT_TRUE(picture->Active());
    EXPECT_FLOAT_EQ(picture->Alpha(), 1.0f);
    EXPECT_EQ(picture->sprPicture->spriteName, sprite);
    EXPECT_EQ(picture->lblTip->text, tip);
    _cover->HideImmediately();
}

TEST_F(TransitionCoverTest, AViewWithoutPreloaderIsAssertedAndTheCallDoesNothing) {
    TransitionView* view = _cover->View();
    // Drops the view's reference, so the cover finds no preloader to act on.
    view->preloader.Reset();
    Platform::ScopedLogCapture log;
    // The second call is chained to the first, so the cover returns itself even when it does
    // nothing. Each call logs its own message, which makes two.
    _cover->ShowPreloader(true).ShowPreloaderImmediately(false);
    EXPECT_EQ(log.Count("No preloader in the Transition screen."), 2);
    // Runs a few frames to check that the per-frame work also copes with the missing preloader.
    _harness->Step(5);
}

} // namespace
} // namespace Vexmire::Testing
