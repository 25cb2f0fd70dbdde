/*
 * Drives the dialogue controller at 64 frames a second and checks what its pooled bubbles do:
 * type, wait, fade, follow a target and get reused. The fixture calls the controller's engine
 * hooks by hand, and a frame must pass before the pool is there. The tests ask for bubbles through
 * ShowBubble and find the ones not handed out by looking for active slots in the view's pool.
 * Durations are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/hud/DialogueBubble.h"
#include "game/ui/hud/DialogueController.h"
#include "game/ui/hud/DialogueView.h"
#include "game/ui/hud/HudSpace.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/hud/HudWorld.h"

namespace Vexmire {
namespace {

// The bubbles' layer from the designer's template, over a main camera at the origin.
class DialogueBubblesTest : public UITest::HudWorld {
protected:
    void SetUp() override {
        HudWorld::SetUp();
        _controller.AddedToEngine();
        ASSERT_NE(_controller.View(), nullptr);
        _controller.Show();
        Step(); // the layer starts and makes its pool
        _target = &Platform::SceneObject::Create("Speaker").GetTransform();
    }
    void TearDown() override {
        _controller.RemovedFromEngine();
        HudWorld::TearDown();
    }
    DialogueController _controller;
    // Not owned: the scene holds the speaker, and the pointer must not be used once its object is
    // destroyed.
    Platform::Transform* _target = nullptr;
};

TEST_F(DialogueBubblesTest, AWhiteBubbleOverADarkOneFadesItAndTellsItsOwner) {
    DialogueBubble* dark = nullptr;
    _controller.ShowBubble(_target, "A tip", -1.0f, dark);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->kind, BubbleKind::Dark);
    EXPECT_EQ(dark->lblText->visibleCharacters, -1) << "a dark bubble's text shows at once";
    int completed = 0;
    // Adds 1 for the right bubble and 100 for another, so a total of exactly 1 proves both that
    // the event ran once and that it named its own bubble.
    dark->EventComplete.Add([&](DialogueBubble* aBubble) { completed += aBubble == dark ? 1 : 100; });
    Step(120);
    EXPECT_TRUE(dark->Active()) << "a dark bubble stays until it is hidden";
    _controller.ShowBubble(_target, "Now we talk", 2.0f);
    EXPECT_TRUE(dark->Active()) << "it fades first";
    Step(15); // 0.234 s
    EXPECT_EQ(completed, 0);
    Step(2); // past 0.25 s
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dark->Active());
    EXPECT_EQ(dark->Target(), nullptr);
    int whites = 0;
    for (const auto& bubble : _controller.View()->Pool())
        whites += bubble->Active() && bubble->kind == BubbleKind::White ? 1 : 0;
    EXPECT_EQ(whites, 1);
}

TEST_F(DialogueBubblesTest, AWhiteBubbleTypesItsTextStaysItsDelayThenFades) {
    _controller.ShowBubble(_target, "Ten chars!", 2.0f); // 10 characters at 30 a second: 0.33 s
    DialogueBubble* white = nullptr;
    for (const auto& bubble : _controller.View()->Pool())
        if (bubble->Active())
            white = bubble.Get();
    ASSERT_NE(white, nullptr);
    int completed = 0;
    white->EventComplete.Add([&](DialogueBubble*) { ++completed; });
    // 10 / 30 s is about 21.3 frames, and the check below allows two frames either way.
    const int typed = FramesUntil([&] { return white->IsWaiting(); });
    EXPECT_EQ(white->lblText->visibleCharacters, -1) << "the whole text shows";
    EXPECT_NEAR(typed * kFrame, 10.0 / 30.0, 2 * kFrame);
    // Of the 128 frames in 2 s, 124 pass here, so the bubble still waits and at most four more may
    // end the stay.
    Step(124); // 1.95 s of the stay, counted from the frame the typing finished in
    EXPECT_TRUE(white->IsWaiting());
    const int stayEnd = FramesUntil([&] { return !white->IsWaiting(); });
    EXPECT_LE(stayEnd, 4);
    EXPECT_TRUE(white->Active()) << "fading";
    const int faded = FramesUntil([&] { return completed > 0; });
    EXPECT_NEAR(faded * kFrame, 0.25, 2 * kFrame);
    EXPECT_FALSE(white->Active());
}

TEST_F(DialogueBubblesTest, AtActiveHeight720OnA1280By720ScreenTheViewportMapsToTheRootsCentredSpace) {
    const Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    struct Case {
        Platform::Vec3 viewport;
        Platform::Vec3 ui;
    };
    // The centre is taken off and the rest scaled to the screen: 0.25 gives (0.25 - 0.5) * 1280 =
    // -320, and 0.75 gives (0.75 - 0.5) * 720 = 180.
    const Case cases[] = {{{0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 0.0f}},
                          {{1.0f, 1.0f, 10.0f}, {640.0f, 360.0f, 0.0f}},
                          {{0.0f, 0.0f, 10.0f}, {-640.0f, -360.0f, 0.0f}},
                          {{0.25f, 0.75f, 10.0f}, {-320.0f, 180.0f, 0.0f}}};
    for (const Case& c : cases) {
        const Platform::Vec3 ui = HudSpace::UIPositionRounded(camera->ViewportToWorldPoint(c.viewport));
        EXPECT_FLOAT_EQ(ui.x, c.ui.x) << c.viewport.x;
        EXPECT_FLOAT_EQ(ui.y, c.ui.y) << c.viewport.y;
    }
}

TEST_F(DialogueBubblesTest, ABubbleFollowsItsTargetAndStaysPutOnceTheTargetIsGone) {
    _controller.ShowBubble(_target, "Follow me", -1.0f);
    DialogueBubble* bubble = nullptr;
    for (const auto& slot : _controller.View()->Pool())
        if (slot->Active())
            bubble = slot.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->WorldPosition().y, bubble->targetOffset.y) << "it jumps to its target at once";
    _target->SetPosition({2.0f, 0.0f, 0.0f});
    Step(64); // 1 s: each frame covers 0.5 / 64 of the way
    // 64 such steps leave (1 - 0.5 / 64)^64, about 0.61, of the 2 units, so the bubble has moved
    // about 0.79: well on its way but not there.
    const float followed = bubble->WorldPosition().x;
    EXPECT_GT(followed, 0.5f);
    EXPECT_LT(followed, 2.0f);
    Platform::Destroy(&_target->GetSceneObject());
    Step(); // gone at the end of the frame
    const float left = bubble->WorldPosition().x;
    // The target lives until its last frame ends, so the bubble may take one more step of about
    // 1.21 * 0.5 / 64 = 0.01, which the tolerance of 0.02 allows.
    EXPECT_NEAR(left, followed, 0.02f);
    Step(64);
    EXPECT_FLOAT_EQ(bubble->WorldPosition().x, left);
    EXPECT_TRUE(bubble->Active());
    _controller.Deinitialize();
    _controller.Cleanup();
    Step(20);
    EXPECT_FALSE(bubble->Active()) << "the engine's clean-up hides the bubbles";
}

TEST_F(DialogueBubblesTest, AKindWithoutATemplateShowsNothingHandsOutNoneAndKeepsTheBubbleUp) {
    _controller.ShowBubble(_target, "Still here", -1.0f);
    auto& items = _controller.View()->bubbles;
    std::erase_if(items, [](const DialogueView::BubbleItem& aItem) { return aItem.kind == BubbleKind::Dark; });
    // The pooled dark bubble is taken away too.
    for (const auto& slot : _controller.View()->Pool())
        if (slot->kind == BubbleKind::Dark)
            Platform::Destroy(&slot->GetSceneObject());
    Step();
    Platform::ScopedLogCapture log;
    // A non-null marker that is never dereferenced: the null found afterwards must have been
    // written by the call.
    DialogueBubble* dark = reinterpret_cast<DialogueBubble*>(1);
    _controller.ShowBubble(_target, "A tip", -1.0f, dark);
    EXPECT_EQ(dark, nullptr);
    EXPECT_TRUE(log.Contains("No bubble template of kind `Dark`"));
    // 30 frames, 0.47 s, outlast a fade of 0.25 s, so a bubble told to hide would be gone by now.
    Step(30);
    int shown = 0;
    // A destroyed bubble can leave an empty reference in its slot, so the slot is tested before it
    // is used.
    for (const auto& slot : _controller.View()->Pool())
        shown += slot && slot->Active() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the white bubble is not hidden by a bubble that could not be made";
}

TEST_F(DialogueBubblesTest, AQuickRunOfBubblesGrowsThePoolWhileOthersStillFade) {
    const size_t before = _controller.View()->Pool().size();
    // No frame passes between the calls, so the earlier bubbles are still fading and cannot be
    // taken again: two calls use up the ready ones and two make new ones.
    for (int i = 0; i < 4; ++i)
        _controller.ShowBubble(_target, "Line " + std::to_string(i), 2.0f);
    EXPECT_EQ(_controller.View()->Pool().size(), before + 2) << "two white bubbles were made in advance";
    // 20 frames, 0.31 s, outlast the fades, while the last line is still within its stay of 2 s.
    Step(20);
    int shown = 0;
    for (const auto& slot : _controller.View()->Pool())
        shown += slot->Active() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace Vexmire
