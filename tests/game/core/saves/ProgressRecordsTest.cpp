/*
 * Checks how the level, secret, challenge and statistics records behave in memory and how their
 * loaders turn them into stored JSON text and back. Tests change a record directly, write one and
 * look at the text, or store a text and load it. The loaders for levels, secrets and statistics
 * share one cached object between calls, so a test that needs the text parsed again must drop the
 * cache first. A stored text may be absent, cut short, foreign or of another version, and loading
 * must still give a usable record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/saves/ChallengesBoxLoader.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SaveStatsLoader.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "tests/game/core/saves/SavesFixture.h"

using namespace Vexmire;

using ProgressRecordsTest = SavesFixture;

TEST_F(ProgressRecordsTest, AFreshInstallationUnlocksOnlyTheFirstLevelAndHasNoRecords) {
    Platform::ScopedLogCapture log;
    const auto levels = LevelBoxLoader::Load(LevelBoxLoader::SaveKey);
    EXPECT_EQ(levels->unlocked, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(levels->IsAvailable(0));
    EXPECT_FALSE(levels->IsAvailable(1));
    EXPECT_TRUE(log.Contains("Levels `levels_slot_0` data not found."));

    const auto secrets = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey);
    // Lower is better for times and revives, so these records start at huge values that a real
    // result will beat. The untouched values still enter the totals, hence 11 * 99999 revives.
    EXPECT_EQ(secrets->time, std::vector<float>(11, 9999999.0f));
    EXPECT_EQ(secrets->revives, std::vector<int32_t>(11, 99999));
    EXPECT_EQ(secrets->GetTotalRevives(), 11 * 99999);
    EXPECT_FLOAT_EQ(secrets->GetTotalTime(), 11 * 9999999.0f);
    EXPECT_EQ(secrets->GetTotalSecrets(), 23);
    EXPECT_EQ(secrets->GetTotalFoundedSecrets(), 0);

    const auto challenges = ChallengesBoxLoader::Load(ChallengesBoxLoader::SaveKey);
    // Eleven levels with three challenges each make 33 stars.
    EXPECT_EQ(challenges->GetTotalStars(), 33);
    EXPECT_EQ(challenges->GetTotalAchievedStars(), 0);
    EXPECT_TRUE(log.Contains("Challenges `challenges_slot_0` data not found."));

    const auto stats = SaveStatsLoader::Load(SaveStatsLoader::SaveKey);
    EXPECT_TRUE(stats->statList.empty());
    EXPECT_FALSE(log.Contains("Stats `stats_slot_0` data not found.")); // the default document is current
}

TEST_F(ProgressRecordsTest, BestRecordsKeepTheBetterValue) {
    SecretsBox box;
    // Each setter keeps the better of old and new and returns the box for chaining. The lower
    // value wins for time and revives (75 stays against 80), the higher for kills and money (500
    // stays against 100).
    box.SetTime(2, 75.0f).SetTime(2, 80.0f);
    EXPECT_FLOAT_EQ(box.GetTimeFor(2), 75.0f);
    box.SetKills(2, 12).SetKills(2, 10);
    EXPECT_EQ(box.GetKillsFor(2), 12);
    box.SetMoney(2, 300).SetMoney(2, 500).SetMoney(2, 100);
    EXPECT_EQ(box.GetMoneyFor(2), 500);
    box.SetRevives(2, 3).SetRevives(2, 5);
    EXPECT_EQ(box.revives[2], 3);
}

TEST_F(ProgressRecordsTest, IndexesOutsideTheSecretsArraysAreIgnored) {
    SecretsBox box;
    const SecretsBox fresh;
    // The per-level arrays hold 11 entries, so 11 is the first index past them. Money 5 and time 1
    // would beat a fresh record, so a write diverted to a valid slot would show in the comparisons
    // below.
    for (const int index : {-1, 11, 23, 1000000}) {
        box.SetMoney(index, 5).SetKills(index, 5).SetTime(index, 1.0f).SetRevives(index, 0);
        EXPECT_EQ(box.GetMoneyFor(index), 0) << index;
        EXPECT_EQ(box.GetKillsFor(index), 0) << index;
        EXPECT_EQ(box.GetTimeFor(index), 0.0f) << index;
    }
    box.SetSecret(23, 1).SetSecret(-1, 1);
    // A secret that does not exist reads -1, which keeps it apart from 0, one not found yet. With
    // 23 secrets the last valid index is 22.
    EXPECT_EQ(box.GetSecret(23), -1);
    EXPECT_EQ(box.GetSecret(-1), -1);
    EXPECT_EQ(box.secrets, fresh.secrets);
    EXPECT_EQ(box.money, fresh.money);
    EXPECT_EQ(box.time, fresh.time);
    box.SetSecret(22, 1);
    EXPECT_EQ(box.GetSecret(22), 1);
    EXPECT_EQ(box.GetTotalFoundedSecrets(), 1);
}

TEST_F(ProgressRecordsTest, ShorterStoredArraysAreReadAndWrittenOnlyWithinTheirLength) {
    Store("secrets_slot_0", R"({ "version": 1, "secrets": [ 1, 1 ], "money": [ 5 ], "time": [ "12.5" ], "revives": [ ], "kills": [ 3 ] })");
    Store("challenges_slot_0", R"({ "version": 1, "challenges": [ 1, 0, 1, 1 ] })");
    Store("levels_slot_0", R"({ "version": 1, "unlocked_levels": [ 1, 1 ] })");

    const auto secrets = SecretsBoxLoader::Load("secrets_slot_0");
    EXPECT_EQ(secrets->GetTotalSecrets(), 2);
    EXPECT_EQ(secrets->GetSecret(5), -1);
    // The limits are the lengths of the loaded arrays, not 11 or 23: money holds one entry, so
    // index 4 is dropped although a full record would take it.
    secrets->SetMoney(4, 900).SetTime(3, 1.0f).SetRevives(0, 1).SetKills(10, 7);
    EXPECT_EQ(secrets->money, std::vector<int32_t>{5});
    EXPECT_TRUE(secrets->revives.empty());
    EXPECT_FLOAT_EQ(secrets->GetTimeFor(0), 12.5f);
    EXPECT_EQ(secrets->GetTotalRevives(), 0);

    const auto challenges = ChallengesBoxLoader::Load("challenges_slot_0");
    // Entries lie at level * 3 + challenge. Level 0 covers entries 0 to 2, which are 1, 0, 1 and
    // give 2 stars; level 1 starts at entry 3, and its challenge 1 would be entry 4, past the end.
    EXPECT_EQ(challenges->GetAchievedStars(0), 2);
    EXPECT_EQ(challenges->GetAchievedStars(1), 1); // only entry 3 of level 1 is stored
    EXPECT_EQ(challenges->GetValue(1, 1), 0);
    challenges->SetValue(1, 2, 1).SetValue(10, 0, 1);
    EXPECT_EQ(challenges->challenges, (std::vector<int32_t>{1, 0, 1, 1}));

    // The level exit may unlock a level past a shortened array; the unlock is kept.
    const auto levels = LevelBoxLoader::Load("levels_slot_0");
    EXPECT_FALSE(levels->IsAvailable(5));
    // Unlike the setters above, Unlock lengthens a short array: two entries grow to six, with
    // zeros filling 2 to 4.
    levels->Unlock(5);
    EXPECT_TRUE(levels->IsAvailable(5));
    EXPECT_EQ(levels->unlocked, (std::vector<int32_t>{1, 1, 0, 0, 0, 1}));
}

TEST_F(ProgressRecordsTest, ChallengeAndLevelIndexesOutsideTheRecordAreSafe) {
    ChallengesBox box;
    struct Case {
        int level;
        int challenge;
    };
    // Level and challenge must each be checked, not just the flat index: {1, -3} would land on
    // entry 0 and {0, 3} on the first entry of level 1. With level 2147483647 the multiplication
    // by 3 would overflow an int.
    for (const Case c : {Case{-1, 0}, Case{11, 0}, Case{0, 3}, Case{0, -1}, Case{1, -3}, Case{2147483647, 2}}) {
        box.SetValue(c.level, c.challenge, 1);
        EXPECT_EQ(box.GetValue(c.level, c.challenge), 0) << c.level << "/" << c.challenge;
    }
    EXPECT_EQ(box.GetTotalAchievedStars(), 0);
    EXPECT_EQ(box.GetAchievedStars(11), 0);
    box.SetValue(10, 2, 1).SetValue(10, 0, 1);
    // Level 10, challenge 2 is 10 * 3 + 2 = 32, the last entry.
    EXPECT_EQ(box.challenges[32], 1);
    EXPECT_EQ(box.GetAchievedStars(10), 2);

    LevelBox levels; // the hard-mode levels sit outside the 11 of the record
    // Growth stops at the 11 levels of the record, so Unlock(11) leaves a full array as it is.
    levels.Unlock(11).Unlock(-1).Unlock(1);
    EXPECT_EQ(levels.unlocked.size(), 11u);
    EXPECT_FALSE(levels.IsAvailable(11));
    EXPECT_TRUE(levels.IsAvailable(1));
}

TEST_F(ProgressRecordsTest, StoredTextsHaveTheDocumentForm) {
    LevelBox levels;
    levels.Unlock(1);
    LevelBoxLoader::Write("levels_slot_0", levels);
    EXPECT_EQ(Stored("levels_slot_0"), R"({ "version": 1, "unlocked_levels": [ 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 ] })");

    auto stats = std::make_shared<SaveStats>();
    // The fields of StatItem are time, secrets, kills, money and cash, as the stored text below
    // shows.
    stats->AddData(0, StatItem{75.5f, 2, 10, 300, 100}).AddData(1, StatItem{60.0f, 0, 4, 120, 120});
    // Runs after the items are in and before the loader stores the record; the other tests that
    // write items keep the same order.
    stats->Write();
    SaveStatsLoader::Write("stats_slot_0", stats);
    // A time with a fraction is stored as quoted text, a whole one as a plain number: "75.5" but
    // 60.
    EXPECT_EQ(
        Stored("stats_slot_0"),
        R"({ "version": 1, "stats": { "count": 2, "item_0": { "time": "75.5", "secrets": 2, "kills": 10, "money": 300, "cash": 100 }, )"
        R"("item_1": { "time": 60, "secrets": 0, "kills": 4, "money": 120, "cash": 120 } } })");

    ChallengesBox challenges;
    challenges.SetValue(0, 1, 1);
    ChallengesBoxLoader::Write("challenges_slot_0", challenges);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves the rest open.
    EXPECT_EQ(Stored("challenges_slot_0").rfind(R"({ "version": 1, "challenges": [ 0, 1, 0, 0,)", 0), 0u);

    SecretsBox secrets;
    secrets.SetTime(0, 61.25f);
    const std::string text = SecretsBoxLoader::Serialize(secrets);
    EXPECT_EQ(text.rfind(R"({ "version": 1, "secrets": [ 0,)", 0), 0u);
    EXPECT_NE(text.find(R"("time": [ "61.25", 9999999,)"), std::string::npos);
}

TEST_F(ProgressRecordsTest, RecordsReadBackWhatWasWritten) {
    auto secrets = std::make_shared<SecretsBox>();
    secrets->SetSecret(4, 1).SetTime(3, 42.5f).SetMoney(3, 250).SetKills(3, 9).SetRevives(3, 1);
    SecretsBoxLoader::Write("secrets_slot_0", secrets);
    LevelBox levels;
    levels.Unlock(3);
    LevelBoxLoader::Write("levels_slot_0", levels);
    ChallengesBox challenges;
    challenges.SetValue(3, 2, 1);
    ChallengesBoxLoader::Write("challenges_slot_0", challenges);
    auto stats = std::make_shared<SaveStats>();
    stats->AddData(0, StatItem{12.25f, 1, 2, 3, 1});
    stats->Write();
    SaveStatsLoader::Write("stats_slot_0", stats);
    // Without this, Load would hand back the cached objects, such as the secrets and statistics
    // just written, and the stored texts would go unread.
    ForgetRecords();

    const auto secretsRead = SecretsBoxLoader::Load("secrets_slot_0");
    EXPECT_EQ(secretsRead->GetSecret(4), 1);
    EXPECT_FLOAT_EQ(secretsRead->GetTimeFor(3), 42.5f);
    EXPECT_EQ(secretsRead->GetMoneyFor(3), 250);
    EXPECT_EQ(secretsRead->revives[3], 1);
    EXPECT_TRUE(LevelBoxLoader::Load("levels_slot_0")->IsAvailable(3));
    EXPECT_EQ(ChallengesBoxLoader::Load("challenges_slot_0")->GetValue(3, 2), 1);
    const auto statsRead = SaveStatsLoader::Load("stats_slot_0");
    ASSERT_EQ(statsRead->statList.size(), 1u);
    EXPECT_EQ(statsRead->statList[0], (StatItem{12.25f, 1, 2, 3, 1}));
}

TEST_F(ProgressRecordsTest, LevelsSecretsAndStatsAreSharedChallengesAreNot) {
    const auto levels = LevelBoxLoader::Load("levels_slot_0");
    EXPECT_EQ(LevelBoxLoader::Load("levels_slot_0"), levels);
    levels->Unlock(4);
    EXPECT_TRUE(LevelBoxLoader::Load("levels_slot_0")->IsAvailable(4)); // a change made by one caller is seen by all

    const auto secrets = SecretsBoxLoader::Load("secrets_slot_0");
    EXPECT_EQ(SecretsBoxLoader::Load("secrets_slot_0"), secrets);
    const auto stats = SaveStatsLoader::Load("stats_slot_0");
    EXPECT_EQ(SaveStatsLoader::Load("stats_slot_0"), stats);
    // Both results live until the comparison is over, so different pointers do mean two separate
    // objects. A change to one loaded challenges record is not seen through another.
    EXPECT_NE(ChallengesBoxLoader::Load("challenges_slot_0"), ChallengesBoxLoader::Load("challenges_slot_0"));

    // A given target becomes the cache; the statistics and secrets writers cache what they write.
    auto target = std::make_shared<LevelBox>();
    EXPECT_EQ(LevelBoxLoader::Load("levels_slot_0", target), target);
    EXPECT_EQ(LevelBoxLoader::Load("levels_slot_0"), target);
    auto written = std::make_shared<SecretsBox>();
    SecretsBoxLoader::Write("secrets_slot_0", written);
    EXPECT_EQ(SecretsBoxLoader::Load("secrets_slot_0"), written);
    auto writtenStats = std::make_shared<SaveStats>();
    SaveStatsLoader::Write("stats_slot_0", writtenStats);
    EXPECT_EQ(SaveStatsLoader::Load("stats_slot_0"), writtenStats);
    auto writtenLevels = LevelBox();
    LevelBoxLoader::Write("levels_slot_0", writtenLevels);
    // The level writer stores the text but leaves the cache alone, so Load still returns target
    // and not what was just written.
    EXPECT_EQ(LevelBoxLoader::Load("levels_slot_0"), target);
}

TEST_F(ProgressRecordsTest, StatisticsAppendReplaceAndIgnoreByIndex) {
    SaveStats stats;
    // An index inside the list replaces that item, one at or past its end appends, and a negative
    // one does nothing. Index 5 on an empty list therefore becomes item 0, which the next call
    // replaces.
    stats.AddData(5, StatItem{10.0f, 1, 1, 10, 0}); // a gap index lands at the end
    ASSERT_EQ(stats.statList.size(), 1u);
    stats.AddData(0, StatItem{20.0f, 2, 2, 20, 5});
    ASSERT_EQ(stats.statList.size(), 1u);
    EXPECT_EQ(stats.statList[0].time, 20.0f);
    stats.AddData(-1, StatItem{30.0f, 3, 3, 30, 0});
    EXPECT_EQ(stats.statList.size(), 1u);
    stats.AddData(1, StatItem{105.25f, 1, 4, 100, 40});
    EXPECT_EQ(stats.TotalSecrets(), 3);
    EXPECT_EQ(stats.TotalKills(), 6);
    // Money is counted net of cash: 15 + 60 = 75.
    EXPECT_EQ(stats.TotalMoney(), (20 - 5) + (100 - 40));
    // 20 + 105.25 seconds split into 2 whole minutes in x, the remaining 5.25 seconds in y, and
    // the fraction again as 25 hundredths in z.
    const Platform::Vec3 time = stats.TotalTime(); // 125.25 s
    EXPECT_FLOAT_EQ(time.x, 2.0f);
    EXPECT_FLOAT_EQ(time.y, 5.25f);
    EXPECT_NEAR(time.z, 25.0f, 0.01f);
}

TEST_F(ProgressRecordsTest, StatisticsTrustNoCountBeyondTheirMembers) {
    Platform::ScopedLogCapture log;
    Store("stats_slot_0", R"({ "version": 1, "stats": { "count": 2000000000, "item_0": { "time": 5, "kills": 2 } } })");
    const auto stats = SaveStatsLoader::Load("stats_slot_0");
    // The object has two members, count and item_0, and the list may not outgrow them whatever the
    // count says.
    EXPECT_LE(stats->statList.size(), 2u);
    EXPECT_EQ(stats->statList[0].kills, 2);
    EXPECT_TRUE(log.Contains("[SaveStats] The statistics promise 2000000000 items"));

    // The statistics are cached, so the next text is parsed only after a reset.
    SaveStatsLoader::ResetCache();
    Store("stats_slot_0", R"({ "version": 1, "stats": { "count": -4 } })");
    EXPECT_TRUE(SaveStatsLoader::Load("stats_slot_0")->statList.empty());

    SaveStatsLoader::ResetCache();
    Store("stats_slot_0", R"({ "version": 1, "stats": 7 })");
    EXPECT_TRUE(SaveStatsLoader::Load("stats_slot_0")->statList.empty());
}

// Truncated, edited or foreign documents: no loader crashes, and each keeps its fresh values when
// the document is not a current one (the statistics keep an empty list).
TEST_F(ProgressRecordsTest, BrokenDocumentsKeepTheRecordsDefaults) {
    // The version 2 and the unversioned object both unlock three levels. A fresh record unlocks
    // one, so accepting either would show in the comparison.
    const std::vector<std::string> documents = {
        "",
        "{",
        "}",
        "]]]",
        "{ \"version\": \"1",
        "{ \"version\": 2, \"unlocked_levels\": [ 1, 1, 1 ] }",
        "{ \"unlocked_levels\": [ 1, 1, 1 ] }",
        "[ 1, 2, 3 ]",
        "not json at all",
        "{ \"version\": 1\\u12",
        "\"version\": 1",
        "{ \"version\": 99999999999999999999 }",
        "\xff\xfe\x00{\x01",
    };
    const LevelBox freshLevels;
    const SecretsBox freshSecrets;
    const ChallengesBox freshChallenges;
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        Platform::ScopedLogCapture log;
        // Has to come in each round, or the records cached for the previous document would answer
        // for this one.
        ForgetRecords();
        for (const char* key : {"levels_slot_0", "secrets_slot_0", "challenges_slot_0", "stats_slot_0"})
            Store(key, text);
        EXPECT_EQ(LevelBoxLoader::Load("levels_slot_0")->unlocked, freshLevels.unlocked);
        EXPECT_EQ(SecretsBoxLoader::Load("secrets_slot_0")->time, freshSecrets.time);
        EXPECT_EQ(ChallengesBoxLoader::Load("challenges_slot_0")->challenges, freshChallenges.challenges);
        EXPECT_TRUE(SaveStatsLoader::Load("stats_slot_0")->statList.empty());
    }
}

TEST_F(ProgressRecordsTest, ACurrentDocumentCutShortKeepsWhatItCompleted) {
    // The lenient reader keeps the members completed before the cut; missing arrays read empty,
    // and the records answer safely at every index.
    const std::string text = "{ \"version\": 1, \"unlocked_levels\": [ 1, 1, 0";
    // The last 0 has neither comma nor bracket after it, so it is not complete and the levels read
    // 1, 1. The other two records get a current version but none of their own arrays.
    for (const char* key : {"levels_slot_0", "secrets_slot_0", "challenges_slot_0"})
        Store(key, text);
    const auto levels = LevelBoxLoader::Load("levels_slot_0");
    EXPECT_EQ(levels->unlocked, (std::vector<int32_t>{1, 1}));
    EXPECT_FALSE(levels->IsAvailable(2));
    const auto secrets = SecretsBoxLoader::Load("secrets_slot_0");
    EXPECT_TRUE(secrets->time.empty());
    EXPECT_EQ(secrets->GetSecret(0), -1);
    // With no array to write to, the setter does nothing yet still returns the box. The getter
    // then gives 0, not the large starting value of a fresh record.
    EXPECT_EQ(secrets->SetTime(0, 5.0f).GetTimeFor(0), 0.0f);
    const auto challenges = ChallengesBoxLoader::Load("challenges_slot_0");
    EXPECT_EQ(challenges->GetTotalStars(), 0);
    EXPECT_EQ(challenges->SetValue(0, 0, 1).GetAchievedStars(0), 0);
}

TEST_F(ProgressRecordsTest, AnUnreadableDocumentIsReportedNamingItsKey) {
    Platform::ScopedLogCapture log;
    Store("levels_slot_0", "{ \"version\": \"1");
    const auto levels = LevelBoxLoader::Load("levels_slot_0");
    EXPECT_TRUE(levels->IsAvailable(0));
    EXPECT_TRUE(log.Contains("[LevelsBoxLoader] The document under `levels_slot_0` cannot be read"));
    EXPECT_EQ(Stored("levels_slot_0"), "{ \"version\": \"1"); // what was there is not lost by reading
    // Writing is the step that would destroy the unreadable text, so it is kept under the key with
    // .unread added.
    LevelBoxLoader::Write("levels_slot_0", *levels);
    EXPECT_EQ(Stored("levels_slot_0.unread"), "{ \"version\": \"1"); // nor by writing the record over it
}

TEST_F(ProgressRecordsTest, ADocumentOfAnotherVersionIsKeptBeforeItIsWrittenOver) {
    const std::string newer = R"({ "version": 2, "secrets": [ 1, 1, 1 ] })";
    Store("secrets_slot_0", newer);
    const auto secrets = SecretsBoxLoader::Load("secrets_slot_0");
    // The newer document has three secrets found; a total of 0 shows that none were taken over
    // from it.
    EXPECT_EQ(secrets->GetTotalFoundedSecrets(), 0);
    SecretsBoxLoader::Write("secrets_slot_0", secrets);
    EXPECT_EQ(Stored("secrets_slot_0.unread"), newer);
    // A fresh installation keeps nothing.
    ChallengesBoxLoader::Load("challenges_slot_0");
    EXPECT_FALSE(Platform::Prefs::HasKey("challenges_slot_0.unread"));
}

TEST_F(ProgressRecordsTest, TimesWrittenWithADecimalCommaReadBack) {
    Platform::ScopedCulture culture("de-DE");
    auto secrets = std::make_shared<SecretsBox>();
    secrets->SetTime(0, 75.5f);
    // The German culture writes 75.5 as 75,5. The quotes around the text keep that comma from
    // being taken for an array separator, and the loads below read it under the same culture.
    SecretsBoxLoader::Write("secrets_slot_0", secrets);
    EXPECT_NE(Stored("secrets_slot_0").find(R"("time": [ "75,5", )"), std::string::npos);
    auto stats = std::make_shared<SaveStats>();
    stats->AddData(0, StatItem{12.25f, 0, 0, 0, 0}).Write();
    SaveStatsLoader::Write("stats_slot_0", stats);
    ForgetRecords();
    EXPECT_FLOAT_EQ(SecretsBoxLoader::Load("secrets_slot_0")->GetTimeFor(0), 75.5f);
    EXPECT_FLOAT_EQ(SaveStatsLoader::Load("stats_slot_0")->statList.at(0).time, 12.25f);
}
