/*
 * Checks how a level's challenges get their conditions, count reported statistics and are marked
 * achieved. A preset tells the service which challenges exist and how each statistic is counted.
 * Track then feeds values in, and the getters read them back by challenge or by statistic.
 * Anything the current level lacks is ignored when written and answers 0 or false when read. The
 * last test drives Initialize, which swaps the set of challenges according to the level manager's
 * scene history.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/scene/SceneLoader.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/levels/LevelManager.h"
#include "game/progress/ChallengesService.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Kelmont::Stats::StatKind;

namespace {

// Ties a challenge to the statistic it watches. The two ids need not share a name:
// FinishByFireLessThanShots watches FinishStageLessThanBullets.
ChallengeItem Item(ChallengeId aChallenge, ChallengeStatId aStat, StatKind aKind, float aCondition) {
    ChallengeItem item;
    item.challengeId = aChallenge;
    item.statId = aStat;
    item.kind = aKind;
    item.condition = aCondition;
    return item;
}

// A level of three challenges, each stat counted its own way.
std::shared_ptr<ChallengePreset> Preset() {
    auto preset = std::make_shared<ChallengePreset>();
    preset->challenges = {Item(ChallengeId::FinishStageLessThanTime, ChallengeStatId::FinishStageLessThanTime, StatKind::Min, 120.0f),
                          Item(ChallengeId::FinishByFireLessThanShots, ChallengeStatId::FinishStageLessThanBullets, StatKind::Add, 40.0f),
                          Item(ChallengeId::CollectMoney, ChallengeStatId::CollectMoney, StatKind::Max, 50.0f)};
    return preset;
}

} // namespace

// A level's preset gives each challenge its condition and the value of the stat it watches, each
// stat counted by its kind; challenges the level lacks answer 0.
TEST(ChallengesService, APresetGivesConditionsAndStatsCountedByKind) {
    ChallengesService challenges;
    // The temporary pointer is the preset's owner, so the preset is gone after this statement and
    // the later checks rest on what the service took from it.
    challenges.SetLevelChallenges(*Preset());
    EXPECT_FLOAT_EQ(challenges.GetConditionValue(ChallengeId::FinishStageLessThanTime), 120.0f);
    EXPECT_FLOAT_EQ(challenges.GetConditionValue(ChallengeId::FinishByFireLessThanShots), 40.0f);
    EXPECT_FLOAT_EQ(challenges.GetConditionValue(ChallengeId::OpenChests), 0.0f) << "not a challenge of the level";
    struct Report {
        ChallengeStatId stat;
        float value;
    };
    // The values within a statistic are ordered so that the kinds give different answers. For 90,
    // 80, 85 the smallest is 80 but the last is 85; for 30, 20 the largest is 30, while a sum
    // would give 50.
    const Report reports[] = {{ChallengeStatId::FinishStageLessThanTime, 90.0f},
                              {ChallengeStatId::FinishStageLessThanTime, 80.0f},
                              {ChallengeStatId::FinishStageLessThanTime, 85.0f},
                              {ChallengeStatId::FinishStageLessThanBullets, 1.0f},
                              {ChallengeStatId::FinishStageLessThanBullets, 1.0f},
                              {ChallengeStatId::CollectMoney, 30.0f},
                              {ChallengeStatId::CollectMoney, 20.0f},
                              {ChallengeStatId::OpenChest, 1.0f}};
    for (const Report& report : reports)
        challenges.Track(report.stat, {}, -90.0f, 0.0f, report.value);
    // The first report has to replace the starting value: a minimum that began at 0 could not
    // become 80.
    EXPECT_FLOAT_EQ(challenges.GetGoalValue(ChallengeId::FinishStageLessThanTime), 80.0f) << "Min keeps the smallest";
    EXPECT_FLOAT_EQ(challenges.LastReported(ChallengeStatId::FinishStageLessThanTime), 85.0f);
    // GetGoalValue takes a challenge and looks up its statistic, whereas Value below takes the
    // statistic directly.
    EXPECT_FLOAT_EQ(challenges.GetGoalValue(ChallengeId::FinishByFireLessThanShots), 2.0f) << "Add sums";
    EXPECT_FLOAT_EQ(challenges.GetGoalValue(ChallengeId::CollectMoney), 30.0f) << "Max keeps the largest";
    EXPECT_FLOAT_EQ(challenges.Value(ChallengeStatId::OpenChest), 0.0f) << "a stat the level does not count";
    EXPECT_FLOAT_EQ(challenges.GetGoalValue(ChallengeId::OpenChests), 0.0f);
}

// Completion marks a challenge of the level achieved and can open it again; a challenge the level
// lacks is never marked.
TEST(ChallengesService, CompletionMarksOnlyTheLevelsChallenges) {
    ChallengesService challenges;
    challenges.SetLevelChallenges(*Preset());
    challenges.SetCompletionValue(ChallengeId::FinishStageLessThanTime, true);
    // Marking a challenge the level lacks has no effect and raises no error, so a caller need not
    // ask IsContains first.
    challenges.SetCompletionValue(ChallengeId::OpenChests, true);
    EXPECT_TRUE(challenges.IsAchieved(ChallengeId::FinishStageLessThanTime));
    EXPECT_FALSE(challenges.IsAchieved(ChallengeId::OpenChests));
    challenges.SetCompletionValue(ChallengeId::FinishStageLessThanTime, false);
    EXPECT_FALSE(challenges.IsAchieved(ChallengeId::FinishStageLessThanTime));
}

// At every engine initialisation (a level has come in) the service takes the challenges of the
// level manager's last level; outside the levels preset there are none; without a level manager
// what was set stays.
class ChallengesServiceLevels : public ::Testing::FreshStateTest {};

TEST_F(ChallengesServiceLevels, EachInitialisationTakesTheLoadedLevelsChallenges) {
    Platform::TestHarness harness;
    Platform::SceneObject& object = Platform::SceneObject::Create("Levels");
    // No scene is loaded in this test. The history is written by hand, and its last entry stands
    // for the current level.
    auto& loader = object.AddComponent<Kelmont::SceneLoader>();
    auto& levels = object.AddComponent<LevelManager>();
    levels.levelsPreset = std::make_shared<LevelsPreset>();
    // With one level and one preset, Level_01 can lead only to the three challenges of Preset().
    levels.levelsPreset->levels = {{"Level_01", true}};
    levels.challengesList = std::make_shared<ChallengesList>();
    levels.challengesList->challenges = {Preset()};

    ChallengesService challenges;
    // OpenChests is in no level here, so it serves as a marker: as long as it is present,
    // Initialize has not replaced the set.
    challenges.SetLevelChallenges({ChallengeId::OpenChests}, {});
    challenges.Initialize();
    EXPECT_TRUE(challenges.IsContains(ChallengeId::OpenChests)) << "no level manager yet";

    challenges.SetLevelManager(&levels);
    loader.scenesHistory = {"Level_01"};
    // Even a challenge already achieved is dropped when a level brings its own set.
    challenges.SetCompletionValue(ChallengeId::OpenChests, true);
    challenges.Initialize();
    EXPECT_FLOAT_EQ(challenges.GetConditionValue(ChallengeId::FinishByFireLessThanShots), 40.0f);
    EXPECT_FALSE(challenges.IsContains(ChallengeId::OpenChests));

    // Level_01 is still in the history, but only the last entry counts. Intro is not in the levels
    // preset, so the set becomes empty instead of keeping the previous level's challenges.
    loader.scenesHistory.push_back("Intro");
    challenges.Initialize();
    EXPECT_FALSE(challenges.IsContains(ChallengeId::FinishByFireLessThanShots)) << "the menu scene has none";
    EXPECT_FLOAT_EQ(challenges.GetConditionValue(ChallengeId::FinishByFireLessThanShots), 0.0f);
}
