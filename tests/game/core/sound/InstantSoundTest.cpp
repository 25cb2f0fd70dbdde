/*
 * Exercises InstantSound on its own, without the system that normally ends it, along with the
 * simpler EmbedSound. Sounds come from real pools through Take, are played directly, and Finish
 * sends them back so that the same copy can be taken again. The tests cover how the clip index
 * moves, what happens when there is nothing to play, how pitch is spread, and what returning to
 * the pool undoes.
 */
#include <gtest/gtest.h>

#include "framework/pools/KelPoolContainer.h"
#include "game/core/sound/EmbedSound.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Vexmire;
using Platform::SceneObject;
using Platform::ScopedLogCapture;
using Platform::Vec3;
using SoundTest::SoundFixture;
using SoundTest::Tone;

namespace {

class InstantSoundTest : public SoundFixture {
protected:
    static InstantSound* Take(const char* aName) { return Kelmont::KelPool::Get<InstantSound>(aName); }
    // Does by hand what the engine's system does at the end of a sound. IsStopped is cleared after
    // Stop, so whatever Stop leaves in the flag, the copy enters the pool unmarked.
    static void Finish(InstantSound& aSound) {
        aSound.Stop();
        aSound.IsStopped = false;
        aSound.Poolable()->ReturnToPool();
    }
};

} // namespace

TEST_F(InstantSoundTest, ASequentialPooledSoundStepsThroughEveryClip) {
    auto a = Tone("a", 0.1), b = Tone("b", 0.2), c = Tone("c", 0.3);
    AddSoundPool("sfx_seq", {a, b, c}, false, 1);
    std::vector<Platform::AudioClipPtr> played;
    // With one copy in the pool, each of the four takes gets the same sound. Its index has to
    // survive the trip through the pool, and the fourth play wraps from c back to a.
    for (int i = 0; i < 4; ++i) {
        InstantSound* sound = Take("sfx_seq");
        ASSERT_NE(sound, nullptr) << i;
        sound->Play(Vec3());
        played.push_back(sound->AudioSource()->Clip());
        Finish(*sound);
    }
    EXPECT_EQ(played, (std::vector<Platform::AudioClipPtr>{a, b, c, a}));
}

TEST_F(InstantSoundTest, PlayingAgainWhilePlayingStartsNothingYetMovesTheSequence) {
    auto a = Tone("a", 0.5), b = Tone("b", 0.5);
    AddSoundPool("sfx_seq", {a, b}, false, 1);
    InstantSound* sound = Take("sfx_seq");
    sound->Play(Vec3());
    // SoundIndex names the clip that comes next, not the one playing: after clip 0 has started it
    // is already 1.
    EXPECT_EQ(sound->SoundIndex(), 1);
    sound->Play(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(sound->AudioSource()->Clip(), a);
    // The ignored Play still advances the index, from 1 past the end of two clips to 0, while the
    // source keeps clip a.
    EXPECT_EQ(sound->SoundIndex(), 0);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsStopped);
}

TEST_F(InstantSoundTest, ASoundThatCannotPlayIsMarkedStoppedSoItGoesBackToItsPool) {
    struct Case {
        const char* name;
        std::vector<Platform::AudioClipPtr> clips;
        bool warns;
    };
    // An empty list is accepted quietly, whereas a null entry in the list is reported with the
    // prefab's name. Both end up marked stopped.
    const std::vector<Case> cases = {{"sfx_empty", {}, false}, {"sfx_hole", {nullptr}, true}};
    for (const Case& test : cases) {
        AddSoundPool(test.name, test.clips, true, 1);
        InstantSound* sound = Take(test.name);
        ASSERT_NE(sound, nullptr) << test.name;
        // The capture is opened per case, so a warning from one case cannot satisfy the next.
        ScopedLogCapture log;
        sound->Play(Vec3());
        EXPECT_FALSE(sound->IsPlaying()) << test.name;
        EXPECT_TRUE(sound->IsStopped) << test.name;
        EXPECT_EQ(log.Contains("Some sounds in the sound prefab `" + std::string(test.name) + "` is not defined!"), test.warns)
            << test.name;
    }
}

