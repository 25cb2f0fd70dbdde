/*
 * Runs the engine frame by frame to check that InstantSoundSystem ends sounds on time and hands
 * them back to their pools. A test fills the preset's table with pooled templates, MakeSound takes
 * a copy into the engine and plays it, and Run advances the clock and executes the systems until
 * the clip's length has passed. The entity count is read before the sound is made, so a sound that
 * leaks shows up as a count that does not come back down.
 */
#include <gtest/gtest.h>

#include "game/core/sound/InstantSoundSystem.h"
#include "game/core/sound/SoundPreset.h"
#include "platform/core/Time.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Vexmire;
using Platform::Vec3;
using SoundTest::SoundFixture;
using SoundTest::Tone;

namespace {

class InstantSoundSystemTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The base SetUp shuts the engine down, so the system has to be added after it.
        Kelmont::KelEngine::Add<InstantSoundSystem>(InstantSoundSystem::kPriority);
        Platform::SceneObject& object = Platform::SceneObject::Create("gun");
        preset = &object.AddComponent<SoundPreset>();
    }
    void TearDown() override {
        // The time scale is global; a test that fails while it is zero would otherwise freeze the
        // clock for the tests that follow.
        Platform::Time::SetTimeScale(1.0f);
        SoundFixture::TearDown();
    }
    // Frames of 1/60 s: the platform's, then the engine's.
    void Run(int aFrames) {
        for (int i = 0; i < aFrames; ++i) {
            _harness->Step(1);
            Kelmont::KelEngine::Execute();
        }
    }

    SoundPreset* preset = nullptr;
};

} // namespace

TEST_F(InstantSoundSystemTest, ASoundIsStoppedAfterItsClipLengthAndReturnedWithItsEntity) {
    // A pool of one copy lets the last check compare pointers: a second MakeSound can return the
    // same object if the first one really went back.
    preset->sounds = {{AddSoundPool("sfx_shot", {Tone("shot", 0.25)}, true, 1), SoundId::AttackPrimary}};
    const int before = Kelmont::KelEngine::EntitiesCount();
    InstantSound* sound = preset->MakeSound(SoundId::AttackPrimary, Vec3());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before + 1);
    Run(14); // 0.233 s
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->Poolable()->IsInPool());
    // 16 frames are 0.267 s, past the 0.25 s clip, where 14 frames were still short of it.
    Run(2);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->AudioSource()->IsPlaying());
    EXPECT_TRUE(sound->Poolable()->IsInPool());
    // The stop mark must be cleared on the way back to the pool, or the next user of this copy
    // would receive it already marked as finished.
    EXPECT_FALSE(sound->IsStopped);
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before);
    EXPECT_EQ(preset->MakeSound(SoundId::AttackPrimary, Vec3()), sound); // the pool's one copy again
}

TEST_F(InstantSoundSystemTest, ASoundIsHeldWhileTheTimeScaleIsZero) {
    preset->sounds = {{AddSoundPool("sfx_shot", {Tone("shot", 0.1)}, true, 1), SoundId::AttackPrimary}};
    InstantSound* sound = preset->MakeSound(SoundId::AttackPrimary, Vec3());
    Platform::Time::SetTimeScale(0.0f);
    // A full second of frames is ten times the clip's length, yet with the scale at zero none of
    // it counts and the sound keeps its place in the engine.
    Run(60);
    EXPECT_FALSE(sound->Poolable()->IsInPool());
    EXPECT_FLOAT_EQ(sound->Duration(), 0.1f);
    Platform::Time::SetTimeScale(1.0f);
    // 7 frames are 0.117 s of scaled time, just over the 0.1 s clip.
    Run(7);
    EXPECT_TRUE(sound->Poolable()->IsInPool());
}

TEST_F(InstantSoundSystemTest, ASoundThatNeverPlaysStillGoesBackToItsPool) {
    // One list holds a null clip and the other holds no clip. Neither can start, so there is no
    // playing time to wait for and a single frame must return both.
    preset->sounds = {{AddSoundPool("sfx_broken", {nullptr}, true, 1), SoundId::Kill},
                      {AddSoundPool("sfx_none", {}, true, 1), SoundId::Jump}};
    const int before = Kelmont::KelEngine::EntitiesCount();
    InstantSound* broken = preset->MakeSound(SoundId::Kill, Vec3());
    InstantSound* none = preset->MakeSound(SoundId::Jump, Vec3());
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(none, nullptr);
    Run(1);
    EXPECT_TRUE(broken->Poolable()->IsInPool());
    EXPECT_TRUE(none->Poolable()->IsInPool());
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before);
}

TEST_F(InstantSoundSystemTest, ManySoundsFinishOnTheFrameTheirTimeRunsOut) {
    preset->sounds = {{AddSoundPool("sfx_short", {Tone("s", 0.05)}, true, 4), SoundId::Step},
                      {AddSoundPool("sfx_long", {Tone("l", 0.5)}, true, 4), SoundId::Landing}};
    std::vector<InstantSound*> shorts, longs;
    // Short and long sounds are added alternately, so entities that leave the engine together sit
    // between ones that must stay.
    for (int i = 0; i < 4; ++i) {
        shorts.push_back(preset->MakeSound(SoundId::Step, Vec3()));
        longs.push_back(preset->MakeSound(SoundId::Landing, Vec3()));
    }
    // 4 frames are 0.067 s: beyond the 0.05 s clips and far from the 0.5 s ones.
    Run(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(shorts[static_cast<size_t>(i)]->Poolable()->IsInPool()) << i;
        EXPECT_FALSE(longs[static_cast<size_t>(i)]->Poolable()->IsInPool()) << i;
    }
}

TEST_F(InstantSoundSystemTest, ACopyOfAnInactiveTemplateJoinsTheEngineOnItsFirstTakeAndGoesBack) {
    // The last argument saves the template inactive, so its copy has not woken when the pool is
    // built and must join the engine on being taken.
    auto prefab = SoundTemplate("sfx_sleepy", {Tone("z", 0.05)}, true, 0, false);
    Kelmont::KelPoolPreset::Item item;
    item.prefab = prefab;
    item.initialSize = 1;
    Kelmont::KelPool::Add(item);
    preset->sounds = {{prefab, SoundId::Step}};
    const int before = Kelmont::KelEngine::EntitiesCount();
    // The second round takes a copy that has already woken once; the count must again rise by
    // exactly one.
    for (int round = 0; round < 2; ++round) {
        InstantSound* sound = preset->MakeSound(SoundId::Step, Vec3());
        ASSERT_NE(sound, nullptr) << round;
        EXPECT_TRUE(sound->IsPlaying()) << round;
        EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before + 1) << round;
        Run(4);
        EXPECT_TRUE(sound->Poolable()->IsInPool()) << round;
        EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before) << round;
    }
}
