#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/LogSink.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

AudioClipPtr Silence(double aSeconds) { return AudioClip::FromSamples("silence", 48000, 1, std::vector<float>(static_cast<size_t>(aSeconds * 48000))); }

} // namespace

TEST(AudioSourceComponent, PlaysWhenSwitchedOnIntoItsGroupAndStopsWhenSwitchedOff) {
    TestHarness harness;
    auto mixer = AudioMixer::Create("Master");
    mixer->AddGroup("Music");
    AudioEngine::Instance().SetMasterMixer(mixer);
    SceneObject& object = SceneObject::Create("music");
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSourceComponent>();
    music.SetClip(Silence(2.0)).SetOutput("Music").SetLoop(true);
    EXPECT_FALSE(music.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Source().OutputGroup(), mixer->FindGroup("Music"));
    harness.Step(60);
    EXPECT_NEAR(music.Time(), 1.0, 1e-6);
    object.SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    AudioEngine::Instance().SetMasterMixer(nullptr);
}

TEST(AudioSourceComponent, DataFilesNameItAndItsSettings) {
    const TypeInfo* type = TypeInfo::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"volume", "pitch", "pan", "loop", "mute", "output", "playOnAwake"}) {
        const FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        EXPECT_TRUE(info->IsSerialized()) << field;
    }
    TestHarness harness;
    SceneObject& object = SceneObject::Create("sfx");
    auto& sound = object.AddComponent<AudioSourceComponent>();
    EXPECT_TRUE(type->FindField("volume")->Set(type->Self(&sound), 0.25f));
    EXPECT_FLOAT_EQ(sound.Volume(), 0.25f);
    ScopedLogCapture log;
    sound.SetOutput("Nowhere");
    EXPECT_TRUE(log.Contains("`Nowhere`"));
    EXPECT_EQ(sound.Source().OutputGroup(), nullptr);
}
