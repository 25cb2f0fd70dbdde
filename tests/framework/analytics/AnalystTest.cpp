/*
 * Exercises the static analytics facade together with the scene component that drives it, using an
 * adapter that writes each event into a shared log. Events tracked before the facade is ready wait
 * in a queue, go out in order once the adapter reports ready and a frame has passed, and are
 * followed by EventReady. Progressions are not queued. Because the log holds adapter calls and
 * EventReady in one list, comparing it checks order as well as content. The remaining tests cover
 * the stored first-launch flag, adapter lookup, loading of the settings and the verbose log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/Analyst.h"
#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Journal.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::Analytics;

namespace {

// An adapter that writes what it is given into a shared log and is ready when told.
class RecordingAdapter : public IAdapter, public ITracker, public IProgression {
public:
    // Keeps a reference to the caller's list, so the list must outlive the adapter, which the
    // facade owns after registration.
    explicit RecordingAdapter(std::vector<std::string>& aLog) : _log(aLog) {}
    bool ready = false;

    [[nodiscard]] AdapterId Id() const override { return AdapterId::ProductEvents; }
    [[nodiscard]] bool IsReady() const override { return ready; }
    [[nodiscard]] int64_t SessionId() const override { return 0; }
    [[nodiscard]] std::string DeviceId() const override { return {}; }
    void Initialize() override { _log.push_back("Initialize"); }
    void Track(const EventId& aId) override { _log.push_back(aId.name); }
    void Track(const EventId& aId, const std::string& aName, const Kelmont::KText& aValue) override {
        _log.push_back(aId.name + "(" + aName + "=" + aValue.Str() + ")");
    }
    // Uses square brackets and a semicolon after each pair, where the single-value form uses
    // parentheses. The log thereby shows which of the two overloads the facade called.
    void Track(const EventId& aId, const PropertyList& aProperties) override {
        std::string text = aId.name + "[";
        for (const auto& [name, value] : aProperties)
            text += name + "=" + value + ";";
        _log.push_back(text + "]");
    }
    void ProgressionLevelStarted(const std::string& aWorld, const std::string& aLevel, const std::string&) override {
        _log.push_back("Started " + aWorld + "/" + aLevel);
    }
    void ProgressionLevelCompleted(const std::string&, const std::string&, const std::string&, int32_t) override {}
    void ProgressionLevelFailed(const std::string&, const std::string&, const std::string&, int32_t) override {}

private:
    std::vector<std::string>& _log;
};

// A value whose text is read when it is turned into text.
struct Counter {
    const int* value;
    [[nodiscard]] std::string ToString() const { return std::to_string(*value); }
};

class AnalystTest : public Testing::FreshStateTest {
protected:
    // Registers a recording adapter ahead of the game's two and starts the facade's object.
    RecordingAdapter& StartFacade() {
        auto adapter = std::make_unique<RecordingAdapter>(log);
        // The reference is taken before the pointer is moved into the facade. The object itself
        // stays where it is, so a test can go on switching `ready` through the returned reference.
        RecordingAdapter& recording = *adapter;
        Analyst::Register(std::move(adapter));
        auto& object = Platform::SceneObject::Create("Services");
        analyst = &object.AddComponent<Analyst>();
        analyst->EventReady.Add([this] { log.push_back("EventReady"); });
        // One frame starts the component and initializes the adapter. `ready` is still false at
        // that point, so the facade comes back started but not ready.
        harness.Step();
        return recording;
    }
    Platform::TestHarness harness;
    Analyst* analyst = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnalystTest, EventsTrackedBeforeReadinessGoOutInOrderBeforeEventReady) {
    Analyst::Track(AnalystId::FirstLaunch); // before the facade's object started
    RecordingAdapter& adapter = StartFacade();
    int level = 3;
    Analyst::Track(AnalystId::LevelStarted, "level", Counter{&level});
    level = 4; // the queued value keeps its text of queue time
    Analyst::LevelCompleted(5, 1.5f);
    // Three more frames pass with the adapter not ready: the three events stay pending and the log
    // holds nothing but `Initialize`. Time alone does not release the queue; the adapter's answer
    // does.
    harness.Step(3);
    EXPECT_FALSE(Analyst::IsReady());
    EXPECT_EQ(Analyst::Pending().size(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize"}));

    adapter.ready = true;
    harness.Step();
    ASSERT_TRUE(Analyst::IsReady());
    // A queued (name, value) event goes out as a one-pair list.
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize", "FirstLaunch", "LevelStarted[level=3;]", "LevelCompleted[level=5;score=1.5;]",
                                             "EventReady"}));
    EXPECT_TRUE(Analyst::Pending().empty());

    Analyst::Track(AnalystId::Achievement, "name", "second_blood");
    EXPECT_EQ(log.back(), "Achievement(name=second_blood)");
}

TEST_F(AnalystTest, TheFacadeIsReadyOneFrameAfterItsObjectStartsAtTheEarliest) {
    // The adapter turns ready after the first frame has already run. The facade does not ask it
    // again when IsReady is called but on the next frame, so the answer stays false until the
    // second step.
    RecordingAdapter& adapter = StartFacade();
    adapter.ready = true;
    EXPECT_FALSE(Analyst::IsReady());
    harness.Step();
    EXPECT_TRUE(Analyst::IsReady());
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize", "EventReady"}));
}

TEST_F(AnalystTest, AProgressionBeforeReadinessIsLostAndAfterItReachesTheAdapter) {
    RecordingAdapter& adapter = StartFacade();
    // `level_1` is started too early and leaves no trace in the log, even after readiness. A
    // caller who needs the progression recorded has to wait for IsReady or EventReady.
    Analyst::ProgressionLevelStarted("chapter_1", "level_1", "progress");
    adapter.ready = true;
    harness.Step();
    Analyst::ProgressionLevelStarted("chapter_1", "level_2", "progress");
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize", "EventReady", "Started chapter_1/level_2"}));
}

TEST_F(AnalystTest, FirstLaunchIsSentOnceForAnInstallation) {
    RecordingAdapter& adapter = StartFacade();
    adapter.ready = true;
    harness.Step();
    Analyst::GameStarted();
    Analyst::GameStarted();
    // A later run reads the stored flag.
    ASSERT_TRUE(Platform::Prefs::Save());
    // Closing after the save stands in for the end of a run, so the third GameStarted has to find
    // the flag in the stored preferences. Without the save before it, the flag set by the first
    // call could be lost and the event sent again.
    Platform::Prefs::Close();
    Analyst::GameStarted();
    // Counts entries equal to the bare name, which is what the adapter writes for an event without
    // values; three calls to GameStarted must leave exactly one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "FirstLaunch"), 1);
    EXPECT_EQ(Platform::Prefs::GetInt(Analyst::FirstLaunchKey), 1);
}

TEST_F(AnalystTest, AdaptersAreFoundByTheirIdAndNoneForTheOthers) {
    StartFacade();
    EXPECT_EQ(Analyst::GetAdapter(AdapterId::Undefined), nullptr);
    ASSERT_NE(Analyst::GetAdapter(AdapterId::Metrics), nullptr);
    EXPECT_EQ(Analyst::GetAdapter(AdapterId::Metrics)->Id(), AdapterId::Metrics);
    ASSERT_NE(Analyst::GetAdapter(AdapterId::GameEvents), nullptr);
    // The only ProductEvents adapter is this test's own; the game registers none.
    Analyst::Reset();
    // Reset has dropped the adapter registered by StartFacade, so this second component comes up
    // with the game's own adapters alone.
    auto& object = Platform::SceneObject::Create("Services again");
    object.AddComponent<Analyst>();
    EXPECT_EQ(Analyst::GetAdapter(AdapterId::ProductEvents), nullptr);
}

TEST_F(AnalystTest, TheSettingsAreTheDesignersAssetLoadedOnce) {
    Platform::ScopedLogCapture capture;
    // The count runs on across calls, so it is set to zero before the settings are first asked
    // for; the zero at the end then speaks for this load alone.
    Platform::LogSink::ResetDebugBreakCount();
    const std::shared_ptr<AnalystSettings> settings = Analyst::Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->apiKey, "");
    EXPECT_FALSE(settings->debugMode);
    // Comparing shared pointers compares addresses, so this holds only if the second call hands
    // out the same object, not an equal copy.
    EXPECT_EQ(Analyst::Settings(), settings);
    // A loaded asset raises no assertion and asks for no debug break.
    EXPECT_FALSE(capture.Contains("Can't load AnalystSettings!"));
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 0);
}

// Settings that cannot be read give none, an assertion naming them and a warning from the loader;
// nothing throws, and the key (whatever it held) never reaches the log.
TEST_F(AnalystTest, MissingOrBrokenSettingsGiveNoneWithAnAssertion) {
    struct Case {
        const char* name;
        const char* text; // nullptr: no file at all
    };
    // The three cases fail at different stages: no file to open, JSON that breaks off in the
    // middle of an object, and well-formed JSON whose type is not AnalystSettings. The last two
    // carry a recognizable key, so the check below can tell whether file content leaked into a
    // message.
    const Case cases[] = {{"missing", nullptr},
                          {"malformed", R"({"type": "AnalystSettings", "fields": {"apiKey": "k-secret-1", )"},
                          {"another type", R"({"type": "AdSettings", "fields": {"apiKey": "k-secret-2"}})"}};
    for (const Case& c : cases) {
        // Both the facade and the asset loader keep what they loaded. Unless both are emptied, a
        // case could be answered with settings from an earlier load and would not reach the file
        // under its own root.
        Analyst::Reset();
        Platform::Assets::ClearCache();
        const std::string root = harness.TemporaryDir() + "/" + c.name;
        std::filesystem::create_directories(root + "/Data");
        if (c.text != nullptr) {
            ASSERT_TRUE(Platform::Files::WriteText(root + "/Data/analyst_settings.asset.json", c.text));
        }
        Platform::Assets::SetRoot(root);
        Platform::ScopedLogCapture capture;
        EXPECT_EQ(Analyst::Settings(), nullptr) << c.name;
        // Exactly one assertion is expected, although the loader may add lines of its own; those
        // are looked for separately by their type.
        EXPECT_EQ(capture.Count("Can't load AnalystSettings!"), 1) << c.name;
        EXPECT_FALSE(capture.Contains("k-secret")) << c.name;
        bool warned = false;
        for (const Platform::LogEntry& entry : capture.Entries())
            warned = warned || entry.type == Platform::LogType::Warning || entry.type == Platform::LogType::Error;
        EXPECT_TRUE(warned) << c.name << ": the loader names what it could not read";
    }
    // The asset root is shared state outside the fixture, so it is pointed back at the regular
    // data once the temporary roots are done with.
    Platform::Assets::SetRoot("data");
}

TEST_F(AnalystTest, VerboseLinesNameWhatWasSentAndSpentAndSet) {
    RecordingAdapter& adapter = StartFacade();
    adapter.ready = true;
    harness.Step();
    // Raised after the facade became ready and before the capture starts, so the captured lines
    // come from the calls below. Those go straight to the adapter and are logged as sent, not as
    // queued.
    Kelmont::K::verbosity = Verbosity::Verbose;
    Platform::ScopedLogCapture capture;
    Analyst::Track(AnalystId::FirstLaunch);
    Analyst::Track(AnalystId::LevelCompleted, "level", 2);
    Analyst::LevelCompleted(2, 0.5f);
    Analyst::Spent("pistol_01", 20, "gold");
    Analyst::SetUserProperty("1", "hard");
    EXPECT_TRUE(capture.Contains("Sent <b>FirstLaunch</b>."));
    EXPECT_TRUE(capture.Contains("Sent <b>LevelCompleted</b> (level=2)"));
    EXPECT_TRUE(capture.Contains("Sent <b>LevelCompleted</b> (level=2,score=0.5)"));
    EXPECT_TRUE(capture.Contains("Spent: 20 (gold) on <b>pistol_01</b>."));
    EXPECT_TRUE(capture.Contains("SetUserProperty: `1`=`hard`"));
}

} // namespace
