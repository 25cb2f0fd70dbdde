#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelSimpleSystem.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/core/EngineFixture.h"
#include "tests/support/FreshStateTest.h"

// The engine ticked the way the game ticks it, inside the real frame loop: deferred destruction
// happens between frames while systems keep walking their nodes.

using namespace Kelmont;
using namespace EngineTest;

namespace {

// Stands in for the composition root: ticks the engine from the scene's callbacks.
struct Ticker : Platform::SceneComponent {
    void OnFixedStep() override { KelEngine::ExecuteFixed(); }
    void OnFrame() override { KelEngine::Execute(); }
    void OnAfterFrame() override { KelEngine::ExecuteLate(); }
};

// Reads every armoured node's components each frame and removes shields now and then.
class ArmorReader : public KelSimpleSystem<Health, Armor> {
public:
    void UpdateNode(Health* aHealth, Armor* aArmor) override {
        sum += aHealth->value + static_cast<float>(aArmor->level); // a dangling component would be caught here
        ++visits;
        if (dynamic_cast<Shield*>(aArmor) != nullptr && Platform::Time::FrameCount() % 3 == 0) {
            Platform::SceneObject& object = aArmor->GetSceneObject();
            object.GetComponent<KelEntity>()->Remove(*aArmor);
        }
    }
    float sum = 0.0f;
    int visits = 0;
};

class KelEngineFrameTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override { KelEngine::Shutdown(); }
    void TearDown() override { KelEngine::Shutdown(); }
};

} // namespace

TEST_F(KelEngineFrameTest, NodesNeverOutliveTheComponentsTheScenePullsAway) {
    Platform::TestHarness harness;
    Platform::SceneObject::Create("Engine").AddComponent<Ticker>();
    Platform::SceneObject& contents = Platform::SceneObject::Create("Contents");
    std::vector<KelEntity*> entities;
    for (int i = 0; i < 12; ++i) {
        Platform::SceneObject& object = Platform::SceneObject::Create("e" + std::to_string(i), &contents.GetTransform());
        KelEntity& entity = object.AddComponent<KelEntity>();
        entity.Add<Health>();
        if (i % 2 == 0) {
            entity.Add<Shield>();
        }
        if (i % 3 == 0) {
            entity.Add<Armor>().level = 5;
        }
        entities.push_back(&entity);
    }
    KelEngine::AddEntitiesFromHierarchy("Contents");
    auto& reader = KelEngine::Add<ArmorReader>(3);
    int delayedRuns = 0;
    KelDelayed::Call(0.1f, [&] {
        ++delayedRuns;
        Platform::Destroy(&entities[3]->GetSceneObject()); // a whole entity goes at the end of this frame
    });
    harness.Step(20);

    EXPECT_EQ(delayedRuns, 1);
    EXPECT_EQ(KelEngine::EntitiesCount(), 11);
    // Left with a node: the entities that still have armour of some kind.
    int armoured = 0;
    for (KelEntity* entity : KelEngine::Entities()) {
        armoured += entity->FindLive<Armor>() != nullptr ? 1 : 0;
    }
    auto nodes = KelEngine::GetNodes<KelNode<Health, Armor>>();
    EXPECT_EQ(nodes->Count(), armoured);
    nodes->Walk([](KelNode<Health, Armor>& aNode) { EXPECT_EQ(dynamic_cast<Shield*>(aNode.Component2), nullptr); });
    EXPECT_GT(reader.visits, 0);
}
