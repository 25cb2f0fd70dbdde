#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/scenarios/Service.h"
#include "game/level/InteractiveChallenges.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Kelmont::KelEngine;

namespace {

constexpr int kFramesPerSecond = 10; // frames of 0.1 s

struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { KelEngine::Execute(); }
};

// A level whose challenges are "finish within 60 s" and "finish with fewer than 10 shots", or none;
// the run tracker and the challenges service, ticked every frame of 0.1 s.
class ChallengeObjectsTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        KelEngine::Shutdown();
        Platform::HarnessOptions options;
        options.frameSeconds = 1.0 / kFramesPerSecond;
        _harness = std::make_unique<Platform::TestHarness>(options);
        Platform::SceneObject::Create("Ticker").AddComponent<EngineTicker>();
        Service& services = KelEngine::Add<Service>(2);
        services.Create<TrackService>().Create<ChallengesService>();
        track = services.Get<TrackService>();
        challenges = services.Get<ChallengesService>();
    }
    void TearDown() override {
        _harness.reset();
        KelEngine::Shutdown();
    }

    void WithChallenges() {
        ChallengePreset preset;
        ChallengeItem time;
        time.challengeId = ChallengeId::FinishStageLessThanTime;
        time.statId = ChallengeStatId::FinishStageLessThanTime;
        time.kind = Kelmont::Stats::StatKind::Min;
        time.condition = 60.0f;
        ChallengeItem shots;
        shots.challengeId = ChallengeId::FinishByFireLessThanShots;
        shots.statId = ChallengeStatId::FinishStageLessThanBullets;
        shots.kind = Kelmont::Stats::StatKind::Add;
        shots.condition = 10.0f;
        preset.challenges = {time, shots};
        challenges->SetLevelChallenges(preset);
    }
    // The time object, started (which resets the run timer), then the run's timer started as the
    // level start does.
    InteractiveTimeChallenge& StartCountdown(bool aOnce) {
        track->Timer().Start();
        auto& countdown = Platform::SceneObject::Create("Time Challenge").AddComponent<InteractiveTimeChallenge>();
        countdown.isActive = true;
        countdown.isOnce = aOnce;
        Seconds(0.0, 1); // starts
        EXPECT_FLOAT_EQ(track->GetRawTime(), 0.0f) << "the start resets the timer";
        EXPECT_FALSE(track->Timer().IsStarted());
        track->Timer().Start();
        return countdown;
    }
    void Seconds(double aSeconds, int aExtraFrames = 0) {
        _harness->Step(static_cast<int>(aSeconds * kFramesPerSecond + 0.5) + aExtraFrames);
    }
    [[nodiscard]] float Left() const { return challenges->LastReported(ChallengeStatId::FinishStageLessThanTime); }
    [[nodiscard]] bool TimeDone() const { return challenges->IsAchieved(ChallengeId::FinishStageLessThanTime); }

    std::unique_ptr<Platform::TestHarness> _harness;
    TrackService* track = nullptr;
    ChallengesService* challenges = nullptr;
};

} // namespace

// With a limit of 60 s, a call while the run is at 59.9 s completes the challenge, one at 60 s does not.
TEST_F(ChallengeObjectsTest, ACallUnderTheLimitCompletesTheTimeChallenge) {
    struct Case {
        const char* name;
        double at;
        bool completes;
    };
    const Case cases[] = {{"at 59.9 s", 59.9, true}, {"at 60 s", 60.0, false}, {"at 75 s", 75.0, false}};
    for (const Case& c : cases) {
        TearDown();
        ::Testing::ResetGlobals();
        SetUp();
        WithChallenges();
        InteractiveTimeChallenge& countdown = StartCountdown(false);
        Seconds(c.at);
        ASSERT_NEAR(track->GetRawTime(), c.at, 1e-3) << c.name;
        EXPECT_TRUE(countdown.CallAction(nullptr, "", "")) << c.name;
        EXPECT_EQ(TimeDone(), c.completes) << c.name;
        EXPECT_TRUE(countdown.isActive) << c.name << ": not a one-time object";
    }
}

// The countdown reports the seconds left half a second after the start and then once a second.
TEST_F(ChallengeObjectsTest, TheCountdownReportsTheTimeLeftEverySecond) {
    WithChallenges();
    InteractiveTimeChallenge& countdown = StartCountdown(true);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Left(), 0.0f) << "no report before 0.5 s";
    Seconds(0.2);
    EXPECT_NEAR(Left(), 59.5f, 0.15f) << "the first report, 0.5 s in";
    Seconds(0.8);
    EXPECT_NEAR(Left(), 59.5f, 0.15f) << "nothing new within the second";
    Seconds(0.2);
    EXPECT_NEAR(Left(), 58.5f, 0.15f) << "the next one, a second later";
    EXPECT_GT(countdown.UpdateDelay(), 0.0f);
}

