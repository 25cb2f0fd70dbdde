/*
 * Checks the audio mixer both by measuring sound rendered through it and by reading group levels
 * directly. GameMixer builds a common group tree, Tone supplies a signal whose loudness is known
 * in advance, and LeftRms measures what AudioEngine::Pull produced. A source reaches its mixer
 * through its output group, so the rendering tests set no master mixer. Timed transitions are
 * stepped with Advance or AdvanceMixers, so levels can be checked at chosen moments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Decibels.h"
#include "platform/core/LogSink.h"

using namespace Platform;

namespace {

constexpr int kRate = 48000;

// At the default 1000 Hz one period is 48 samples, so pulls of 0.5 s and 0.25 s hold 500 and 250
// whole periods and the RMS is the amplitude divided by the square root of two.
AudioClipPtr Tone(double aSeconds, double aHertz = 1000.0, float aAmplitude = 1.0f) {
    std::vector<float> samples(static_cast<size_t>(aSeconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = aAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * aHertz * static_cast<double>(i) / kRate));
    }
    return AudioClip::FromSamples("tone", kRate, 1, std::move(samples));
}

// Steps two floats at a time because the mix is interleaved left, right. The divisor is the number
// of frames, not of floats, so the mix must not be empty.
double LeftRms(const std::vector<float>& aStereo) {
    double sum = 0.0;
    for (size_t i = 0; i < aStereo.size(); i += 2)
        sum += static_cast<double>(aStereo[i]) * aStereo[i];
    return std::sqrt(sum / static_cast<double>(aStereo.size() / 2));
}

std::shared_ptr<AudioMixer> GameMixer() {
    auto mixer = AudioMixer::Create("Master");
    mixer->AddGroup("Music");
    mixer->AddGroup("Sound");
    mixer->AddGroup("UI", "Sound");
    mixer->ExposeParameter("Music", "Music");
    mixer->ExposeParameter("Sound", "Sound");
    return mixer;
}

} // namespace

TEST(AudioMixer, HalfVolumeToneIntoMinusSixDecibelGroupHasTheExpectedRms) {
    AudioEngine engine(kRate);
    auto mixer = GameMixer();
    ASSERT_TRUE(mixer->SetFloat("Music", -6.0f));
    AudioSource source(&engine);
    source.SetClip(Tone(1.0)).SetVolume(0.5f).SetOutputGroup(mixer->FindGroup("Music"));
    source.Play();
    engine.Pull(0.5);
    // Volume, sine RMS and group gain multiply: 0.5 * 0.7071 * 0.5012 is about 0.1772, and the mix
    // may differ by half a percent.
    const double expected = 0.5 * std::numbers::sqrt2 / 2.0 * std::pow(10.0, -6.0 / 20.0);
    EXPECT_NEAR(LeftRms(engine.LastPulled()), expected, expected * 0.005);
}

TEST(AudioMixer, MinusEightyDecibelsIsExactSilence) {
    AudioEngine engine(kRate);
    auto mixer = GameMixer();
    AudioSource source(&engine);
    source.SetClip(Tone(1.0)).SetOutputGroup(mixer->FindGroup("UI"));
    source.Play();
    mixer->SetFloat("Sound", -80.0f); // the parent group silences its children too
    engine.Pull(0.1);
    // Compares exactly, since the floor must give a gain of zero and not the 0.0001 that the
    // decibel formula yields for -80.
    for (float sample : engine.LastPulled())
        ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(source.IsPlaying()); // silent, yet it plays on
    EXPECT_GT(source.Time(), 0.09);
}

TEST(AudioMixer, SnapshotsBlendByWeightAndOverTime) {
    auto mixer = GameMixer();
    AudioMixerSnapshot* loud = mixer->AddSnapshot("Loud");
    AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
    mixer->SetSnapshotLevel(quiet, "Music", -20.0f);
    AudioMixerSnapshot* both[] = {loud, quiet};

    // Loud sets no level, so Music counts as 0 dB there: 0.5 * 0 + 0.5 * -20 gives -10.
    const float half[] = {0.5f, 0.5f};
    mixer->TransitionToSnapshots(both, half, 0.0f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -10.0f);

    const float allQuiet[] = {0.0f, 2.0f}; // weights are normalised
    mixer->TransitionToSnapshots(both, allQuiet, 1.0f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -10.0f); // nothing moves before time passes
    mixer->Advance(0.5f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -15.0f);
    // The transition has now had 1.25 s of its 1 s, and the level stops at the target instead of
    // running past it.
    mixer->Advance(0.75f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -20.0f);

    const float none[] = {0.0f, 0.0f};
    mixer->TransitionToSnapshots(both, none, 0.0f); // no weight: no change
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -20.0f);
}

TEST(AudioMixer, HalfwaySnapshotGivesTheHalfwayLevelInTheMix) {
    AudioEngine engine(kRate);
    auto mixer = GameMixer();
    AudioMixerSnapshot* a = mixer->AddSnapshot("A");
    AudioMixerSnapshot* b = mixer->AddSnapshot("B");
    mixer->SetSnapshotLevel(b, "Sound", -12.0f);
    AudioMixerSnapshot* both[] = {a, b};
    const float half[] = {0.5f, 0.5f};
    mixer->TransitionToSnapshots(both, half, 0.0f);
    AudioSource source(&engine);
    source.SetClip(Tone(1.0)).SetOutputGroup(mixer->FindGroup("Sound"));
    source.Play();
    engine.Pull(0.25);
    // Levels blend in decibels: halfway between 0 and -12 dB is -6 dB, a gain of about 0.501.
    // Averaging the gains 1 and 0.251 would give 0.626 and miss the tolerance.
    const double expected = std::numbers::sqrt2 / 2.0 * std::pow(10.0, -6.0 / 20.0);
    EXPECT_NEAR(LeftRms(engine.LastPulled()), expected, expected * 0.005);
}

TEST(AudioMixer, ParametersWinOverSnapshotsUntilCleared) {
    auto mixer = GameMixer();
    AudioMixerSnapshot* muted = mixer->AddSnapshot("Muted");
    mixer->SetSnapshotLevel(muted, "Music", -80.0f);
    mixer->TransitionTo(muted, 0.0f);
    float level = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("Music", level));
    EXPECT_FLOAT_EQ(level, -80.0f);
    mixer->SetFloat("Music", -3.0f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -3.0f);
    // Clearing hands the group back to the snapshot, which is still in force underneath.
    mixer->ClearFloat("Music");
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -80.0f);
    EXPECT_FALSE(mixer->SetFloat("Voices", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Voices", level));
}

TEST(AudioMixer, ReadsItsDescriptionAndSkipsFaultyEntries) {
    ScopedLogCapture log;
    const auto mixer = AudioMixer::FromJsonText(R"({
        "groups": [{"name": "Music"}, {"name": "Sound"}, {"name": "Game", "parent": "Sound"}, {"name": "Lost", "parent": "Nowhere"}, {}],
        "parameters": [{"name": "Music", "group": "Music"}, {"name": "Bad", "group": "Nowhere"}],
        "snapshots": [{"name": "Main", "levels": {"Music": -5}}, {"name": "UiOnly", "levels": {"Game": -80, "Music": "loud"}}]
    })",
                                                "Master", "test.mixer.json");
    // Master, Music, Sound and Game: Lost names an unknown parent and the empty entry has no name,
    // so both are dropped.
    EXPECT_EQ(mixer->GroupCount(), 4);
    EXPECT_EQ(mixer->FindGroup("Lost"), nullptr);
    ASSERT_NE(mixer->FindSnapshot("UiOnly"), nullptr);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), -5.0f); // starts at its first snapshot
    mixer->TransitionTo(mixer->FindSnapshot("UiOnly"), 0.0f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Game"), -80.0f);
    // A level that is text is ignored, which leaves Music at 0 dB and not at the -5 of Main.
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Music"), 0.0f);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("non-number level"));

    const auto broken = AudioMixer::FromJsonText("{not json", "Master", "broken.mixer.json");
    // Unreadable text still yields a mixer, holding just its master group, and not a null pointer.
    EXPECT_EQ(broken->GroupCount(), 1);
    EXPECT_TRUE(log.Contains("broken.mixer.json"));
}

TEST(AudioMixer, AGroupHandleKeepsItsMixerAlive) {
    std::shared_ptr<AudioMixerGroup> group;
    {
        // The test's own pointer to the mixer ends with this block. From then on the group has to
        // keep the mixer alive, or Mixer() would return a dangling reference.
        auto mixer = GameMixer();
        group = mixer->FindGroup("Music");
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Music");
    EXPECT_EQ(group->Mixer().FindGroup("Music"), group);
}

TEST(Decibels, ConvertBothWaysAndTreatTheFloorAsSilence) {
    EXPECT_FLOAT_EQ(DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(DecibelsToGain(-6.0f), 0.501187f, 1e-5f);
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
    // NaN counts as silence, so a bad level cannot spread NaN through the mix.
    EXPECT_EQ(DecibelsToGain(std::nanf("")), 0.0f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(GainToDecibels(0.0f), -80.0f);
}

TEST(AudioEngine, TheMasterMixerAdvancesAndAReplacedOneStops) {
    AudioEngine engine(kRate);
    auto first = GameMixer();
    auto second = GameMixer();
    // Both fades start here, but only the mixer installed at the time receives the steps: first
    // gets 0.5 s and reaches -10, second gets 0.25 s and reaches -5.
    for (const auto& mixer : {first, second}) {
        AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
        mixer->SetSnapshotLevel(quiet, "Music", -20.0f);
        mixer->TransitionTo(quiet, 1.0f);
    }
    engine.SetMasterMixer(first);
    engine.AdvanceMixers(0.5f);
    engine.SetMasterMixer(second);
    engine.AdvanceMixers(0.25f);
    EXPECT_EQ(engine.MasterMixer(), second);
    EXPECT_FLOAT_EQ(first->GroupLevel("Music"), -10.0f);
    EXPECT_FLOAT_EQ(second->GroupLevel("Music"), -5.0f);
}
