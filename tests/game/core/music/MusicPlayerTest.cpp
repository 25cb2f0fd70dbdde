/*
 * Checks MusicPlayer on the fixture's three short tones: waiting for loads, cross-fades, queued
 * themes, action and idle modes, pausing, muting and missing data. Most tests preload their tracks
 * first, because a play request for an unloaded track is handled differently. Time is counted in
 * frames of 1/8 s, so 8 frames are one second, and each wait is chosen to end just before or after
 * a fade or a track does.
 */
#include <gtest/gtest.h>

#include "tests/game/core/music/MusicFixture.h"

using namespace Vexmire;
using MusicTest::MusicFixture;
using Platform::ScopedLogCapture;

namespace {

class MusicPlayerTest : public MusicFixture {};

// Ids are positions in the playlist that the fixture writes, so these must follow the order of its
// songs.
constexpr int kLobby = 0;
constexpr int kBattle = 1;
constexpr int kCalm = 2;

} // namespace

TEST_F(MusicPlayerTest, WakingLoadsThePlaylistAndFindsTheMainTheme) {
    MusicPlayer& player = MakePlayer(2, "calm");
    ASSERT_EQ(player.Playlist().songs.size(), 3u);
    EXPECT_EQ(player.Playlist().path, "Music/");
    EXPECT_EQ(player.MainMenuTrackId(), kCalm);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, PlayOfATrackStillLoadingWarnsThenPlaysWhenTheLoadCompletes) {
    MusicPlayer& player = MakePlayer();
    player.PreloadTrack(kBattle);
    EXPECT_TRUE(player.IsLoading(kBattle));
    ScopedLogCapture log;
    // The request is remembered as well as warned about: playback starts later without a second
    // call, once the load completes.
    player.Play(kBattle);
    EXPECT_TRUE(log.Contains("Track `battle` not loaded!"));
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(_harness->StepUntil([&] { return player.IsPlaying(); }, 60));
    EXPECT_EQ(player.CurrentSongId(), kBattle);
    ASSERT_NE(player.CurrentSource(), nullptr);
    EXPECT_EQ(player.CurrentSource()->Clip()->GetName(), "battle");
    EXPECT_TRUE(player.CurrentSource()->IsPlaying());
}

TEST_F(MusicPlayerTest, OfTwoPendingRequestsOnlyTheFirstPlaysAndOnlyIfItsClipIsThere) {
    MusicPlayer& player = MakePlayer();
    player.PreloadTrack(kBattle);
    player.Play(kCalm);   // never loading: first in line, so the completion plays nothing
    player.Play(kBattle); // second in line: dropped
    ASSERT_TRUE(_harness->StepUntil([&] { return player.IsLoaded(kBattle); }));
    // One more frame, so that a play triggered just after the load would still be noticed.
    Frames(1);
    EXPECT_FALSE(player.IsPlaying());

    player.PreloadTrack(kCalm);
    player.Play(kCalm);   // first in line and loaded by then: plays
    player.Play(kBattle); // loaded, so it plays at once, then the completion replaces it
    ASSERT_TRUE(_harness->StepUntil([&] { return player.IsLoaded(kCalm); }));
    // The calm request was waiting and battle had already started; the finished load then serves
    // the waiting request, which takes over from battle.
    EXPECT_EQ(player.CurrentSongId(), kCalm);
}

TEST_F(MusicPlayerTest, APlayCrossFadesOnUnscaledTimeBetweenTheTwoSources) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kBattle, kCalm});
    player.AddTheme(kBattle, kCalm, true); // idle mode: the calm track, 1.2 s fade
    Platform::AudioSourceComponent* first = player.CurrentSource();
    ASSERT_NE(first, nullptr);
    // With game time stopped the fade has to continue, which shows that it runs on unscaled time.
    Platform::Time::SetTimeScale(0.0f);
    Frames(5); // 0.625 s
    // 0.625 / 1.2 is about 0.52, roughly halfway through the fade. Five more frames make 1.25 s,
    // just past its end.
    EXPECT_NEAR(first->Volume(), 0.625f / 1.2f, 1e-3f);
    Frames(5);
    EXPECT_FLOAT_EQ(first->Volume(), 1.0f);
    Platform::Time::SetTimeScale(1.0f);
    player.ActionMode();
    EXPECT_TRUE(player.IsActionMode());
    EXPECT_EQ(player.CurrentSongId(), kBattle);
    EXPECT_NE(player.CurrentSource(), first);
    // Two frames are 0.25 s, enough for the 0.2 s fade. By then the old source has stopped and the
    // new one is at full volume.
    Frames(2); // 0.2 s action fade over
    EXPECT_FLOAT_EQ(player.CurrentSource()->Volume(), 1.0f);
    EXPECT_FALSE(first->IsPlaying());
}

TEST_F(MusicPlayerTest, AQueuedThemePlaysWhenTheCurrentTrackEnds) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kLobby, kCalm});
    player.PlayMainTheme();
    EXPECT_EQ(player.CurrentSongId(), kLobby);
    // Passing false queues the theme instead of starting it. Battle is not preloaded, which is
    // fine because only the idle track, calm, is played here.
    player.AddTheme(kBattle, kCalm, false);
    EXPECT_EQ(player.CurrentPlaylist().size(), 1u);
    EXPECT_EQ(player.CurrentSongId(), kLobby);
    // The lobby tone lasts 0.5 s, or 4 frames, so after 3 frames it is still the current song. The
    // wait below lets it end and the queued theme follow.
    Frames(3);
    EXPECT_EQ(player.CurrentSongId(), kLobby);
    ASSERT_TRUE(_harness->StepUntil([&] { return player.CurrentSongId() == kCalm; }, 12));
    EXPECT_TRUE(player.CurrentPlaylist().empty());
    EXPECT_EQ(player.CurrentTheme(), (MusicPlayer::ThemeItem{kBattle, kCalm, false}));
}

