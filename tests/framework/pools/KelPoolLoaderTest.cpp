/*
 * Checks that presets are turned into pools a few items per frame, both by the engine system and
 * by the scene component. The fixture's presets give each item its own pool, so the number of pool
 * names shows how far loading has come. The system is driven by KelEngine::Execute and the
 * component by harness frames. Callbacks are registered before loading starts, because a loader
 * with nothing to do can complete inside StartLoading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/pools/PoolFixture.h"
#include "framework/pools/KelPoolLoader.h"
#include "framework/pools/KelPoolLoaderSystem.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelEngine;
using Kelmont::KelPool;
using Kelmont::KelPoolLoader;
using Kelmont::KelPoolLoaderSystem;
using Platform::ScopedLogCapture;

namespace {

using PoolTest::PoolFixture;

class KelPoolLoaderTest : public PoolFixture {
protected:
    void SetUp() override {
        // The base goes first because it builds the fresh world. Only then is the asset root
        // pointed at the test data.
        PoolFixture::SetUp();
        Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
    }
    void TearDown() override {
        // The asset root outlives the test, so it is put back before the base clears the rest.
        Platform::Assets::SetRoot("data");
        PoolFixture::TearDown();
    }
};

} // namespace

TEST_F(KelPoolLoaderTest, LoadsAFewItemsPerFramePassingOverEmptyPresetsAndCompletesOnTheLastStep) {
    auto loader = std::make_shared<KelPoolLoaderSystem>();
    // There are 7 + 0 + 5 = 12 items. At five per step the frames take A0 to A4, then A5, A6 and
    // B0 to B2, then B3 and B4, which gives the progress 5/12, 10/12 and 1. The empty preset costs
    // no frame and adds nothing to the total.
    loader->pools = {MakePreset("A", 7), MakePreset("Empty", 0), MakePreset("B", 5)};
    loader->countPerStep = 5;
    std::vector<float> progress;
    int completedOnStep = 0;
    // Captured by reference and advanced by the loop below, so the completion callback records the
    // frame in which it ran.
    int step = 0;
    int started = 0;
    loader->EventProcess.Add([&](KelPoolLoaderSystem*, float aProgress) { progress.push_back(aProgress); });
    loader->OnStart([&](KelPoolLoaderSystem*) { ++started; });
    loader->OnComplete([&](KelPoolLoaderSystem*) { completedOnStep = step; });
    loader->StartLoading();
    EXPECT_EQ(started, 1);
    KelPoolLoaderSystem* inEngine = nullptr;
    EXPECT_TRUE(KelEngine::TryGet(inEngine));
    EXPECT_EQ(inEngine, loader.get());
    std::vector<size_t> pools;
    // One frame more than needed: the fourth has to leave the pool count at 12.
    for (step = 1; step <= 4; ++step) {
        KelEngine::Execute();
        pools.push_back(KelPool::GetPoolNames().size());
    }
    EXPECT_EQ(progress, (std::vector<float>{5.0f / 12.0f, 10.0f / 12.0f, 1.0f}));
    EXPECT_EQ(completedOnStep, 3);
    EXPECT_EQ(pools, (std::vector<size_t>{5, 10, 12, 12})); // removed from the engine after completing
    EXPECT_EQ(KelPool::GetPoolNames()[5], "A5");
    // A fills indices 0 to 6, so B starts at 7 with nothing from the empty preset in between.
    EXPECT_EQ(KelPool::GetPoolNames()[7], "B0");
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_FALSE(KelEngine::TryGet(inEngine));
    EXPECT_NE(Platform::SceneManager::FindActive("Pools"), nullptr);
}

TEST_F(KelPoolLoaderTest, APresetThatFailsToLoadAssertsAndIsPassedOver) {
    auto loader = std::make_shared<KelPoolLoaderSystem>();
    bool completed = false;
    {
        ScopedLogCapture log;
        // The assets are loaded here, not in StartLoading, so the message is already in the log
        // before loading starts.
        loader->AddPresets({"Data/Pools/missing_pool", "Data/Pools/sample_pool"});
        EXPECT_TRUE(log.Contains("Can't load `Data/Pools/missing_pool` pool asset!"));
    }
    loader->OnComplete([&](KelPoolLoaderSystem*) { completed = true; });
    loader->StartLoading();
    EXPECT_EQ(loader->Count(), 1);
    KelEngine::Execute();
    EXPECT_TRUE(completed);
    Kelmont::KelPoolContainer* pool = KelPool::GetContainer("SampleSpark");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    // The three waiting copies and two grown ones make five takes. The sixth gives null, so the
    // sample's pool is capped.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(KelPool::Get(pool->hash), nullptr);
    EXPECT_EQ(KelPool::Get(pool->hash), nullptr);
}

TEST_F(KelPoolLoaderTest, ALoaderWithNothingToLoadCompletesAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> presets;
        const char* assertion;
    };
    const std::vector<Case> cases = {
        {"no presets", {}, "Nothig for loading!"},
        {"only a missing preset", {"Data/Pools/missing_pool"}, "Can't load `Data/Pools/missing_pool` pool asset!"},
    };
    for (const Case& test : cases) {
        auto loader = std::make_shared<KelPoolLoaderSystem>();
        int completed = 0;
        // The capture opens before AddPresets because the second case logs its message there,
        // while the first logs when loading starts.
        ScopedLogCapture log;
        loader->AddPresets(test.presets).OnComplete([&](KelPoolLoaderSystem*) { ++completed; }).StartLoading();
        EXPECT_EQ(completed, 1) << test.name;
        EXPECT_FALSE(loader->IsStarted()) << test.name;
        EXPECT_TRUE(log.Contains(test.assertion)) << test.name;
        // An engine step afterwards must not report completion a second time.
        KelEngine::Execute();
        EXPECT_EQ(completed, 1) << test.name;
    }
}

TEST_F(KelPoolLoaderTest, StartingTwiceWarns) {
    auto loader = std::make_shared<KelPoolLoaderSystem>();
    loader->pools = {MakePreset("A", 7)};
    loader->StartLoading();
    ScopedLogCapture log;
    // The second call is refused with a warning and leaves the running load as it was.
    loader->StartLoading();
    EXPECT_TRUE(log.Contains("Already started!"));
    KelEngine::Execute();
    // One frame has handled five of the seven items, the default step, so the loader was not run
    // twice in it.
    EXPECT_EQ(loader->Current(), 5);
}

TEST_F(KelPoolLoaderTest, TheComponentLoadsFromItsFirstFrameOn) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Loader");
    auto& loader = object.AddComponent<KelPoolLoader>();
    // The null entry in the middle must be passed over without counting, which leaves the same 12
    // items and progress values as for the system.
    loader.pools = {MakePreset("A", 7), nullptr, MakePreset("B", 5)};
    loader.loadOnStart = true;
    std::vector<float> progress;
    int started = 0;
    int completed = 0;
    loader.EventStart.Add([&](KelPoolLoader*) { ++started; });
    loader.EventProcess.Add([&](KelPoolLoader*, float aProgress) { progress.push_back(aProgress); });
    loader.OnComplete([&](KelPoolLoader*) { ++completed; });
    _harness->Step(1); // starts; the routine waits a frame
    EXPECT_TRUE(loader.IsStarted());
    EXPECT_EQ(started, 0);
    // Room for the start notice and three loading frames of 5, 5 and 2 items.
    _harness->Step(5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(progress, (std::vector<float>{5.0f / 12.0f, 10.0f / 12.0f, 1.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loader.IsStarted());
    EXPECT_EQ(KelPool::GetPoolNames().size(), 12u);
}

TEST_F(KelPoolLoaderTest, TheComponentWithNothingToLoadCompletesWithItsStart) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Loader");
    auto& loader = object.AddComponent<KelPoolLoader>();
    int completed = 0;
    loader.OnComplete([&](KelPoolLoader*) { ++completed; });
    ScopedLogCapture log;
    loader.StartLoading();
    EXPECT_TRUE(log.Contains("Nothing for pooling!"));
    // loadOnStart is not set, so completion can only come from the explicit call above. Two frames
    // let the component finish and show that it reports just once.
    _harness->Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loader.IsStarted());
}
