/*
 * Tests how animation requests per track are played, held back or dropped. The fixture's play
 * handler records what the tracks decide to play, and the tests compare that record with the queue
 * of waiting requests. A request carries a track, a name, a loop flag, a lock flag and a force
 * flag; a locked track queues unforced requests until it is unlocked, and nothing is accepted
 * before the start call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/creatures/CreatureTracks.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::CreatureTracks;

namespace {

// One call of the play handler; the defaulted equality lets a test compare the whole record at
// once.
struct Played {
    int track;
    std::string name;
    bool loop;
    bool operator==(const Played&) const = default;
};

class CreatureTracksTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        _tracks.SetPlayHandler([this](int aTrack, const std::string& aName, bool aLoop) { _played.push_back({aTrack, aName, aLoop}); });
    }
    CreatureTracks _tracks;
    std::vector<Played> _played;
};

TEST_F(CreatureTracksTest, RequestsBeforeStartAreDropped) {
    _tracks.PlayAnimation(0, "idle", true, false, false);
    _tracks.PlayAnimation(1, "attack", false, true, true);
    EXPECT_TRUE(_played.empty());
    EXPECT_TRUE(_tracks.Queue().empty());
    _tracks.Start();
    // Had the early requests been queued, this unlock would replay the attack.
    _tracks.UnlockAnim(1);
    EXPECT_TRUE(_played.empty());
}

TEST_F(CreatureTracksTest, SameAnimationOnUnlockedTrackIsQueuedNotRestarted) {
    _tracks.Start();
    _tracks.PlayAnimation(0, "walk", true, false, false);
    _tracks.PlayAnimation(0, "walk", true, false, false);
    EXPECT_EQ(_played, (std::vector<Played>{{0, "walk", true}}));
    ASSERT_EQ(_tracks.Queue().size(), 1u);
    // Unlocking replays it while it is still current, so it waits once more.
    _tracks.UnlockAnim(0);
    EXPECT_EQ(_played.size(), 1u);
    EXPECT_EQ(_tracks.Queue().size(), 1u);
    // A different name on an unlocked track plays at once.
    _tracks.PlayAnimation(0, "idle", true, false, false);
    EXPECT_EQ(_played.back(), (Played{0, "idle", true}));
}

TEST_F(CreatureTracksTest, UnlockPlaysNewestOfItsTrackAndKeepsTheOther) {
    _tracks.Start();
    _tracks.PlayAnimation(1, "attack", false, true, false);
    _tracks.PlayAnimation(0, "walk", true, true, false);
    _tracks.PlayAnimation(1, "a", false, false, false);
    _tracks.PlayAnimation(1, "b", false, false, false);
    _tracks.PlayAnimation(0, "idle", true, false, false);
    _tracks.PlayAnimation(1, "c", true, true, false);
    // Four requests now wait: a, b and c for track 1, idle for track 0. Clearing the record leaves
    // just what the unlock plays.
    _played.clear();

    _tracks.UnlockAnim(1);
    EXPECT_EQ(_played, (std::vector<Played>{{1, "c", true}}));
    // The older a and b are discarded along with the played c.
    ASSERT_EQ(_tracks.Queue().size(), 1u);
    EXPECT_EQ(_tracks.Queue()[0].trackIndex, 0);
    EXPECT_EQ(_tracks.Queue()[0].currentAnimation, "idle");
    EXPECT_TRUE(_tracks.Get(1)->isLock); // the replayed request's own lock
    EXPECT_EQ(_tracks.Get(1)->currentAnimation, "c");
}

TEST_F(CreatureTracksTest, ForcedRequestOnLockedTrackPlaysAtOnceWithNewLock) {
    _tracks.Start();
    _tracks.PlayAnimation(1, "attack", false, true, false);
    _tracks.PlayAnimation(1, "hit", false, false, true);
    EXPECT_EQ(_played, (std::vector<Played>{{1, "attack", false}, {1, "hit", false}}));
    // The lock comes from the newest request: the hit asked for none, so the attack's lock is gone
    // and the fall below plays directly.
    EXPECT_FALSE(_tracks.Get(1)->isLock);
    EXPECT_TRUE(_tracks.Queue().empty());
    _tracks.PlayAnimation(1, "fall", true, false, false);
    EXPECT_EQ(_played.back(), (Played{1, "fall", true}));
}

TEST_F(CreatureTracksTest, UnknownTrackWarnsAndChangesNothing) {
    _tracks.Start();
    _tracks.PlayAnimation(2, "idle", true, false, false);
    _tracks.UnlockAnim(-1);
    EXPECT_TRUE(_played.empty());
    EXPECT_TRUE(_tracks.Queue().empty());
    EXPECT_EQ(_tracks.Get(2), nullptr);
}

} // namespace