// Once a report finds no time left, a one-time countdown turns inactive and a call does nothing;
// without `isOnce` it stays active, but a call past the limit completes nothing.
TEST_F(ChallengeObjectsTest, ARunOutCountdownStopsWhenOnce) {
    for (const bool once : {true, false}) {
        TearDown();
        ::Testing::ResetGlobals();
        SetUp();
        WithChallenges();
        InteractiveTimeChallenge& countdown = StartCountdown(once);
        Seconds(61.0);
        EXPECT_LE(Left(), 0.0f) << once;
        EXPECT_EQ(countdown.isActive, !once);
        EXPECT_EQ(countdown.CallAction(nullptr, "", ""), !once);
        EXPECT_FALSE(TimeDone()) << once;
    }
}

// A level without the time challenge: nothing is reported (the test repeats every frame) and a
// call completes nothing.
TEST_F(ChallengeObjectsTest, ALevelWithoutTheChallengeNeverReports) {
    challenges->SetLevelChallenges({}, {});
    InteractiveTimeChallenge& countdown = StartCountdown(true);
    Seconds(5.0);
    EXPECT_FLOAT_EQ(Left(), 0.0f);
    EXPECT_LE(countdown.UpdateDelay(), 0.0f);
    EXPECT_TRUE(countdown.CallAction(nullptr, "", ""));
    EXPECT_FALSE(TimeDone());
    EXPECT_FALSE(countdown.isActive);
}

// The check object decides FinishByFireLessThanShots by the shots fired against the limit; any
// other challenge is reported as not implemented, and a one-time check turns inactive either way.
TEST_F(ChallengeObjectsTest, TheCheckObjectDecidesTheShotsChallengeOnly) {
    struct Case {
        const char* name;
        ChallengeId challenge;
        int shots;
        bool completes;
        bool warns;
    };
    const Case cases[] = {
        {"9 shots of 10", ChallengeId::FinishByFireLessThanShots, 9, true, false},
        {"10 shots of 10", ChallengeId::FinishByFireLessThanShots, 10, false, false},
        {"FindWeapon", ChallengeId::FindWeapon, 0, false, true},
    };
    for (const Case& c : cases) {
        TearDown();
        ::Testing::ResetGlobals();
        SetUp();
        WithChallenges();
        std::vector<std::string> lines;
        const int id = Platform::LogSink::AddListener([&lines](const Platform::LogEntry& aEntry) { lines.push_back(aEntry.text); });
        for (int i = 0; i < c.shots; ++i)
            challenges->Track(ChallengeStatId::FinishStageLessThanBullets, {}, -90.0f, 1.0f);
        auto& check = Platform::SceneObject::Create("Check").AddComponent<InteractiveCheckChallenge>();
        check.isActive = true;
        check.isOnce = true;
        check.challenge = c.challenge;
        EXPECT_TRUE(check.CallAction(nullptr, "", "")) << c.name;
        Platform::LogSink::RemoveListener(id);
        EXPECT_EQ(challenges->IsAchieved(ChallengeId::FinishByFireLessThanShots), c.completes) << c.name;
        EXPECT_FALSE(check.isActive) << c.name;
        EXPECT_FALSE(check.CallAction(nullptr, "", "")) << c.name;
        int warnings = 0;
        for (const std::string& line : lines)
            warnings += line.find("Check for challenge `FindWeapon` not implemented yet.") != std::string::npos &&
                                line.find("InteractiveCheckChallenge") != std::string::npos
                            ? 1
                            : 0;
        EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.name;
    }
}

// Without the challenge in the level both queries answer 0, so the check completes nothing.
TEST_F(ChallengeObjectsTest, AShotsCheckWithoutTheChallengeCompletesNothing) {
    challenges->SetLevelChallenges({}, {});
    auto& check = Platform::SceneObject::Create("Check").AddComponent<InteractiveCheckChallenge>();
    check.isActive = true;
    check.challenge = ChallengeId::FinishByFireLessThanShots;
    EXPECT_TRUE(check.CallAction(nullptr, "", ""));
    EXPECT_FALSE(challenges->IsAchieved(ChallengeId::FinishByFireLessThanShots));
    EXPECT_FLOAT_EQ(challenges->GetGoalValue(ChallengeId::FinishByFireLessThanShots), 0.0f);
    EXPECT_FLOAT_EQ(challenges->GetConditionValue(ChallengeId::FinishByFireLessThanShots), 0.0f);
}
