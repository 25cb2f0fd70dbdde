/*
 * Checks the cover's random picture with its tip, and the row or ring of dots of the preloader.
 * The views are put together by hand from bare components, so each test decides how many pictures,
 * tips or dots there are. Show(true) draws a picture and a tip and restarts the fade at alpha 0,
 * and stepping frames then moves the fade. The draws must leave the shared random sequence
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/hud/PictureView.h"
#include "game/ui/hud/PreloaderView.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire::Testing {
namespace {

// Needs no set-up of its own: a test asks MakePicture for a view with the list lengths it wants.
class PictureViewTest : public UITest::UIFixture {
protected:
    // A picture view with its sprites and tip, built as the cover's template builds it.
    PictureView& MakePicture(size_t aSprites, size_t aTips) {
        Platform::SceneObject& object = MakeObject("Picture");
        object.AddComponent<Platform::Panel>();
        auto& view = object.AddComponent<PictureView>();
        view.sprLight = &MakeObject("Light", &object).AddComponent<Platform::SpriteWidget>();
        view.sprShadow = &MakeObject("Shadow", &object).AddComponent<Platform::SpriteWidget>();
        view.sprPicture = &MakeObject("Image", &object).AddComponent<Platform::SpriteWidget>();
        view.lblTip = &MakeObject("Tip", &object).AddComponent<Platform::Label>();
        // The number at the end of each name lets a test tell from the sprite name which item was
        // drawn. The tests read a single digit, so they hold for up to ten items.
        for (size_t i = 0; i < aSprites; ++i) {
            PictureView::PictureItem item;
            item.spriteName = "picture_" + std::to_string(i);
            // The fractions are there to show that sizes are cut and not rounded: 300.7 becomes
            // 300.
            item.size = {300.7f, 200.2f};
            item.position = {5.0f, 60.0f};
            item.shadowPos = {12.0f, 50.0f};
            item.backgroundColor = Platform::Color(0.5f, 0.25f, 0.0f, 1.0f);
            item.textColor = Platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
            view.rndSprites.push_back(item);
        }
        for (size_t i = 0; i < aTips; ++i)
            view.rndTips.push_back("TIP-" + std::to_string(i));
        return view;
    }
};

TEST_F(PictureViewTest, AnAnimatedShowDrawsAPictureButTheLastAndAnyTip) {
    PictureView& view = MakePicture(3, 2);
    std::vector<int> pictures(3, 0);
    std::vector<int> tips(2, 0);
    // The picks are the cover's own draws: the shared sequence the level draws from never moves.
    const Platform::Random::State shared = Platform::Random::Shared().GetState();
    // If both allowed pictures are equally likely, the chance that 80 draws miss one of them is 2
    // in 2^80, so the checks for a count above zero do not fail by bad luck.
    for (int i = 0; i < 80; ++i) {
        view.Show(true);
        ASSERT_EQ(Platform::Random::Shared().GetState(), shared);
        const std::string& name = view.sprPicture->spriteName;
        // Turns the last character into an index: "picture_1" ends in '1', and '1' - '0' is 1.
        ++pictures[static_cast<size_t>(name.back() - '0')];
        const std::string& tip = view.lblTip->text; // no text tables here: the key shows
        ++tips[static_cast<size_t>(tip.back() - '0')];
    }
    EXPECT_GT(pictures[0], 0);
    EXPECT_GT(pictures[1], 0);
    EXPECT_EQ(pictures[2], 0) << "the last picture of the list is never drawn";
    EXPECT_GT(tips[0], 0);
    EXPECT_GT(tips[1], 0);
    // Size truncated, places and colours from the item.
    EXPECT_EQ(view.sprPicture->width, 300);
    EXPECT_EQ(view.sprPicture->height, 200);
    EXPECT_FLOAT_EQ(view.sprPicture->GetTransform().LocalPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(view.sprShadow->GetTransform().LocalPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(view.sprLight->color.r, 0.5f);
    EXPECT_FLOAT_EQ(view.lblTip->color.g, 1.0f);
    // No frame has run since the last Show, so the alpha is still the value that Show itself set.
    EXPECT_FLOAT_EQ(view.Alpha(), 0.0f) << "the fade starts from 0";
    Step(20);
    EXPECT_FLOAT_EQ(view.Alpha(), 1.0f);
    view.Hide(true);
    Step(40);
    EXPECT_FALSE(view.Active());
}

TEST_F(PictureViewTest, ShortListsAreWarnedAboutAndLeftOutInsteadOfIndexedAtMinusOne) {
    struct Case {
        size_t sprites;
        size_t tips;
        bool pictureShown;
        bool tipShown;
    };
    // The last picture is left out of the draw, so one picture leaves nothing to pick and two are
    // the minimum. Tips have no such exception. The four cases cover each list failing alone and
    // both failing together.
    for (const Case& c : {Case{0, 2, false, true}, Case{1, 2, false, true}, Case{2, 0, true, false}, Case{1, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.sprites) + " pictures, " + std::to_string(c.tips) + " tips");
        PictureView& view = MakePicture(c.sprites, c.tips);
        // The old text makes the check below meaningful: an empty label then proves that Show
        // cleared it, not that it was empty from the start.
        view.lblTip->SetText("old tip");
        Platform::ScopedLogCapture log;
        for (int i = 0; i < 20; ++i)
            view.Show(true);
        // A short list is reported on every call and not just once, hence 20 messages for 20
        // shows.
        EXPECT_EQ(log.Count("at least two items"), c.pictureShown ? 0 : 20);
        EXPECT_EQ(log.Count("tip list is empty"), c.tipShown ? 0 : 20);
        EXPECT_TRUE(view.Active()) << "the cover still shows";
        EXPECT_EQ(view.sprPicture->GetSceneObject().IsActiveSelf(), c.pictureShown);
        if (c.pictureShown) {
            // With two pictures and the last one left out, index 0 is the only possible draw, so
            // the name is certain despite the random pick.
            EXPECT_EQ(view.sprPicture->spriteName, "picture_0");
        }
        EXPECT_EQ(view.lblTip->text.empty(), !c.tipShown);
        // Each case builds a view of its own, so this one is removed before the next begins.
        Platform::Destroy(&view.GetSceneObject());
    }
}

TEST_F(PictureViewTest, ThePreloaderLaysItsDotsInARowOrARing) {
    for (PreloaderView::Mode mode : {PreloaderView::Mode::Horizontal, PreloaderView::Mode::Radial}) {
        Platform::SceneObject& object = MakeObject("Preloader");
        object.AddComponent<Platform::Panel>();
        auto& view = object.AddComponent<PreloaderView>();
        Platform::SceneObject& dot = MakeObject("Dot", &object);
        dot.AddComponent<Platform::SpriteWidget>();
        // The dot serves as a template and stays hidden. The dots under test are the ones in
        // Items().
        dot.SetActive(false);
        view.dotTemplate = &dot;
        view.mode = mode;
        view.count = 4;
        view.curve = Platform::Curve::Linear(-1.0f, 0.0f, 1.0f, 1.0f);
        // The template, mode, count and curve have to be set before this step, since the dots are
        // checked straight after it.
        Step(1);
        ASSERT_EQ(view.Items().size(), 4u);
        const auto position = [&](size_t i) { return view.Items()[i].sprite->GetTransform().LocalPosition(); };
        if (mode == PreloaderView::Mode::Horizontal) {
            // The row is centred on 0 and runs from right to left. Its ends are 96 apart over
            // three gaps, so even spacing is 32: 48, 16, -16, -48.
            EXPECT_FLOAT_EQ(position(0).x, 48.0f);
            EXPECT_FLOAT_EQ(position(3).x, -48.0f);
            EXPECT_FLOAT_EQ(position(1).y, 0.0f);
        } else {
            // Four dots on a circle of radius 100 are 90 degrees apart: (100, 0), (0, 100), (-100,
            // 0) and so on. The tolerance allows for float error in the angles.
            EXPECT_NEAR(position(0).x, 100.0f, 1e-3f);
            EXPECT_NEAR(position(1).y, 100.0f, 1e-3f);
            EXPECT_NEAR(position(2).x, -100.0f, 1e-3f);
        }
        // Show puts the phases at 1, 0.75, 0.5, 0.25 and the colour at inColor.
        view.Show(true);
        // The phase falls by 1 / count per dot, so dot 3 of 4 starts at 1 - 3 / 4 = 0.25. These
        // values are read before a frame runs, as the wave changes them at once.
        EXPECT_FLOAT_EQ(view.Items()[0].time, 1.0f);
        EXPECT_FLOAT_EQ(view.Items()[3].time, 0.25f);
        EXPECT_FLOAT_EQ(view.GetTransform().LocalPosition().y, -103.0f);
        Step(1);
        EXPECT_LT(view.Items()[0].time, 1.0f) << "the wave runs on game time";
        Platform::Destroy(&object);
    }
}

} // namespace
} // namespace Vexmire::Testing
