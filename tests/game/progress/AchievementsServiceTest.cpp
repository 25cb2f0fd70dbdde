/*
 * Checks how tracked statistics turn into achievements, popups, analytics events and a stored
 * document. Start boots a service over a handful of presets, Track feeds it values, and the tests
 * then read the notification queue, the analytics queue and the preferences. A stored document
 * takes precedence over the presets at the next boot, so a test that starts the service twice
 * depends on whether anything was saved in between. Saves run as tasks, and their result is read
 * only after FinishSaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/Analyst.h"
#include "framework/core/KelEngine.h"
#include "game/core/data/AchievementPreset.h"
#include "game/core/scenarios/Menu.h"
#include "game/progress/AchievementsService.h"
#include "game/ui/hud/NotificationsController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Tasks.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Kelmont::Stats::StatKind;

namespace {

// Builds a preset whose texts and sprite name derive from aName, so the tests can predict them. A
// step of 0 turns progress popups off. The {0} in the description is replaced by the condition,
// which gives "Reach 100" for 100.
std::shared_ptr<AchievementPreset> Preset(const std::string& aName, AchievementId aId, StatId aStat, StatKind aKind, float aCondition,
                                          float aStep) {
    auto preset = std::make_shared<AchievementPreset>();
    preset->SetName(aName);
    preset->title = "TTL-" + aName;
    preset->description = "Reach {0}";
    preset->isInsertConditionToDesc = true;
    preset->iconSpriteName = "ach_" + aName;
    preset->isShowProgression = aStep > 0.0f;
    preset->progressionCondition = aStep;
    preset->achievementId = aId;
    preset->statId = aStat;
    preset->kind = aKind;
    preset->condition = aCondition;
    return preset;
}

// The service as the boot adds it, over a list of presets, with the notification queue of a
// Menu scenario (no view is made: the queue only collects records).
class AchievementsServiceTest : public Testing::FreshStateTest {
protected:
    // The list has to be in place before AddedToEngine, which sets up the statistics and goals
    // from it. The notification queue is attached after that, so it gets what happens from then
    // on. Each call replaces both the service and the queue: popup counts start again from none,
    // and a reference returned by an earlier call is no longer valid.
    AchievementsService& Start(std::vector<std::shared_ptr<AchievementPreset>> aPresets) {
        auto list = std::make_shared<AchievementsList>();
        list->achievements = std::move(aPresets);
        _service = std::make_unique<AchievementsService>();
        _service->AchievementsList = list;
        _service->AddedToEngine();
        _notifications = std::make_unique<NotificationsController>();
        _service->SetNotificationsController(_notifications.get());
        return *_service;
    }
    [[nodiscard]] const std::vector<ScheduledPopup>& Popups() const { return _notifications->ScheduledPopups(); }
    // Waiting comes first, so that whatever the tasks hand over to the main thread is there to be
    // pumped. The store is read after both.
    static void FinishSaves() {
        Platform::Tasks::WaitAll();
        Platform::Tasks::PumpMainThread();
    }

    std::unique_ptr<AchievementsService> _service;
    std::unique_ptr<NotificationsController> _notifications;
};

TEST_F(AchievementsServiceTest, StepsShowProgressAndTheConditionShowsCompletionAndSaves) {
    AchievementsService& service = Start({Preset("butcher", AchievementId::Butcher, StatId::EliminateZombie, StatKind::Add, 100, 25)});
    // 99 kills cross the steps at 25, 50 and 75 but stay one short of the condition, so three
    // progress popups are queued and nothing is saved. Popup i runs from 25 * i to 25 * (i + 1).
    // These are whole numbers, which floats hold exactly, so plain equality works.
    for (int i = 0; i < 99; ++i)
        service.Track(StatId::EliminateZombie, 1);
    ASSERT_EQ(Popups().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Popups()[i].fromValue, 25.0f * i);
        EXPECT_EQ(Popups()[i].toValue, 25.0f * (i + 1));
        EXPECT_EQ(Popups()[i].maxValue, 100.0f);
        EXPECT_EQ(Popups()[i].delay, 8.0f);
        EXPECT_EQ(Popups()[i].soundId, SoundId::ActionSecondary);
        EXPECT_FALSE(Popups()[i].isAchieved);
    }
    EXPECT_EQ(Popups()[0].description, "Reach 100");
    EXPECT_FALSE(Platform::Prefs::HasKey(AchievementsService::SaveKey));

    // The hundredth kill lands on a step and on the condition at once, yet adds a single popup,
    // the one for completion. Its bar starts from the last step shown, 75.
    service.Track(StatId::EliminateZombie, 1);
    ASSERT_EQ(Popups().size(), 4u);
    // The reference points into the queue's vector, so nothing may be tracked while it is in use.
    const ScheduledPopup& done = Popups()[3];
    EXPECT_EQ(done.fromValue, 75.0f);
    EXPECT_EQ(done.toValue, 100.0f);
    EXPECT_EQ(done.delay, 6.0f);
    EXPECT_EQ(done.soundId, SoundId::ActionPrimary);
    EXPECT_TRUE(done.isAchieved);
    EXPECT_EQ(done.picture, "ach_butcher");
    EXPECT_TRUE(service.IsAchieved(AchievementId::Butcher));
    // The event waits in the facade's queue until analytics is ready.
    ASSERT_EQ(Kelmont::Analytics::Analyst::Pending().size(), 1u);
    EXPECT_EQ(Kelmont::Analytics::Analyst::Pending()[0].id.name, "Achievement");
    EXPECT_EQ((*Kelmont::Analytics::Analyst::Pending()[0].properties)[0].second, "butcher");
    // No save was asked for here: reaching the condition started one by itself.
    FinishSaves();
    EXPECT_NE(Platform::Prefs::GetString(AchievementsService::SaveKey).find("\"is_achieved\": \"True\""), std::string::npos)
        << Platform::Prefs::GetString(AchievementsService::SaveKey);
}

TEST_F(AchievementsServiceTest, ProgressShowsOnlyOnWholeStepsOfAnOpenAchievement) {
    struct Case {
        const char* name;
        StatKind kind;
        float step;
        std::vector<float> values;
        size_t popups;
    };
    // Progress shows only when the value lands exactly on a multiple of the step. 20 then 60
    // passes 25 and 50 without touching either and shows nothing, while 25 then 50 shows two
    // popups.
    const Case cases[] = {
        {"a Max stat jumping past a step", StatKind::Max, 25, {20, 60}, 0},
        {"a Max stat landing on steps", StatKind::Max, 25, {25, 50}, 2},
        {"a step of 0", StatKind::Max, 0, {25, 50}, 0},
    };
    for (const Case& c : cases) {
        // No case reaches 100, so nothing is completed or saved, and the next round starts from
        // its preset instead of a stored document.
        AchievementsService& service = Start({Preset("big_money", AchievementId::BigMoney, StatId::Cash, c.kind, 100, c.step)});
        for (float value : c.values)
            service.Track(StatId::Cash, value);
        EXPECT_EQ(Popups().size(), c.popups) << c.name;
    }
}

TEST_F(AchievementsServiceTest, AStoredDocumentReplacesTheListsStatsAndGoals) {
    {
        // The block ends the use of this reference before the second Start destroys the service
        // behind it.
        AchievementsService& first =
            Start({Preset("second_blood", AchievementId::SecondBlood, StatId::EliminateZombie, StatKind::Add, 2, 0)});
        // One kill of two leaves the goal open, so the save has to be asked for explicitly.
        first.Track(StatId::EliminateZombie, 1);
        first.SaveDataAsync();
        FinishSaves();
    }
    // A later build lists a second achievement and changes the first one's condition.
    AchievementsService& service = Start({Preset("second_blood", AchievementId::SecondBlood, StatId::EliminateZombie, StatKind::Add, 1, 0),
                                          Preset("curious_nose", AchievementId::CuriousNose, StatId::SecretFound, StatKind::Max, 1, 0)});
    // The statistic comes back as 1. That would meet the new preset's condition of 1, so the check
    // after this one tells which condition is in force.
    EXPECT_EQ(service.GetStatValue(StatId::EliminateZombie), 1.0f);
    EXPECT_FALSE(service.IsAchieved(AchievementId::SecondBlood)); // the stored condition 2 holds
    Platform::ScopedLogCapture log;
    // The stored document knows nothing of this statistic, so tracking it warns and changes
    // nothing, although the new list has an achievement for it.
    service.Track(StatId::SecretFound, 1);
    EXPECT_TRUE(log.Contains("Stat `SecretFound` is not exists!"));
    EXPECT_FALSE(service.IsAchieved(AchievementId::CuriousNose));
    EXPECT_EQ(service.GetAchievementValue(AchievementId::CuriousNose), 0.0f);
}

TEST_F(AchievementsServiceTest, AGoalMetByItsStartValueIsAchievedAtBootSilently) {
    // An Add stat starts from 0, which meets a condition of 0 at once.
    AchievementsService& service = Start({Preset("careful", AchievementId::Careful, StatId::WithoutDamage, StatKind::Add, 0, 0)});
    EXPECT_TRUE(service.IsAchieved(AchievementId::Careful));
    EXPECT_TRUE(Popups().empty());
    // No event is waiting either, whereas a goal reached through Track leaves one pending.
    EXPECT_TRUE(Kelmont::Analytics::Analyst::Pending().empty());
}

TEST_F(AchievementsServiceTest, TrackingNoneDoesNothingAndWarnsNothing) {
    AchievementsService& service = Start({Preset("butcher", AchievementId::Butcher, StatId::EliminateZombie, StatKind::Add, 100, 25)});
    // The capture opens after Start, so messages from the boot do not count.
    Platform::ScopedLogCapture log;
    service.Track(StatId::None, 5);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(service.GetStatValue(StatId::EliminateZombie), 0.0f);
}

// Two saves in flight: the one started later is what the store keeps, whichever completes last;
// and a save serialises the statistic as it was when the save started.
TEST_F(AchievementsServiceTest, TheNewestSaveWinsAndASaveKeepsTheValuesOfItsStart) {
    AchievementsService& service = Start({Preset("butcher", AchievementId::Butcher, StatId::EliminateZombie, StatKind::Add, 100, 0)});
    service.Track(StatId::EliminateZombie, 1);
    service.SaveDataAsync();
    service.Track(StatId::EliminateZombie, 1);
    service.SaveDataAsync();
    service.Track(StatId::EliminateZombie, 1); // after both saves started
    FinishSaves();
    const std::string stored = Platform::Prefs::GetString(AchievementsService::SaveKey);
    // The three possible outcomes differ: 1 would mean the older save won, 3 that the live value
    // was written, and 2 is the value at the start of the newer save. The comma in the search text
    // keeps 2 from matching 20.
    EXPECT_NE(stored.find("\"value\": 2,"), std::string::npos) << stored;
}

// Saves on real worker threads while gameplay goes on tracking: every round the store keeps the
// text of the round's last save, whatever order the workers finish in.
TEST_F(AchievementsServiceTest, WorkerSavesWhileTrackingGoOnStoreTheNewestStartedSave) {
    // The task mode is shared by the whole process, so it is remembered here and put back at the
    // end.
    const Platform::TaskMode mode = Platform::Tasks::Mode();
    Platform::Tasks::SetMode(Platform::TaskMode::Free);
    // The rounds track 5 * 11 = 55 in total. A condition of 1000 stays out of reach, so no
    // completion adds a save of its own.
    AchievementsService& service = Start({Preset("butcher", AchievementId::Butcher, StatId::EliminateZombie, StatKind::Add, 1000, 0)});
    int value = 0;
    for (int round = 0; round < 5; ++round) {
        for (int save = 0; save < 10; ++save) {
            service.Track(StatId::EliminateZombie, 1);
            ++value;
            service.SaveDataAsync();
        }
        // The first round expects 10, and the extra kill makes the live value 11. The second round
        // then expects 21, and the fifth 54.
        const int saved = value;
        service.Track(StatId::EliminateZombie, 1); // after the round's last save started
        ++value;
        // Each round waits for its own saves, so none is left to overwrite the next round's
        // result.
        FinishSaves();
        const std::string stored = Platform::Prefs::GetString(AchievementsService::SaveKey);
        // A failed expectation does not leave the test, so the task mode is still restored after
        // the loop.
        EXPECT_NE(stored.find("\"value\": " + std::to_string(saved) + ","), std::string::npos) << round << ": " << stored;
    }
    Platform::Tasks::SetMode(mode);
}

} // namespace
