#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/level/ActionList.h"
#include "game/level/PhysicRope.h"
#include "game/player/combat/EliminateSystem.h"
#include "game/player/combat/Health.h"
#include "tests/game/player/combat/CombatFixture.h"

namespace {

using namespace Vexmire;

class EliminateSystemTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<EliminateSystem>(), EliminateSystem::kPriority);
    }

    // A rope of three links, each an entity with a health of 5.
    PhysicRope& Rope() {
        Platform::SceneObject& object = Platform::SceneObject::Create("Rope");
        auto& rope = object.AddComponent<PhysicRope>();
        PhysicRopeSegment* previous = nullptr;
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& link = MakeThing("Link" + std::to_string(i), 5.0f, &object.GetTransform());
            auto& segment = link.AddComponent<PhysicRopeSegment>();
            segment.rope = &rope;
            segment.isFirst = i == 0;
            if (previous != nullptr) {
                segment.prev = previous;
                previous->next = &segment;
            }
            previous = &segment;
            Wake(link);
        }
        _harness->Step();
        return rope;
    }
};

TEST_F(EliminateSystemTest, ALinkWhoseHealthRunsOutBreaksItsRopeThereAndLeaves) {
    PhysicRope& rope = Rope();
    const auto& links = rope.GetSceneObject().Children();
    auto* middle = links[1]->GetComponent<PhysicRopeSegment>();
    links[1]->GetComponent<Health>()->SetValue(2.0f);
    _harness->Step();
    EXPECT_FALSE(rope.IsBroken());
    EXPECT_TRUE(links[1]->IsActiveSelf());

    links[1]->GetComponent<Health>()->SetValue(0.0f);
    _harness->Step();
    EXPECT_TRUE(rope.IsBroken());
    EXPECT_FALSE(links[1]->IsActiveSelf());
    EXPECT_EQ(middle->prev.Get(), nullptr);
    EXPECT_EQ(links[0]->GetComponent<PhysicRopeSegment>()->next.Get(), nullptr);
    EXPECT_EQ(links[2]->GetComponent<PhysicRopeSegment>()->prev.Get(), nullptr);
    EXPECT_TRUE(links[0]->IsActiveSelf());
    EXPECT_TRUE(links[2]->IsActiveSelf());
}

TEST_F(EliminateSystemTest, ADeadBodyThatIsNoRopeLinkIsLeftAlone) {
    Platform::SceneObject& crate = MakeThing("Crate", 5.0f);
    Wake(crate).SetValue(0.0f);
    _harness->Step();
    EXPECT_TRUE(crate.IsActiveSelf());
}

} // namespace
