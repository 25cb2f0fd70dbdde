#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "platform/core/LogSink.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/base/UIFixture.h"

using namespace Vexmire;
using Kind = FlyingLabelsController::LabelKind;
using Mode = FlyingLabelsController::ValueMode;

namespace {

class FlyingLabelsTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        auto container = std::make_shared<Kelmont::DIContainer>();
        container->RegisterSingleton<ResizeScreenHandler>(Platform::SceneObject::Create("Resize").AddComponent<ResizeScreenHandler>());
        Kelmont::DI::SetInjector(container);
        labels = std::make_shared<FlyingLabelsController>();
        Kelmont::KelEngine::Add(std::shared_ptr<Kelmont::ISystem>(labels), 0);
    }
    void TearDown() override {
        Kelmont::DI::SetInjector(nullptr);
        UITest::UIFixture::TearDown();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& label : labels->Labels())
            if (label.isVisible)
                texts.push_back(label.label->GetText());
        return texts;
    }
    std::shared_ptr<FlyingLabelsController> labels;
};

} // namespace

// Labels of one kind within 0.75 of each other add up; farther away, or of another kind, or in
// Set mode, they do not; a label's time is up after a second and its widget is free again.
TEST_F(FlyingLabelsTest, NearbyLabelsOfAKindAddUpAndFarOrOtherOnesShowApart) {
    labels->SpawnLabel(1, {0.0f, 0.0f, 0.0f}, Kind::Default, Mode::Add);
    labels->SpawnLabel(5, {0.7f, 0.0f, 0.0f}, Kind::Default, Mode::Add);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+6"}));
    labels->SpawnLabel(10, {2.0f, 0.0f, 0.0f}, Kind::Default, Mode::Add);
    labels->SpawnLabel(3, {2.0f, 0.0f, 0.0f}, Kind::Damage, Mode::Add);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+6", "+10", "-3"}));
    labels->SpawnLabel(4, {2.1f, 0.0f, 0.0f}, Kind::Default, Mode::Set);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+6", "+4", "-3"}));
    EXPECT_TRUE(labels->View()->GetSceneObject().IsActiveSelf()) << "the labels' layer shows with its first label";
    Step(70);
    EXPECT_TRUE(Texts().empty());
    labels->SpawnLabel(2, {5.0f, 0.0f, 0.0f}, Kind::Default, Mode::Add);
    EXPECT_EQ(labels->Labels().size(), 3u) << "a free label is taken again";
}

TEST_F(FlyingLabelsTest, WithoutItsViewALabelCannotBeMadeAndSaysSo) {
    Kelmont::KelEngine::Remove(*labels);
    Platform::ScopedLogCapture log;
    labels->SpawnLabel(5, {0.0f, 0.0f, 0.0f}, Kind::Default, Mode::Add);
    EXPECT_TRUE(log.Contains("Can't spawn label `5`"));
    EXPECT_TRUE(labels->Labels().empty());
}