TEST_F(MusicPlayerTest, ASingleThemeIgnoresModesAndIdleModeStartsAQueuedTheme) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kLobby, kBattle, kCalm});
    player.PlayMainTheme();
    // The mode flag changes even for a single theme, but the track stays the same.
    player.ActionMode();
    EXPECT_TRUE(player.IsActionMode());
    EXPECT_EQ(player.CurrentSongId(), kLobby);
    player.IdleMode();
    EXPECT_EQ(player.CurrentSongId(), kLobby);

    player.AddTheme(kBattle, kCalm, true);
    EXPECT_EQ(player.CurrentSongId(), kCalm);
    player.ActionMode();
    EXPECT_EQ(player.CurrentSongId(), kBattle);
    player.AddTheme(kLobby, kLobby, false, true);
    player.IdleMode(); // the queued theme, not the current theme's idle track
    EXPECT_EQ(player.CurrentSongId(), kLobby);
    EXPECT_TRUE(player.CurrentPlaylist().empty());
    EXPECT_TRUE(player.CurrentTheme().isSingle);
}

TEST_F(MusicPlayerTest, ModesDoNotChangeWhileNothingPlays) {
    MusicPlayer& player = MakePlayer();
    // With nothing playing the request is ignored, so the flag does not carry over to a later
    // play.
    player.ActionMode();
    EXPECT_FALSE(player.IsActionMode());
}

TEST_F(MusicPlayerTest, ResumeContinuesFromThePausedPosition) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kBattle});
    player.Play(kBattle);
    Frames(3);
    Platform::AudioSourceComponent* source = player.CurrentSource();
    // Read before the pause, because the source keeps running during the fade out. Resuming must
    // return to this position, not to where the fade ended.
    const double paused = source->Time();
    EXPECT_GT(paused, 0.2);
    player.Pause();
    // Nine frames are 1.125 s, just over the length of the fade.
    Frames(9); // the 1 s fade is over
    EXPECT_FALSE(source->IsPlaying());
    player.Resume();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), paused, 1e-6);
    Frames(8);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, PauseThenResumeWithinTheFadeKeepsTheMusicPlaying) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kBattle});
    player.Play(kBattle);
    Frames(2);
    Platform::AudioSourceComponent* source = player.CurrentSource();
    player.Pause();
    Frames(2);
    player.Resume();
    // Counted from the pause, 2 + 12 frames are 1.75 s, well past its 1 s fade. If resuming had
    // not cancelled that fade, its end would stop the source by now.
    Frames(12); // past the end of the pause fade
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    EXPECT_EQ(player.CurrentSource(), source);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(MusicPlayerTest, StopFadesOutAndMuteStopsAndBlocksPlays) {
    MusicPlayer& player = MakePlayer();
    Preload(player, {kBattle, kCalm});
    player.Play(kBattle);
    Frames(2);
    Platform::AudioSourceComponent* source = player.CurrentSource();
    player.Stop();
    // The player reports silence at once, although the source itself goes on until its fade is
    // over.
    EXPECT_FALSE(player.IsPlaying());
    Frames(9);
    EXPECT_FALSE(source->IsPlaying());

    player.SetMute(true);
    // A play while muted is dropped and not kept for later, so lifting the mute below starts
    // nothing.
    player.Play(kCalm);
    EXPECT_FALSE(player.IsPlaying());
    player.SetMute(false);
    Frames(1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, FewerThanTwoSourcesAssertAndStaySilent) {
    ScopedLogCapture log;
    MusicPlayer& player = MakePlayer(1);
    EXPECT_TRUE(log.Contains("MusicData component requires two AudioSources!"));
    // The fixture sets this counter to zero before each test, so the single break comes from
    // waking this player.
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 1);
    Preload(player, {kLobby});
    player.PlayMainTheme();
    Frames(2);
    EXPECT_EQ(player.CurrentSource(), nullptr);
}

TEST_F(MusicPlayerTest, AMissingMainThemeOrPlaylistPlaysNothingAndNeverIndexesOutOfRange) {
    {
        MusicPlayer& player = MakePlayer(2, "opera");
        // Starts after the player has woken, so both messages checked below come from the calls in
        // this block.
        ScopedLogCapture log;
        EXPECT_EQ(player.MainMenuTrackId(), -1);
        player.PlayMainTheme();
        player.PreloadTrack(-1);
        player.Play(7);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(log.Contains("Main theme `opera` is not in the playlist"));
        EXPECT_TRUE(log.Contains("Music track 7 is not in the playlist!"));
    }
    std::filesystem::remove(_data.Path() + "/Data/music_playlist.asset.json");
    // Without this the playlist loaded by the first player could be served from the cache,
    // although its file has just been removed.
    Platform::Assets::ClearCache();
    ScopedLogCapture log;
    MusicPlayer& empty = MakePlayer();
    EXPECT_TRUE(empty.Playlist().songs.empty());
    // With no songs even id 0 is out of range, so each of these calls has to cope with an index it
    // cannot use.
    empty.PreloadTrack(0);
    empty.PlayMainTheme();
    empty.AddTheme(0, 0, true);
    empty.PlayNext();
    Frames(2);
    EXPECT_FALSE(empty.IsPlaying());
}
