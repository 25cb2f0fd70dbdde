/*
 * Checks the component that puts an audio source on a scene object: when it starts and stops,
 * which settings data files can give it, and how it finds its clip. Two tests build the object in
 * code. The fixture instead writes a small data root into the harness's temporary directory and
 * points Assets at it, so that clips and templates go through real loading. Time passes through
 * TestHarness::Step, whose frames last 1/60 s.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/assets/DataCheck.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Platform;

namespace {

AudioClipPtr Silence(double aSeconds) {
    return AudioClip::FromSamples("silence", 48000, 1, std::vector<float>(static_cast<size_t>(aSeconds * 48000)));
}

// A data root of its own: a half-second sound and templates whose sources name it or a sound
// that is not there.
class AudioSourceDataTest : public ::Testing::FreshStateTest {
protected:
    // The harness comes first because it supplies the directory. The WAV is closed before anything
    // loads it, and Assets is pointed at the root once its files are in place.
    void SetUp() override {
        harness = std::make_unique<TestHarness>();
        root = harness->TemporaryDir() + "/data";
        std::filesystem::create_directories(root + "/Sounds");
        WavFileWriter wav;
        ASSERT_TRUE(wav.Open(root + "/Sounds/Beep.wav", 48000, 1));
        // 24000 samples at 48000 Hz make the half second that the clip's length is checked
        // against.
        const std::vector<float> tone(24000, 0.25f);
        wav.Append(tone.data(), static_cast<int64_t>(tone.size()));
        wav.Close();
        Write("Prefabs/Speaker.prefab.json", Speaker("Speaker", "Sounds/Beep"));
        Write("Prefabs/Mute.prefab.json", Speaker("Mute", "Sounds/Gone"));
        Write("ProjectSettings.json", "{}");
        Assets::SetRoot(root);
    }
    void TearDown() override {
        harness.reset();
        // The asset root is static and outlives the fixture, so it must not keep pointing at this
        // test's temporary directory.
        Assets::SetRoot("data");
    }
    // Builds the text of one object with an AudioSource at volume 0.5. Templates and scenes share
    // this shape, so the last test writes it as a scene. The names go in unescaped and must hold
    // no quotes or backslashes.
    static std::string Speaker(const std::string& aName, const std::string& aClip) {
        return R"({"objects": [{"id": 1, "name": ")" + aName +
               R"(", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": ")" + aClip + R"("}, "volume": 0.5}}]}]})";
    }
    // ASSERT_TRUE in a helper returns from the helper alone: a failed write fails the test, but
    // the calling function carries on.
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Files::WriteText(root + "/" + aPath, aText)); }

    std::unique_ptr<TestHarness> harness;
    std::string root;
};

} // namespace

TEST(AudioSourceComponent, PlaysWhenSwitchedOnIntoItsGroupAndStopsWhenSwitchedOff) {
    TestHarness harness;
    auto mixer = AudioMixer::Create("Master");
    mixer->AddGroup("Music");
    AudioEngine::Instance().SetMasterMixer(mixer);
    SceneObject& object = SceneObject::Create("music");
    // The object is off while the component is set up, so playing on awake waits until the clip,
    // output and loop are in place.
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSourceComponent>();
    music.SetClip(Silence(2.0)).SetOutput("Music").SetLoop(true);
    EXPECT_FALSE(music.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Source().OutputGroup(), mixer->FindGroup("Music"));
    // 60 frames are one second of a two-second clip, so the loop has not wrapped yet.
    harness.Step(60);
    EXPECT_NEAR(music.Time(), 1.0, 1e-6);
    object.SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    // The engine is a shared instance and would otherwise carry this mixer into later tests.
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
    // Writes through the type's field and reads back through the component's getter, which shows
    // that both reach the same value.
    EXPECT_TRUE(type->FindField("volume")->Set(type->Self(&sound), 0.25f));
    EXPECT_FLOAT_EQ(sound.Volume(), 0.25f);
    ScopedLogCapture log;
    sound.SetOutput("Nowhere");
    EXPECT_TRUE(log.Contains("`Nowhere`"));
    EXPECT_EQ(sound.Source().OutputGroup(), nullptr);
}

TEST_F(AudioSourceDataTest, ATemplateNamesItsClipByResourcePathAndPlaysItOnAwake) {
    auto speaker = Assets::Load<Template>("Prefabs/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* source = Instantiate(*speaker).GetComponent<AudioSourceComponent>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->GetName(), "Beep");
    EXPECT_DOUBLE_EQ(source->Clip()->Length(), 0.5);
    EXPECT_EQ(source->Clip(), Assets::Load<AudioClip>("Sounds/Beep")); // one decoded clip for every source
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    harness->Step(15);
    EXPECT_NEAR(source->Time(), 0.25, 1e-6);
}

TEST_F(AudioSourceDataTest, AMissingClipIsWarnedAboutAndLeavesTheSourceSilent) {
    ScopedLogCapture log;
    auto mute = Assets::Load<Template>("Prefabs/Mute");
    ASSERT_NE(mute, nullptr);
    // The warning is already there after loading, before anything is instantiated.
    EXPECT_TRUE(log.Contains("Mute.prefab.json"));
    EXPECT_TRUE(log.Contains("`Sounds/Gone`"));
    auto* source = Instantiate(*mute).GetComponent<AudioSourceComponent>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f); // the rest of the source is read as usual
    harness->Step(5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceDataTest, CheckingTheDataReportsAMissingClipAndAcceptsThePresentOne) {
    // SetUp leaves a template with a missing clip; with it gone the data must pass, which gives
    // the second run a baseline of zero problems.
    std::filesystem::remove(root + "/Prefabs/Mute.prefab.json");
    EXPECT_EQ(DataCheck::Run(root).problems, 0);
    Write("Scenes/Start.scene.json", Speaker("Radio", "Sounds/Gone"));
    ScopedLogCapture log;
    const DataCheck::Result result = DataCheck::Run(root);
    EXPECT_GT(result.problems, 0);
    EXPECT_TRUE(log.Contains("Start.scene.json"));
    EXPECT_TRUE(log.Contains("`Sounds/Gone`"));
    EXPECT_FALSE(log.Contains("Beep"));
}
