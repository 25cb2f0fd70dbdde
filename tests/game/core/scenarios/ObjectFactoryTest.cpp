/*
 * Tests building a copy of a template and returning a component from it. A small prefab is written
 * to a temporary folder that serves as the asset root, then Create loads it by path without the
 * extension. The cases cover a component on a child, one on the root, a missing template and a
 * missing component; the last two return null and leave a log message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/pools/KelPoolable.h"
#include "game/core/scenarios/ObjectFactory.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "tests/framework/core/EngineFixture.h"
#include "tests/support/TestSupport.h"

using Vexmire::ObjectFactory;

namespace {

class ObjectFactoryTest : public EngineTest::EngineFixture {
protected:
    // The stream is a temporary and closes at the end of its statement, so the prefab is complete
    // on disk before the root is switched and a template is loaded.
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(root.Path() + "/UI/TestView");
        // The pooled marker sits on a child only; the root has a transform alone.
        std::ofstream(root.Path() + "/UI/TestView/TestView.prefab.json") << R"({"objects": [
            {"id": 1, "name": "TestView", "transform": {"position": [1, 2, 0]}},
            {"id": 2, "name": "Body", "parent": 1, "active": false, "components": [{"type": "KelPoolable"}]}
        ]})";
        Platform::Assets::SetRoot(root.Path());
    }
    // The asset root is global state, so it is put back before the fixture's temporary folder goes
    // away.
    void TearDown() override {
        Platform::Assets::SetRoot("data");
        EngineFixture::TearDown();
    }
    Testing::TempDir root;
};

} // namespace

TEST_F(ObjectFactoryTest, ReturnsTheComponentOfAChildWhenTheRootHasNone) {
    Platform::SceneObject& parent = MakeObject("UI Root");
    // The template root has local x 1, so under this parent it lands at 100 + 1 = 101. Keeping its
    // world position would give 1.
    parent.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    // Body is inactive in the prefab, so this also shows that the search includes inactive
    // children.
    Kelmont::KelPoolable* view = ObjectFactory::Create<Kelmont::KelPoolable>("UI/TestView/TestView", &parent.GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSceneObject().GetName(), "Body");
    Platform::Transform* copyRoot = view->GetSceneObject().GetTransform().Parent();
    ASSERT_NE(copyRoot, nullptr);
    EXPECT_EQ(copyRoot->Parent(), &parent.GetTransform());
    // Placed by its local position under the parent, not kept where it was in the world.
    EXPECT_FLOAT_EQ(copyRoot->Position().x, 101.0f);
}

TEST_F(ObjectFactoryTest, ReturnsTheRootsOwnComponent) {
    // Called without a parent. The name check shows that the root's component wins over one
    // further down.
    Platform::Transform* transform = ObjectFactory::Create<Platform::Transform>("UI/TestView/TestView");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetSceneObject().GetName(), "TestView");
}

TEST_F(ObjectFactoryTest, AMissingTemplateIsAssertedAndGivesNothing) {
    Platform::ScopedLogCapture log;
    EXPECT_EQ(ObjectFactory::Create<Kelmont::KelPoolable>("UI/Missing/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("UI/Missing/Missing"));
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 1) << "the assertion asks for a pause";
}

// The template loads here, but neither object has a KelEntity. The result is null as for a missing
// file, and the message names the wanted type instead of the path.
TEST_F(ObjectFactoryTest, ACopyWithoutTheComponentIsWarnedAbout) {
    Platform::ScopedLogCapture log;
    EXPECT_EQ(ObjectFactory::Create<Kelmont::KelEntity>("UI/TestView/TestView"), nullptr);
    EXPECT_TRUE(log.Contains("has no `Kelmont::KelEntity` component"));
}
