/*
 * Checks the arithmetic of the run counters without an engine, a clock or a save. Some ids add to
 * a total and others overwrite it, and collected money is the latest amount less a starting cash
 * that spending lowers.
 */
#include <gtest/gtest.h>

#include "game/progress/AwesomeService.h"
#include "game/progress/TrackService.h"
#include "platform/core/Random.h"

using Vexmire::AwesomeService;
using Vexmire::TrackService;

namespace {

// Kills add up to 2 + 1 = 3, while the second money amount replaces the first: 55 - 40 = 15. A
// lower floor replaces a higher one too.
TEST(TrackService, CountersAddWhileMoneyAndFloorAreSet) {
    TrackService track;
    track.SetCash(40);
    track.Track(TrackService::Id::KillEnemy, 2);
    track.Track(TrackService::Id::KillEnemy, 1);
    track.Track(TrackService::Id::SecretFound, 1);
    track.Track(TrackService::Id::Revive, 1);
    track.Track(TrackService::Id::CollectMoney, 70);
    track.Track(TrackService::Id::CollectMoney, 55);
    track.Track(TrackService::Id::FloorReached, 3);
    track.Track(TrackService::Id::FloorReached, 2);
    EXPECT_EQ(track.EnemiesKilled(), 3);
    EXPECT_EQ(track.SecretsFound(), 1);
    EXPECT_EQ(track.Revives(), 1);
    EXPECT_EQ(track.MoneyCollected(), 15);
    EXPECT_EQ(track.FloorReached(), 2);
}

TEST(TrackService, MoneySpentDoesNotCountAgainstMoneyCollected) {
    TrackService track;
    track.SetCash(120);
    track.Track(TrackService::Id::CollectMoney, 150);
    EXPECT_EQ(track.MoneyCollected(), 30);
    // Spending lowers the base from 120 to 70, so 150 now reads as 80 collected, and 110 later
    // reads as 40.
    track.SpendCash(50);
    EXPECT_EQ(track.MoneyCollected(), 80);
    track.Track(TrackService::Id::CollectMoney, 110);
    EXPECT_EQ(track.MoneyCollected(), 40);
}

TEST(TrackService, ResetKeepsTheStartingMoneyAndReadsNothingCollected) {
    TrackService track;
    track.Track(TrackService::Id::KillEnemy, 4);
    track.SetRevives(2);
    // Reset also brings the current amount level with the base of 120; otherwise collected money
    // would read below zero.
    track.SetCash(120).Reset();
    EXPECT_EQ(track.MoneyCollected(), 0);
    EXPECT_EQ(track.EnemiesKilled(), 0);
    EXPECT_EQ(track.Revives(), 0);
    track.Track(TrackService::Id::CollectMoney, 125);
    EXPECT_EQ(track.MoneyCollected(), 5);
}

TEST(AwesomeService, ExplosionsAreCountedFluently) {
    AwesomeService awesome;
    EXPECT_EQ(awesome.Explosion().Explosion().Explosions(), 2);
}

} // namespace
