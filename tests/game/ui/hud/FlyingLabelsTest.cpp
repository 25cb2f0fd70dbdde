/*
 * Checks labels that float up from a point in the level: spawned with a number or a text, they
 * rise, use up their life, fade and leave the engine. A spawn near a label still on screen merges
 * into it and starts it again; otherwise a pooled label is taken or a new one is made from a
 * template. Two flags carry the state: IsFree turns true when the fade begins, while IsVisible
 * stays true during it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/ui/hud/FlyingLabel.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/hud/HudWorld.h"

namespace Vexmire {
namespace {

using Mode = FlyingLabelsController::ValueMode;

// The labels' layer from the designer's template (money labels "+N", eight made in advance),
// ticked by the engine.
class FlyingLabelsTest : public UITest::HudWorld {
protected:
    // The engine takes the controller as a system, and the view must be there as soon as Add
    // returns. The test keeps a shared pointer to the same controller.
    void SetUp() override {
        HudWorld::SetUp();
        _labels = std::make_shared<FlyingLabelsController>();
        Kelmont::KelEngine::Add(std::shared_ptr<Kelmont::ISystem>(_labels), 0);
        ASSERT_NE(_labels->View(), nullptr);
        _labels->Show();
    }
    // Lists the labels still living, in pool order. A fading label is visible but already free, so
    // it is left out.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& label : _labels->Labels())
            if (label->IsVisible && !label->IsFree)
                texts.push_back(label->Caption());
        return texts;
    }
    // Unlike Shown, this also finds a label that is fading. It gives null when no visible label
    // has the caption.
    FlyingLabel* Showing(const std::string& aText) const {
        for (const auto& label : _labels->Labels())
            if (label->IsVisible && label->Caption() == aText)
                return label.Get();
        return nullptr;
    }
    std::shared_ptr<FlyingLabelsController> _labels;
};

TEST_F(FlyingLabelsTest, PickUpsNearEachOtherMergeIntoOneLabelAtTheLaterPointAndFartherOnesShowApart) {
    struct Case {
        float apart;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{0.5f, {"+15"}}, {0.8f, {"+5", "+10"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        _labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
        // 20 frames let the first label rise and use up some life, so the zero offset and the full
        // life checked below prove a restart.
        Step(20);
        _labels->SpawnLabel(10, {c.apart, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
        EXPECT_EQ(Shown(), c.shown);
        FlyingLabel* last = Showing(c.shown.back());
        ASSERT_NE(last, nullptr);
        EXPECT_FLOAT_EQ(last->WorldPosition.x, c.apart);
        EXPECT_FLOAT_EQ(last->Offset, 0.0f) << "it starts again from the later point";
        EXPECT_FLOAT_EQ(last->LifeTime, last->initialLifeTime);
        Step(200); // every label has faded and left the engine
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(_labels->LabelsInEngine(), 0);
    }
}

TEST_F(FlyingLabelsTest, ReplaceShowsTheNewNumberAndTextsMergeFartherAway) {
    _labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    // Replace drops the 5, where Add would have shown +12.
    _labels->SpawnLabel(7, {0.3f, 0.0f, 0.0f}, LabelKind::Default, Mode::Replace);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+7"}));
    // Numbers 0.8 apart already show separately, so a merge at this distance shows that a text
    // reaches farther than a number.
    _labels->SpawnLabel("Found!", {1.5f, 0.0f, 0.0f}, LabelKind::Default);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Found!"})) << "a text takes a label within 1.75";
}

TEST_F(FlyingLabelsTest, AlabelRisesLivesItsTimeFadesAndLeavesTheEngine) {
    _labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    FlyingLabel* label = Showing("+5");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(_labels->LabelsInEngine(), 1);
    // Read before a frame passes, so the rise measured below covers exactly 32 frames.
    const float startY = label->GetTransform().LocalPosition().y;
    Step(32); // 0.5 s
    EXPECT_NEAR(label->GetTransform().LocalPosition().y - startY, 0.5f * label->flyingSpeed, 1.0f);
    const int fading = FramesUntil([&] { return label->IsFree; });
    // The 32 frames already stepped are part of the life, so they are added to the frames waited
    // here.
    EXPECT_NEAR((32 + fading) * kFrame, label->initialLifeTime, 2 * kFrame);
    EXPECT_TRUE(label->IsVisible) << "fading, still on screen";
    const int gone = FramesUntil([&] { return _labels->LabelsInEngine() == 0; }, 100);
    EXPECT_NEAR(gone * kFrame, FlyingLabel::kFadeDuration, 2 * kFrame);
    EXPECT_FALSE(label->GetSceneObject().IsActiveSelf());
}

TEST_F(FlyingLabelsTest, APickUpNearAFadingLabelMergesIntoItAndBringsItBack) {
    _labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    FlyingLabel* label = Showing("+5");
    ASSERT_NE(label, nullptr);
    FramesUntil([&] { return label->IsFree; });
    Step(10);
    ASSERT_TRUE(label->IsVisible);
    _labels->SpawnLabel(3, {0.6f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+8"}));
    EXPECT_FALSE(label->IsFree);
    EXPECT_EQ(_labels->LabelsInEngine(), 1) << "a merged label is already in the engine";
    Step(40);
    EXPECT_TRUE(label->IsVisible) << "its old fade no longer hides it";
}

TEST_F(FlyingLabelsTest, WithEveryLabelInUseANewOneJoinsThePoolForGood) {
    const size_t made = _labels->Labels().size();
    ASSERT_EQ(made, 8u);
    // Runs nine times: eight spawns use up the pool and the ninth must make a label. At 2 units
    // apart none is near enough to merge.
    for (size_t i = 0; i <= made; ++i)
        _labels->SpawnLabel(1, {static_cast<float>(i) * 2.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    EXPECT_EQ(_labels->Labels().size(), made + 1);
    EXPECT_EQ(Shown().size(), made + 1);
    Step(200);
    EXPECT_EQ(_labels->Labels().size(), made + 1);
}

TEST_F(FlyingLabelsTest, AtTimeScaleZeroLabelsFreezeWhileTheLayersFadeRuns) {
    _labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    FlyingLabel* label = Showing("+5");
    ASSERT_NE(label, nullptr);
    Step(4);
    const Platform::Vec3 at = label->GetTransform().LocalPosition();
    const float life = label->LifeTime;
    Platform::Time::SetTimeScale(0.0f);
    // The layer is hidden while scaled time stands still: over the next 120 frames the label must
    // keep its life and its height, yet the view must fade out.
    _labels->Hide();
    Step(120);
    EXPECT_FLOAT_EQ(label->LifeTime, life);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().y, at.y);
    EXPECT_TRUE(label->IsVisible);
    EXPECT_FALSE(_labels->View()->Active()) << "the layer's own fade ran on unscaled time";
    // The time scale is static, not part of the fixture, so it is set back before the test ends.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(FlyingLabelsTest, WithoutATemplateOfTheKindItWarnsAndShowsNothing) {
    // The eight labels made in advance need no template, so the spawns in the loop still work. The
    // ninth is the first that has to look for one.
    _labels->View()->labels.clear();
    for (int i = 0; i < 8; ++i)
        _labels->SpawnLabel(1, {static_cast<float>(i) * 2.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    Platform::ScopedLogCapture log;
    // The last label stands at 14, so one at 40 cannot merge and has to be made. Both the search
    // for a template and the spawn itself then report their failure.
    _labels->SpawnLabel(5, {40.0f, 0.0f, 0.0f}, LabelKind::Default, Mode::Add);
    EXPECT_TRUE(log.Contains("Can't find label `Default` kind."));
    EXPECT_TRUE(log.Contains("Can't spawn label `Default`"));
    EXPECT_EQ(Shown().size(), 8u);
}

} // namespace
} // namespace Vexmire
