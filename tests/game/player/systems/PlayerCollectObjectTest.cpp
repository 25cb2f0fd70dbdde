/*
 * Checks which level objects the hero's collector accepts and what a successful collection leaves
 * behind. Each test first sets the level's challenges and the stats they count, then hands Collect
 * the scene object that carries the ObjectPart or the CollectableHead, and reads the outcome from
 * the return value, the object's own collected flag and the challenges service. The fixture builds
 * these objects anew for each test, so no count carries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/loot/CollectableHead.h"
#include "game/player/systems/PlayerCollectObject.h"
#include "game/progress/ChallengesService.h"
#include "tests/game/level/LevelObjectsFixture.h"

using namespace Vexmire;

namespace {

// The hero's collector beside the challenges service, a bag (an object tagged "Bag" with one part)
// and a zombie head.
class PlayerCollectObjectTest : public LevelTest::LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Kelmont::KelEngine::Add(service, Priority::Services);
        service->Create<ChallengesService>();
        challenges = service->Get<ChallengesService>();
        collector = &Platform::SceneObject::Create("Hero").AddComponent<PlayerCollectObject>();
        Platform::SceneObject& bagObject = Platform::SceneObject::Create("Bag");
        bagObject.SetTag("Bag");
        bag = &bagObject;
        // The bag is also an engine entity, so a test can see that collecting takes it out of the
        // engine as well as deactivating it.
        Kelmont::KelEngine::AddEntity(bagObject.AddComponent<Kelmont::KelEntity>());
        Platform::SceneObject& partObject = Platform::SceneObject::Create("Bag Part", &bagObject.GetTransform());
        part = &partObject.AddComponent<ObjectPart>();
        // Collect is given the part, while the tag and the entity sit on the bag; this link leads
        // from one to the other.
        part->parent = &bagObject;
        Platform::SceneObject& headObject = Platform::SceneObject::Create("Head");
        headObject.SetTag("Head");
        head = &headObject.AddComponent<CollectableHead>();
    }

    std::shared_ptr<Service> service = std::make_shared<Service>();
    ChallengesService* challenges = nullptr;
    PlayerCollectObject* collector = nullptr;
    Platform::SceneObject* bag = nullptr;
    ObjectPart* part = nullptr;
    CollectableHead* head = nullptr;
};

TEST_F(PlayerCollectObjectTest, ABagWithoutItsChallengeOrAfterItIsAchievedIsNotCollected) {
    challenges->SetLevelChallenges({ChallengeId::CollectZombieHeads}, {});
    EXPECT_FALSE(collector->Collect(part->GetSceneObject()));
    EXPECT_FALSE(part->IsCollected());
    EXPECT_TRUE(bag->IsActiveSelf());
    challenges->SetLevelChallenges({ChallengeId::CollectBags}, {ChallengeStatId::CollectBag});
    // CollectBags is in the level's list this time, so the refusal comes from its achieved state
    // alone.
    challenges->SetAchieved(ChallengeId::CollectBags);
    EXPECT_FALSE(collector->Collect(part->GetSceneObject()));
    EXPECT_TRUE(bag->IsActiveSelf());
}

TEST_F(PlayerCollectObjectTest, ABagOfAnOpenChallengeIsCollectedOnceAndLeaves) {
    challenges->SetLevelChallenges({ChallengeId::CollectBags}, {ChallengeStatId::CollectBag});
    EXPECT_TRUE(collector->Collect(part->GetSceneObject()));
    EXPECT_TRUE(part->IsCollected());
    EXPECT_FALSE(bag->IsActiveSelf());
    EXPECT_FALSE(bag->GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
    EXPECT_FLOAT_EQ(challenges->Value(ChallengeStatId::CollectBag), 1.0f);
    EXPECT_FALSE(collector->Collect(part->GetSceneObject())) << "already collected";
}

TEST_F(PlayerCollectObjectTest, AHeadCountsOnlyForTheChallengeOfItsKind) {
    challenges->SetLevelChallenges({ChallengeId::CollectRobotHeads}, {ChallengeStatId::CollectRobotHead});
    EXPECT_FALSE(collector->Collect(head->GetSceneObject())) << "a zombie head, a robot challenge";
    // Only the kind changes between the two calls: the refused call left the head uncollected, so
    // the same object can still be taken.
    head->kind = CollectableHead::HeadKind::Robot;
    EXPECT_TRUE(collector->Collect(head->GetSceneObject()));
    EXPECT_TRUE(head->IsCollected());
    EXPECT_FLOAT_EQ(challenges->Value(ChallengeStatId::CollectRobotHead), 1.0f);
}

} // namespace
