/*
 * Drives the music system through whole frames and checks when the player switches between its
 * action and idle songs. SetUp preloads songs 1 and 2, joins them as a theme and hands the player
 * to a system registered with the engine. Each test adds creatures and flips their on-screen flags
 * directly, then lets Run advance platform and engine together, so the outcome depends on how many
 * frames have run.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEntity.h"
#include "game/core/music/MusicSystem.h"
#include "game/creatures/CreatureVision.h"
#include "tests/game/core/music/MusicFixture.h"

using namespace Vexmire;
using MusicTest::MusicFixture;

namespace {

class MusicSystemTest : public MusicFixture {
protected:
    void SetUp() override {
        MusicFixture::SetUp();
        player = &MakePlayer();
        Preload(*player, {1, 2});
        player->AddTheme(1, 2, true); // battle / calm, idle first
        system = &Kelmont::KelEngine::Add<MusicSystem>(MusicSystem::kPriority);
        system->musicPlayer = player;
    }
    // A creature entity in the engine, on screen or not.
    CreatureVision& AddCreature(bool aOnScreen) {
        Platform::SceneObject& object = Platform::SceneObject::Create("zombie");
        auto& entity = object.AddComponent<Kelmont::KelEntity>();
        auto& vision = object.AddComponent<CreatureVision>();
        vision.IsOnScreen = aOnScreen;
        Kelmont::KelEngine::AddEntity(entity);
        return vision;
    }
    // Frames of the platform and the engine.
    void Run(int aFrames) {
        for (int i = 0; i < aFrames; ++i) {
            Frames(1);
            Kelmont::KelEngine::Execute();
        }
    }

    MusicPlayer* player = nullptr;
    MusicSystem* system = nullptr;
};

} // namespace

TEST_F(MusicSystemTest, TwoCreaturesOnScreenAreTooFewWhenThreeAreNeeded) {
    player->countToAction = 3;
    AddCreature(true);
    AddCreature(true);
    // The off-screen creature does not count: 2 of 3 are visible, so song 2 goes on until the
    // fourth creature makes it 3.
    AddCreature(false);
    Run(8);
    EXPECT_FALSE(player->IsActionMode());
    EXPECT_EQ(player->CurrentSongId(), 2);
    AddCreature(true);
    Run(4);
    EXPECT_TRUE(player->IsActionMode());
    EXPECT_EQ(player->CurrentSongId(), 1);
}

TEST_F(MusicSystemTest, ActionEndsTheIdleDelayAfterTheLastCreatureLeavesTheScreen) {
    CreatureVision& zombie = AddCreature(true);
    Run(1);
    EXPECT_TRUE(player->IsActionMode());
    zombie.IsOnScreen = false;
    int frames = 0;
    // The cap of 40 frames ends the loop even if action mode never does; the check after it then
    // fails.
    while (player->IsActionMode() && frames < 40) {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(player->IsActionMode());
    // 2 s of delay after the next check, which comes within 0.5 s.
    EXPECT_GE(frames * MusicTest::kFrame, 2.0);
    EXPECT_LE(frames * MusicTest::kFrame, 2.5 + MusicTest::kFrame);
}

TEST_F(MusicSystemTest, ACreatureBackOnScreenDuringTheDelayCancelsItWithoutRestartingTheTrack) {
    CreatureVision& zombie = AddCreature(true);
    Run(1);
    // Keeps the source playing now, so that finding the same pointer at the end shows the track
    // was not started anew on another source.
    Platform::AudioSourceComponent* action = player->CurrentSource();
    zombie.IsOnScreen = false;
    Run(4);
    EXPECT_TRUE(system->IsDelayBeforeIdle());
    zombie.IsOnScreen = true;
    Run(4);
    EXPECT_FALSE(system->IsDelayBeforeIdle());
    Run(16); // past the end of the delay it cancelled
    EXPECT_TRUE(player->IsActionMode());
    EXPECT_EQ(player->CurrentSource(), action);
}
