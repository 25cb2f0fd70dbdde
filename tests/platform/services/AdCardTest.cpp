/*
 * Checks the card that draws a showing ad over the frame and takes its input, by reading back real
 * pixels and feeding real pointer events. Queue stores events by frame number, the harness
 * injector hands them to the input system when that frame comes, and a frame hook moves the ad
 * network on with the engine clock. The tests then compare three things: the pixels, the ad still
 * showing, and the network's journal.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/core/Color32.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/services/AdCard.h"
#include "platform/services/AdNetwork.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Platform;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A headless engine drawing 320x180 frames, with an ad network of its own on the frame clock and
// its card; a test queues pointer events for a frame.
class AdCardTest : public ::Testing::FreshStateTest {
protected:
    // Order matters: the harness comes first, the render hooks need the device, and the card needs
    // the network and the input system.
    void SetUp() override {
        // The last argument leaves a value already set in the environment alone. It is set before
        // the context is opened so that the software driver can pick it up.
        setenv("LP_NUM_THREADS", "0", 0); // small frames: the rasteriser draws on this thread
        harness = std::make_unique<TestHarness>();
        device = GraphicsDevice::OpenHeadless(kWidth, kHeight);
        // A fatal failure in SetUp makes the test framework skip the test body, which could not
        // draw without a device.
        ASSERT_NE(device, nullptr) << "no headless OpenGL 3.3 context";
        hooks = std::make_unique<RenderHooks>(*device);
        AdBehaviour behaviour;
        // No delay lets an ad load within a few frames. Ten seconds of length is far more than the
        // tests step through, so an ad that goes away was closed by the press and did not run out.
        behaviour.defaults.loadDelay = 0.0;
        behaviour.defaults.length = 10.0;
        ads.SetBehaviour(behaviour);
        // The hook captures this fixture, so TearDown has to remove it before the network is
        // destroyed.
        clockHook = FrameLoop::AddHook(
            FramePhase::Events, [this] { ads.Update(Time::UnscaledSinceStart()); }, 1001);
        card = std::make_unique<AdCard>(ads, InputSystem::Instance());
        // Events for the same frame are delivered in the order they were queued, which lets a move
        // set the position for the button press after it.
        harness->SetInputInjector([this](int64_t aFrame) {
            for (const auto& [frame, event] : queued) {
                if (frame == aFrame)
                    InputSystem::Instance().HandleEvent(event);
            }
        });
    }
    // Takes things down from the user to the used: the card before its network and input, the
    // render hooks before their device. The input system is shared by the whole process, so it
    // goes back to a default configuration for the next test.
    void TearDown() override {
        card.reset();
        FrameLoop::RemoveHook(clockHook);
        harness.reset();
        hooks.reset();
        device.reset();
        InputSystem::Instance().Configure(InputConfig{});
    }

    void Queue(int64_t aFrame, InputEvent aEvent) { queued.emplace_back(aFrame, std::move(aEvent)); }
    // Loads an ad, shows it once loaded and runs until it plays.
    void ShowAd(AdFormat aFormat) {
        ads.Load(
            aFormat, "unit-card", [](std::shared_ptr<Ad> aAd) { aAd->Show(); }, nullptr);
        ASSERT_TRUE(harness->StepUntil([this] { return ads.ShowingAd() != nullptr; }, 10));
    }
    // The colour of a frame pixel, counted from the bottom-left corner as pointer positions are.
    Color32 PixelAt(float aX, float aY) const {
        // Image rows run from the top while aY counts from the bottom, hence the flip. For (2, 2)
        // the row is 180 - 1 - 2 = 177, and the pixel starts at byte (177 * 320 + 2) * 4 = 226568.
        const Image frame = device->ReadFrame();
        const size_t index = (static_cast<size_t>(kHeight - 1 - static_cast<int>(aY)) * kWidth + static_cast<size_t>(aX)) * 4;
        return {frame.Pixels[index], frame.Pixels[index + 1], frame.Pixels[index + 2], frame.Pixels[index + 3]};
    }
    // Each channel may be off by 2, which leaves room for rounding in the drawing; alpha is not
    // compared.
    static void ExpectColour(Color32 aActual, Color32 aExpected, const char* aWhere) {
        EXPECT_NEAR(aActual.r, aExpected.r, 2) << aWhere;
        EXPECT_NEAR(aActual.g, aExpected.g, 2) << aWhere;
        EXPECT_NEAR(aActual.b, aExpected.b, 2) << aWhere;
    }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<RenderHooks> hooks;
    // Declared before the network, which keeps a pointer to it: members are destroyed in reverse
    // order, so the journal goes last of the two.
    Journal journal;
    AdNetwork ads{&journal};
    int clockHook = 0;
    std::unique_ptr<AdCard> card;
    std::vector<std::pair<int64_t, InputEvent>> queued;
};

} // namespace

TEST_F(AdCardTest, AShowingAdCoversTheFrameAndAPressInTheCloseAreaDismissesIt) {
    const Rect close = AdCard::CloseArea(kWidth, kHeight);
    harness->Step(1);
    ExpectColour(PixelAt(2, 2), {0, 0, 0}, "no ad, no card");

    ShowAd(AdFormat::Interstitial);
    harness->Step(1);
    ExpectColour(PixelAt(2, 2), {16, 18, 26}, "backdrop");
    // The point is (51, 39), three pixels in from 15% of the width and 20% of the height.
    ExpectColour(PixelAt(kWidth * 0.15f + 3, kHeight * 0.2f + 3), {40, 92, 170}, "panel");
    ExpectColour(PixelAt(close.x + 2, close.y + 2), {236, 236, 236}, "close area");
    ExpectColour(PixelAt(close.Center().x, close.Center().y), {30, 30, 30}, "cross");

    // A press on the card outside the close area is no close but the ad's click, and the input
    // under the card hears nothing of it.
    const int64_t now = harness->Frames();
    // Mouse button events carry no position, so the move has to come first. The frame count read
    // above is the number of the next frame to run.
    Queue(now, InputEvent::MouseMove(kWidth / 2.0f, kHeight / 2.0f));
    Queue(now, InputEvent::MouseButton(0, true));
    Queue(now + 1, InputEvent::MouseButton(0, false));
    harness->Step(1);
    EXPECT_TRUE(InputSystem::Instance().IsCaptured());
    EXPECT_TRUE(InputSystem::Instance().Pointers().empty());
    harness->Step(2);
    EXPECT_NE(ads.ShowingAd(), nullptr);
    EXPECT_EQ(journal.Find("Ads", "Clicked").size(), 1u);

    // Three frames have been stepped since now was read, so now + 3 is the next one. The press
    // alone closes the ad; no release is queued.
    Queue(now + 3, InputEvent::MouseMove(close.Center().x, close.Center().y));
    Queue(now + 3, InputEvent::MouseButton(0, true));
    harness->Step(2);
    EXPECT_EQ(ads.ShowingAd(), nullptr);
    const auto dismissed = journal.Find("Ads", "Dismissed");
    ASSERT_EQ(dismissed.size(), 1u);
    EXPECT_EQ(dismissed[0]->Field("playedToEnd"), "false");
    // Being last in the journal shows that closing did not also count as a click.
    EXPECT_EQ(journal.Names("Ads").back(), "Dismissed");
    harness->Step(1);
    ExpectColour(PixelAt(2, 2), {0, 0, 0}, "the card has gone");
    EXPECT_FALSE(InputSystem::Instance().IsCaptured()) << "the input is the game's again";
}

TEST_F(AdCardTest, AFingerOnTheCloseAreaEndsARewardedAdWithoutItsReward) {
    ShowAd(AdFormat::Rewarded);
    harness->Step(1);
    ExpectColour(PixelAt(kWidth * 0.15f + 3, kHeight * 0.2f + 3), {176, 120, 28}, "rewarded panel");
    const Rect close = AdCard::CloseArea(kWidth, kHeight);
    const int64_t now = harness->Frames();
    // One pixel inside the top left corner of the area, so the touch tests its edge and not just
    // its middle.
    Queue(now, InputEvent::Touch(InputEvent::Kind::TouchDown, 7, close.x + 1, close.YMax() - 1));
    Queue(now + 1, InputEvent::Touch(InputEvent::Kind::TouchUp, 7, close.x + 1, close.YMax() - 1));
    harness->Step(3);
    EXPECT_EQ(ads.ShowingAd(), nullptr);
    // The ad was cut short of its ten seconds, so no reward may be recorded.
    EXPECT_TRUE(journal.Find("Ads", "Rewarded").empty());
    const auto dismissed = journal.Find("Ads", "Dismissed");
    ASSERT_EQ(dismissed.size(), 1u);
    EXPECT_EQ(dismissed[0]->Field("format"), "Rewarded");
    EXPECT_EQ(dismissed[0]->Field("playedToEnd"), "false");
}
