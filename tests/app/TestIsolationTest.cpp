// The tests' own ground rules: a test process has a home and a data home of its own, a run of the
// game the helpers start keeps its preferences in a temporary folder, and a fixture starts from
// the state a fresh process has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "framework/log/K.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Environment(const char* aName) {
    const char* value = std::getenv(aName);
    return value != nullptr ? value : "";
}

bool IsBelow(const std::string& aPath, const std::string& aFolder) {
    const std::string relative = std::filesystem::path(aPath).lexically_relative(aFolder).string();
    return !aFolder.empty() && !relative.empty() && relative.rfind("..", 0) != 0;
}

struct Probe : Testing::FreshStateTest {
    void TestBody() override {}
};

} // namespace

TEST(TestIsolation, EachTestProcessHasItsOwnEmptyDataHomeAndHome) {
    const std::string dataHome = Environment("XDG_DATA_HOME");
    ASSERT_FALSE(dataHome.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dataHome)) << dataHome;
    const std::string root = Environment("VEXMIRE_TEST_HOME").empty()
                                 ? (std::filesystem::temp_directory_path() / "vexmire-test-home").string()
                                 : Environment("VEXMIRE_TEST_HOME");
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        EXPECT_TRUE(IsBelow(Environment(name), root)) << name << "=" << Environment(name) << " is not below " << root;
}

// A plain run saves its preferences when it quits; the helper gave it a folder of its own.
TEST(TestIsolation, AGameRunStartedByTheHelpersLeavesTheDataHomeEmpty) {
    const Testing::ProcessResult run = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--frames", "30"}, 60.0);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(Environment("XDG_DATA_HOME")));

    // A run naming its own folder keeps it.
    Testing::TempDir prefs;
    const Testing::ProcessResult own =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--frames", "30", "--prefs-dir=" + prefs.Path()}, 60.0);
    ASSERT_EQ(own.exitCode, 0) << own.err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(prefs.Path()) / "prefs.json"));
    EXPECT_TRUE(std::filesystem::is_empty(Environment("XDG_DATA_HOME")));
}

TEST(TestIsolation, AFixturePutsBackWhatTheTestBeforeItLeft) {
    int heard = 0;
    Platform::LogSink::AddListener([&heard](const Platform::LogEntry&) { ++heard; });
    Platform::LogSink::SetConsoleEnabled(false);
    Platform::LogSink::RequestDebugBreak();
    Platform::Random::Shared().InitState(1234);
    Platform::Time::SetTimeScale(0.25f);
    Kelmont::K::enabled = false;
    Kelmont::DI::SetInjector(std::make_shared<Kelmont::DIContainer>());
    {
        const Platform::TestHarness harness; // the record is read from its temporary store
        (void)Vexmire::SettingsBoxLoader::Shared();
    }
    { const Probe probe; }
    Platform::LogSink::Write(Platform::LogSeverity::Info, "after the reset");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Platform::LogSink::IsConsoleEnabled());
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 0);
    EXPECT_EQ(Platform::Random::Shared().GetState(), Platform::Random(0).GetState());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Kelmont::K::enabled);
    EXPECT_EQ(Kelmont::DI::Injector(), nullptr);
    EXPECT_EQ(Vexmire::SettingsBoxLoader::Instance(), nullptr);
}
