/*
 * Checks how a pool makes, hands out and takes back copies of a template. A test adds a pool
 * through KelPool::Add with an item built by the fixture, drives it with Get, Has and
 * ReturnToPool, and then compares pointers, Count and GrowCount. Count is the number of copies
 * waiting in the pool, while GrowCount follows the copies made and does not move when one is taken
 * or returned. Log messages are read through a capture, which has to exist before the call that
 * logs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/pools/PoolFixture.h"
#include "framework/pools/KelPoolContainer.h"
#include "framework/utils/KelHash.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

using Kelmont::KelPool;
using Kelmont::KelPoolable;
using Kelmont::KelPoolContainer;
using Platform::ScopedLogCapture;
using Platform::Vec3;

PLATFORM_REGISTER_TYPE(PoolTest::Spark)

namespace {

using PoolTest::PoolFixture;
using PoolTest::Spark;

// Put on no template here, so a search for it in a pool has to fail.
struct Missing : Platform::SceneComponent {};

class KelPoolContainerTest : public PoolFixture {
protected:
    // The copies in creation order: the holder's children.
    static std::vector<KelPoolable*> CopiesOf(const char* aName) {
        std::vector<KelPoolable*> copies;
        // The holder carries the name of the pooled template. Without one the result is empty, so
        // check the size before indexing.
        Platform::SceneObject* holder = Platform::SceneManager::FindActive(aName);
        if (holder == nullptr)
            return copies;
        for (const auto& child : holder->Children())
            copies.push_back(child->GetComponent<KelPoolable>());
        return copies;
    }
};

} // namespace

// The copies wait on a stack: made as 0, 1, 2, they come out as 2, 1, 0. With growth off the
// fourth take gives null.
TEST_F(KelPoolContainerTest, CopiesWithoutGrowthAreTakenInReverseCreationOrderThenNone) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 3));
    ASSERT_NE(pool, nullptr);
    const std::vector<KelPoolable*> copies = CopiesOf("Spark");
    ASSERT_EQ(copies.size(), 3u);
    for (KelPoolable* copy : copies) {
        EXPECT_FALSE(copy->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(copy->Pool(), pool);
        EXPECT_EQ(copy->GetName(), "Spark"); // no suffix
    }
    EXPECT_EQ(pool->Get(), copies[2]);
    EXPECT_EQ(pool->Get(), copies[1]);
    KelPoolable* last = pool->Get();
    EXPECT_EQ(last, copies[0]);
    EXPECT_TRUE(last->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(pool->Get(), nullptr);
    last->ReturnToPool();
    EXPECT_FALSE(last->GetSceneObject().IsActiveSelf());
    // A returned copy goes back on top and is handed out again. GrowCount stays at 3 because
    // nothing new was made.
    EXPECT_EQ(pool->Get(), last);
    EXPECT_EQ(pool->GrowCount(), 3);
}

TEST_F(KelPoolContainerTest, GrowthStopsAtTheCapAndDebugInfoReportsIt) {
    // Three copies exist from the start and growth may add two more, so five takes succeed and the
    // sixth finds the cap of 5 reached.
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 3, true, true, 5));
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(pool->Get(), nullptr) << i;
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->GrowCount(), 5);
    KelPool::Add(MakeItem("Idle", 0)); // made nothing: not listed
    ScopedLogCapture log;
    KelPool::DebugInfo();
    EXPECT_TRUE(log.Contains("Pool `Spark` grew by 5"));
    EXPECT_FALSE(log.Contains("Idle"));
}

TEST_F(KelPoolContainerTest, UnlimitedGrowthMakesACopyPerTakeThatStaysOffTheStack) {
    // With no initial copies and no cap, each of the two takes has to make its own object.
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 0, true));
    KelPoolable* first = pool->Get();
    KelPoolable* second = pool->Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Copies made for a take go straight to the taker, so none is waiting. A copy first counts as
    // waiting when it is returned.
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->GrowCount(), 2);
    first->ReturnToPool();
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(KelPoolContainerTest, HasOnAnEmptyPoolMakesAndPushesOneCopy) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 0));
    // Has needs a real copy to inspect, so it makes one even though this item has growth switched
    // off. The copy stays in the pool for the next Get.
    EXPECT_TRUE(pool->Has<Spark>());
    EXPECT_EQ(pool->GrowCount(), 1);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(pool->Has<Missing>()); // the copy on top lacks it; nothing more is made
    EXPECT_EQ(pool->GrowCount(), 1);
}

TEST_F(KelPoolContainerTest, ASecondReturnIsRefusedSoTwoTakersNeverShareAnObject) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 1));
    KelPoolable* taken = pool->Get();
    taken->ReturnToPool();
    ScopedLogCapture log;
    // If this return were accepted, the same pointer would be on the stack twice and two later Get
    // calls would hand it to two owners. Count therefore stays at 1 and the second take below
    // gives null.
    taken->ReturnToPool();
    EXPECT_TRUE(log.Contains("already in the pool `Spark`"));
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->Get(), taken);
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(KelPoolContainerTest, TakeCallbacksRunOnceBeforeTheObjectIsActive) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 1));
    // The only copy is taken and returned once to get a pointer to hang the callbacks on. These
    // takes happen before registration and are not counted.
    KelPoolable* object = pool->Get();
    object->ReturnToPool();
    int oneShot = 0;
    int events = 0;
    // Combined with && over the calls, so it turns false once a callback sees the object inactive
    // and cannot become true again.
    bool activeInCallbacks = true;
    object->OnExtracted([&] {
        ++oneShot;
        activeInCallbacks = activeInCallbacks && object->GetSceneObject().IsActiveSelf();
    });
    object->EventExtractedFromPool.Add([&] {
        ++events;
        activeInCallbacks = activeInCallbacks && object->GetSceneObject().IsActiveSelf();
    });
    int returned = 0;
    object->OnReturned([&] { ++returned; });
    // Two full rounds separate the two kinds of listener: OnExtracted and OnReturned are used up
    // in the first round, giving 1 each, while the event fires in both and gives 2.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(pool->Get(), object);
        object->ReturnToPool();
    }
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(activeInCallbacks);
}

TEST_F(KelPoolContainerTest, ThePositionIsSetAfterTheTakeCallbacks) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 1));
    KelPoolable* object = pool->Get();
    // Leaves a recognisable position on the copy before it goes back. The return does not reset
    // it, so a take callback still sees (1, 2, 0) although the caller asked for (5, 6, 0).
    object->GetTransform().SetPosition(Vec3(1, 2, 0));
    object->ReturnToPool();
    Vec3 seen;
    object->EventExtractedFromPool.Add([&] { seen = object->GetTransform().Position(); });
    Platform::SceneObject* taken = KelPool::Get("Spark", Vec3(5, 6, 0));
    ASSERT_EQ(taken, &object->GetSceneObject());
    EXPECT_EQ(seen, Vec3(1, 2, 0));
    EXPECT_EQ(taken->GetTransform().Position(), Vec3(5, 6, 0));
}

TEST_F(KelPoolContainerTest, ATemplateWithoutPoolableGivesNothing) {
    Kelmont::KelPoolPreset::Item item = MakeItem("Bare", 1, true);
    // MakeItem always builds a template with a KelPoolable, so the prefab is swapped for one
    // without it.
    item.prefab = MakeTemplate("Bare", false);
    ScopedLogCapture log;
    KelPoolContainer* pool = KelPool::Add(item);
    EXPECT_TRUE(log.Contains("Component `KelPoolable` not found for the prefab `Bare`."));
    EXPECT_TRUE(log.Contains("Can't add object into pool because it is null!"));
    EXPECT_EQ(pool->Get(), nullptr);
    // The initial copy accounts for one and the growth tried by Get for the other, so GrowCount
    // also rises when no usable object results.
    EXPECT_EQ(pool->GrowCount(), 2);
}

TEST_F(KelPoolContainerTest, ReturningAnUnpooledObjectWarnsAndDoesNothing) {
    Platform::SceneObject& loose = Platform::SceneObject::Create("Loose");
    // Added by hand rather than by a pool, so the component has no pool to go back to. The object
    // must stay active, unlike after a normal return.
    auto& poolable = loose.AddComponent<KelPoolable>();
    ScopedLogCapture log;
    poolable.ReturnToPool();
    EXPECT_TRUE(log.Contains("Object `Loose` is not polled and trying to returning to the pool."));
    EXPECT_TRUE(loose.IsActiveSelf());
}

TEST_F(KelPoolContainerTest, ACopyDestroyedOnTheStackIsPassedOver) {
    KelPoolContainer* pool = KelPool::Add(MakeItem("Spark", 2));
    const std::vector<KelPoolable*> copies = CopiesOf("Spark");
    // Index 1 is the copy on top of the stack, the one Get would hand out first. The end of the
    // frame is run by hand so that the destruction is carried out before the take.
    Platform::Destroy(&copies[1]->GetSceneObject());
    Platform::SceneManager::RunEndOfFrame();
    EXPECT_EQ(pool->Get(), copies[0]);
    // The destroyed copy is skipped, not replaced, because this pool may not grow.
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(KelPoolContainerTest, PoolsAreFoundByNameOrHashAndTheFirstOfANameWins) {
    KelPoolContainer* first = KelPool::Add(MakeItem("Spark", 1));
    // A repeated name is accepted and makes a separate pool. Lookups by name or hash still give
    // the first one, and the name list keeps both in the order of adding.
    KelPoolContainer* second = KelPool::Add(MakeItem("Spark", 1));
    KelPool::Add(MakeItem("Smoke", 1));
    EXPECT_NE(first, second);
    EXPECT_EQ(KelPool::GetContainer("Spark"), first);
    EXPECT_EQ(KelPool::GetContainer(Kelmont::KelHash::Get("Spark")), first);
    // Names are compared with their case.
    EXPECT_EQ(KelPool::GetContainer("spark"), nullptr);
    EXPECT_EQ(KelPool::GetPoolNames(), (std::vector<std::string>{"Spark", "Spark", "Smoke"}));
    EXPECT_EQ(KelPool::GetPoolNames<Spark>(nullptr).size(), 3u);
    Spark* spark = KelPool::Get<Spark>("Smoke");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetName(), "Smoke");
    EXPECT_EQ(KelPool::Get<Spark>("Smoke"), nullptr); // exhausted: silent
    ScopedLogCapture log;
    // No pool has this hash. The result is null and the log shows the number, as there is no name
    // to print.
    EXPECT_EQ(KelPool::Get(12345), nullptr);
    EXPECT_EQ(KelPool::Get<Spark>(12345), nullptr);
    EXPECT_TRUE(log.Contains("Can't find the `12345` in the pool!"));
}

TEST_F(KelPoolContainerTest, HoldersGoUnderTheParentAndCopiesUnderTheirHolder) {
    Platform::SceneObject& parent = Platform::SceneObject::Create("Pools");
    // The parent is set before Add so that the new holder is placed under it.
    KelPool::SetParent(&parent);
    KelPool::Add(MakeItem("Spark", 2));
    ASSERT_EQ(parent.Children().size(), 1u);
    const Platform::SceneObject& holder = *parent.Children()[0];
    EXPECT_EQ(holder.GetName(), "Spark");
    EXPECT_EQ(holder.Children().size(), 2u);
}
