/*
 * Checks the order of events, callbacks and state changes while scenes are loaded and unloaded. A
 * scene builder supplies tiny scenes by name, the fixture writes each begin and finish event into
 * a journal, and the harness steps frames until the loader reaches the awaited state. Loading
 * takes several frames, so a test has to wait before it looks at the result. The frame limits only
 * keep a stuck load from running forever.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/log/K.h"
#include "framework/scene/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::K;
using Kelmont::SceneLoader;

namespace {

// Scenes "a", "b" and "c" exist (one root object each); any other name is missing.
class SceneLoaderTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        _verbosity = K::verbosity;
        // Some tests look for progress messages in the log, so the level is raised. It is a static
        // setting and the old value is kept for TearDown.
        K::verbosity = ::Verbosity::Verbose;
        Platform::SceneManager::SetSceneBuilder([](const std::string& aName) -> std::unique_ptr<Platform::Scene> {
            if (aName != "a" && aName != "b" && aName != "c")
                return nullptr;
            auto scene = std::make_unique<Platform::Scene>(aName, "Scenes/" + aName);
            scene->AddRoot(Platform::SceneObject::CreateDetached("Contents of " + aName));
            return scene;
        });
        // The scene object owns the component, so the fixture keeps a plain pointer. The builder
        // is installed first and is in place before any load.
        _loader = &Platform::SceneObject::Create("Loader").AddComponent<SceneLoader>();
        Record(*_loader);
    }
    void TearDown() override { K::verbosity = _verbosity; }

    void Record(SceneLoader& aLoader) {
        aLoader.EventBeginLoading.Add([this](const std::string& aName) { _journal.push_back("begin load " + aName); });
        aLoader.EventFinishLoading.Add([this](const std::string& aName) { _journal.push_back("finish load " + aName); });
        aLoader.EventBeginUnloading.Add([this](const std::string& aName) { _journal.push_back("begin unload " + aName); });
        aLoader.EventFinishUnloading.Add([this](const std::string& aName) { _journal.push_back("finish unload " + aName); });
        // Progress goes into its own list, because the number of reports would make the journal
        // hard to compare.
        aLoader.EventProcessLoading.Add([this](const std::string&, float aProgress) { _progress.push_back(aProgress); });
    }

    bool Settle() {
        // A load waits one second of unscaled time after the build; give it room.
        const size_t before = _journal.size();
        return _harness.StepUntil([&] { return _journal.size() > before && !Busy(); }, 600);
    }
    [[nodiscard]] bool Busy() const {
        const std::string& last = _journal.back();
        return last.rfind("begin", 0) == 0;
    }
    void LoadAndSettle(const std::string& aName) {
        _loader->LoadScene(aName);
        // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(_harness.StepUntil([&] { return _loader->CurrentScene() == aName; }, 600));
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    Platform::TestHarness _harness;
    SceneLoader* _loader = nullptr;
    std::vector<std::string> _journal;
    std::vector<float> _progress;
    ::Verbosity _verbosity = ::Verbosity::Normal;
};

} // namespace

TEST_F(SceneLoaderTest, UnloadCurrentAndLoadWithoutASceneLoadsAtOnce) {
    Platform::ScopedLogCapture log;
    // Nothing is loaded yet, so the unload half is skipped and the journal has no unload entries.
    _loader->UnloadCurrentAndLoad("b");
    ASSERT_TRUE(_harness.StepUntil([&] { return _loader->HasScene(); }, 600));
    EXPECT_EQ(_journal, (std::vector<std::string>{"begin load b", "finish load b"}));
    EXPECT_EQ(_loader->CurrentScene(), "b");
    EXPECT_EQ(_loader->scenesHistory, std::vector<std::string>{"b"});
    EXPECT_TRUE(log.Contains("Start loading `b` scene."));
    EXPECT_TRUE(log.Contains("Scene `b` loaded in "));
    EXPECT_NE(Platform::SceneManager::GetScene("b"), nullptr);
    EXPECT_FALSE(_progress.empty());
}

TEST_F(SceneLoaderTest, UnloadCurrentAndLoadReplacesTheCurrentScene) {
    LoadAndSettle("a");
    // Drops the entries of the first load, so the journal holds only the replacement.
    _journal.clear();
    _loader->UnloadCurrentAndLoad("b");
    // The limit is higher here because an unload and a load run one after the other.
    ASSERT_TRUE(_harness.StepUntil([&] { return _loader->CurrentScene() == "b"; }, 900));
    EXPECT_EQ(_journal, (std::vector<std::string>{"begin unload a", "finish unload a", "begin load b", "finish load b"}));
    EXPECT_TRUE(_loader->HasScene());
    // The history records loads in order and keeps a scene after it is unloaded.
    EXPECT_EQ(_loader->scenesHistory, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Platform::SceneManager::GetScene("a"), nullptr);
    EXPECT_NE(Platform::SceneManager::GetScene("b"), nullptr);
}

TEST_F(SceneLoaderTest, CallbacksRunBeforeEventsAtTheBeginAndAfterThemAtTheFinish) {
    _loader->OnBeginLoading([this](const std::string& aName) { _journal.push_back("callback begin load " + aName); });
    _loader->OnFinishLoading([this](const std::string& aName) { _journal.push_back("callback finish load " + aName); });
    LoadAndSettle("a");
    // The wait ends as soon as the current scene is set. One more frame leaves room for the finish
    // callback, which comes last.
    _harness.Step(1);
    EXPECT_EQ(_journal, (std::vector<std::string>{"callback begin load a", "begin load a", "finish load a", "callback finish load a"}));

    _journal.clear();
    _loader->OnBeginUnloading([this](const std::string& aName) { _journal.push_back("callback begin unload " + aName); });
    _loader->OnFinishUnloading([this](const std::string& aName) { _journal.push_back("callback finish unload " + aName); });
    _loader->UnloadScene("a");
    // The scene being unloaded is the current one, so the loader ends with no scene and an empty
    // name.
    ASSERT_TRUE(_harness.StepUntil([&] { return !_loader->HasScene(); }, 600));
    EXPECT_EQ(_journal,
              (std::vector<std::string>{"callback begin unload a", "begin unload a", "finish unload a", "callback finish unload a"}));
    EXPECT_EQ(_loader->CurrentScene(), "");
}

TEST_F(SceneLoaderTest, AOneShotCallbackRunsExactlyOnce) {
    int runs = 0;
    _loader->OnFinishLoading([&](const std::string&) { ++runs; });
    LoadAndSettle("a");
    // The second load finds the callback slot empty, so the count stays at 1.
    LoadAndSettle("b");
    EXPECT_EQ(runs, 1);
    // A later setter replaces an earlier one.
    _loader->OnBeginLoading([&](const std::string&) { runs += 10; });
    _loader->OnBeginLoading([&](const std::string&) { runs += 100; });
    LoadAndSettle("c");
    // 1 from the first callback plus 100 from the later setter. If both setters had run, the sum
    // would be 111.
    EXPECT_EQ(runs, 101);
}

TEST_F(SceneLoaderTest, UnloadingAnotherSceneKeepsTheCurrentOne) {
    LoadAndSettle("a");
    // A plain load does not remove the scene before it: "a" stays loaded beside "b" and can still
    // be unloaded by name.
    LoadAndSettle("b");
    _loader->UnloadScene("a");
    ASSERT_TRUE(_harness.StepUntil([&] { return _journal.back() == "finish unload a"; }, 600));
    EXPECT_EQ(_loader->CurrentScene(), "b");
    EXPECT_TRUE(_loader->HasScene());
    EXPECT_NE(Platform::SceneManager::GetScene("b"), nullptr);
}

TEST_F(SceneLoaderTest, AMissingSceneIsReportedAndChangesNothing) {
    Platform::ScopedLogCapture log;
    LoadAndSettle("a");
    _journal.clear();
    int finished = 0;
    _loader->OnFinishLoading([&](const std::string&) { ++finished; });
    _loader->LoadScene("nowhere");
    // A failed load changes no state that could be waited for, so a fixed number of frames is run
    // instead.
    _harness.Step(200);
    EXPECT_TRUE(log.Contains("[SceneLoader] Scene `nowhere` could not be loaded"));
    // The begin event fires before the scene is known to be missing. No finish event follows, and
    // the current scene and history stay as they were.
    EXPECT_EQ(_journal, std::vector<std::string>{"begin load nowhere"});
    EXPECT_EQ(_loader->CurrentScene(), "a");
    EXPECT_TRUE(_loader->HasScene());
    EXPECT_EQ(_loader->scenesHistory, std::vector<std::string>{"a"});
    LoadAndSettle("b");
    EXPECT_EQ(finished, 0); // the slot was cleared where it would have run
}

TEST_F(SceneLoaderTest, AMissingSceneRaisesTheFailEventOnce) {
    Platform::ScopedLogCapture log;
    std::vector<std::string> failed;
    _loader->EventFailLoading.Add([&](const std::string& aName) { failed.push_back(aName); });
    _loader->LoadScene("nowhere");
    _harness.Step(100);
    EXPECT_EQ(failed, std::vector<std::string>{"nowhere"});
    LoadAndSettle("a");
    // The later successful load must not add to the list.
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(SceneLoaderTest, ALoadCompletesWhileTheGameIsPaused) {
    // Scaled time stands still at 0, so a wait measured in it would never end.
    Platform::Time::SetTimeScale(0.0f);
    _loader->LoadScene("a");
    const bool loaded = _harness.StepUntil([&] { return _loader->CurrentScene() == "a"; }, 600);
    const int64_t frames = _harness.Frames();
    // The time scale is global. It is restored before the ASSERT, which would leave the test at
    // once on failure.
    Platform::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(loaded);
    // The settling second is counted at once, not stretched by the time scale.
    EXPECT_LE(frames, 70);
}

// Needs no loader or scene, only the registered type description. Each pointer on the way from
// type to field to enum table is asserted because the next line follows it.
TEST(SceneLoaderType, IsDescribedForSceneFiles) {
    const Platform::TypeInfo* type = Platform::TypeInfo::Find("SceneLoader");
    ASSERT_NE(type, nullptr);
    const Platform::FieldInfo* priority = type->FindField("loadThreadPriority");
    ASSERT_NE(priority, nullptr);
    ASSERT_NE(priority->Value().enumInfo, nullptr);
    // Starts at 0, so the 4 can only come from the lookup of the name.
    int64_t value = 0;
    EXPECT_TRUE(priority->Value().enumInfo->ValueOf("High", value));
    EXPECT_EQ(value, 4);
}
