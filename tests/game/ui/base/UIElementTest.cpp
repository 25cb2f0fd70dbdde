#include <gtest/gtest.h>

#include "game/ui/base/UIElement.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

using Vexmire::UIElement;

namespace {

class UIElementTest : public ::testing::Test {
protected:
    Platform::TestHarness _harness;
};

TEST_F(UIElementTest, AViewAnchoredOutsideTheRootIsTwentyPixelsLargerAndCentred) {
    Platform::UIRoot& root = Platform::UIRoot::Create("UI Root", 5, 720);
    auto& view = Platform::SceneObject::Create("View", &root.GetTransform());
    view.AddComponent<Platform::Widget>();
    auto& element = view.AddComponent<UIElement>();
    element.SetAnchor(&root.GetSceneObject(), -10, 10, 10, -10);
    element.GetWidget()->UpdateAnchors();
    const Platform::Rect screen = root.LocalRect();
    const Platform::Rect rect = element.GetWidget()->LocalRect();
    EXPECT_FLOAT_EQ(rect.width, screen.width + 20);
    EXPECT_FLOAT_EQ(rect.height, screen.height + 20);
    EXPECT_NEAR(view.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(view.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(UIElementTest, ActiveSwitchesTheObjectAndAlphaGoesToTheWidget) {
    auto& view = Platform::SceneObject::Create("View");
    view.AddComponent<Platform::Widget>();
    auto& element = view.AddComponent<UIElement>();
    element.SetActive(false);
    EXPECT_FALSE(element.Active());
    EXPECT_FALSE(view.IsActiveSelf());
    element.SetActive(true);
    EXPECT_TRUE(view.IsActiveSelf());
    element.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(view.GetComponent<Platform::Widget>()->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(element.Alpha(), 0.25f);
}

TEST_F(UIElementTest, WithoutAWidgetAnchoringAndAlphaDoNothing) {
    auto& view = Platform::SceneObject::Create("Bare");
    auto& element = view.AddComponent<UIElement>();
    element.SetAnchor(&view, 1, 2, 3, 4).SetAlpha(0.5f);
    EXPECT_EQ(element.GetWidget(), nullptr);
    EXPECT_FLOAT_EQ(element.Alpha(), 1.0f);
}

} // namespace