TEST_F(InstantSoundTest, StartIndexOutsideTheClipsStartsAtTheFirst) {
    auto a = Tone("a", 0.1), b = Tone("b", 0.1);
    Kelmont::KelPoolPreset::Item item;
    // A start of 5 with two clips is out of range and becomes 0, not a wrapped 5 % 2 = 1. The
    // second template's start of 1 is valid and is kept.
    item.prefab = SoundTemplate("sfx_far", {a, b}, false, 5);
    item.initialSize = 1;
    Kelmont::KelPool::Add(item);
    EXPECT_EQ(Take("sfx_far")->SoundIndex(), 0);
    item.prefab = SoundTemplate("sfx_near", {a, b}, false, 1);
    Kelmont::KelPool::Add(item);
    EXPECT_EQ(Take("sfx_near")->SoundIndex(), 1);
}

TEST_F(InstantSoundTest, PitchVariesAroundTheBasePitchAndTheDurationIgnoresIt) {
    auto prefab = SoundTemplate("sfx_pitch", {Tone("a", 0.4)});
    // The pitch is set on the template, so the copies take 1.5 as their base; a randomness of 0.25
    // then allows 1.25 to 1.75.
    prefab->Root().GetComponent<Platform::AudioSourceComponent>()->SetPitch(1.5f);
    prefab->Root().GetComponent<InstantSound>()->pitchRandomness = 0.25f;
    Kelmont::KelPoolPreset::Item item;
    item.prefab = prefab;
    item.initialSize = 1;
    Kelmont::KelPool::Add(item);
    // The pitch is drawn anew on each play, so one sample proves little; twenty make an
    // out-of-range value likely to show.
    for (int i = 0; i < 20; ++i) {
        InstantSound* sound = Take("sfx_pitch");
        sound->Play(Vec3());
        EXPECT_GE(sound->AudioSource()->Pitch(), 1.25f);
        EXPECT_LE(sound->AudioSource()->Pitch(), 1.75f);
        EXPECT_FLOAT_EQ(sound->Duration(), 0.4f);
        Finish(*sound);
    }
}

TEST_F(InstantSoundTest, ReturningToThePoolTakesTheEntityOutOfTheEngineAndSilencesIt) {
    AddSoundPool("sfx_long", {Tone("long", 5.0)}, true, 1);
    const int before = Kelmont::KelEngine::EntitiesCount();
    InstantSound* sound = Take("sfx_long");
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before + 1);
    sound->Play(Vec3());
    // Stop is not called first and the 5 s clip is still running, so the silence checked below
    // comes from the return itself.
    sound->Poolable()->ReturnToPool();
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before);
    EXPECT_FALSE(sound->AudioSource()->IsPlaying());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->Poolable()->IsInPool());
}

TEST_F(InstantSoundTest, EmbedSoundWithTheDefaultsPlaysAtPitchOnePointOne) {
    SceneObject& object = SceneObject::Create("door");
    auto& source = object.AddComponent<Platform::AudioSourceComponent>();
    source.SetPlayOnAwake(false).SetClip(Tone("creak", 1.0));
    auto& embed = object.AddComponent<EmbedSound>();
    embed.PlaySound();
    // No pitch was set on the source, so the 1.1 comes from EmbedSound's defaults.
    EXPECT_FLOAT_EQ(source.Pitch(), 1.1f);
    EXPECT_TRUE(source.IsPlaying());

    SceneObject& mute = SceneObject::Create("mute");
    ScopedLogCapture log;
    mute.AddComponent<EmbedSound>().PlaySound();
    EXPECT_TRUE(log.Contains("has no AudioSource"));
}
