/*
 * Checks playback from single clips up to the output device. Ramp gives a clip whose sample values
 * tell their position, and AudioEngine::Pull renders a chosen stretch of time on the test's own
 * thread, so positions can be checked without waiting in real time. The last test lets the SDL
 * callback pull the mix instead. A source registers with the engine it is given and unregisters on
 * destruction, so the tests declare the engine first and destroy it last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogSink.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

constexpr int kRate = 48000;

// Rises from 0 to just under 0.5: sample i is 0.5 * i / count, so in a 1 s clip at 48000 Hz sample
// 12000 is 0.125.
AudioClipPtr Ramp(double aSeconds, int aRate = kRate) {
    std::vector<float> samples(static_cast<size_t>(aSeconds * aRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(i) / static_cast<float>(samples.size());
    return AudioClip::FromSamples("ramp", aRate, 1, std::move(samples));
}

// Frames of 1/60 s the source plays before it stops by itself.
int FramesUntilStopped(AudioEngine& aEngine, AudioSource& aSource) {
    int frames = 0;
    // The cap of 1000 frames ends the loop if a source never stops; the caller's comparison then
    // fails.
    while (aSource.IsPlaying() && frames < 1000) {
        aEngine.Pull(1.0 / 60.0);
        ++frames;
    }
    return frames;
}

} // namespace

TEST(AudioSource, PitchTwoHalvesThePlayingTime) {
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(1.0));
    source.Play();
    // 48000 samples at 800 per frame take 60 pulls; at pitch 2 the position moves 1600 samples a
    // frame and needs 30.
    EXPECT_EQ(FramesUntilStopped(engine, source), 60);
    source.SetPitch(2.0f);
    source.Play();
    EXPECT_EQ(FramesUntilStopped(engine, source), 30);
}

TEST(AudioSource, AClipOfAnotherRatePlaysForItsOwnLength) {
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(0.5, 22050));
    source.Play();
    // 11025 samples at 22050 Hz last half a second. Played as if they were at 48000 Hz, they would
    // run out after 14 frames.
    EXPECT_EQ(FramesUntilStopped(engine, source), 30);
}

TEST(AudioSource, EndsAtTimeZeroUnlessLooping) {
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(0.25));
    source.Play();
    engine.Pull(0.1);
    EXPECT_NEAR(source.Time(), 0.1, 1e-6);
    // 0.1 + 0.2 s runs past the 0.25 s clip, so the source stops and returns to the start. With
    // looping on, 0.3 s wraps round to 0.05 s instead.
    engine.Pull(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);

    source.SetLoop(true).Play();
    engine.Pull(0.3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.05, 1e-6);
}

TEST(AudioSource, PlaysFromASetTimeAndPauseHoldsThePosition) {
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(1.0)).SetTime(0.5);
    source.Play();
    engine.Pull(0.1);
    EXPECT_NEAR(source.Time(), 0.6, 1e-6);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    engine.Pull(0.1);
    for (float sample : engine.LastPulled())
        ASSERT_EQ(sample, 0.0f);
    EXPECT_NEAR(source.Time(), 0.6, 1e-6);
    source.UnPause();
    engine.Pull(0.1);
    EXPECT_NEAR(source.Time(), 0.7, 1e-6);
    source.Play(); // while playing: from the start
    EXPECT_EQ(source.Time(), 0.0);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
}

TEST(AudioSource, PanAndBadValuesAreClamped) {
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(1.0)).SetPan(-1.0f).SetVolume(7.0f).SetPitch(std::nanf(""));
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), 1.0f);
    source.Play();
    engine.Pull(0.1);
    const auto& mix = engine.LastPulled();
    // Indices 200 and 201 are the left and right of frame 100, as the mix is interleaved. Frame 0
    // would not do, because the ramp starts at zero.
    EXPECT_GT(mix[200], 0.0f);
    EXPECT_EQ(mix[201], 0.0f); // hard left: nothing on the right
}

TEST(AudioEngine, PullCarriesFractionsSoSixtyFramesMakeOneSecond) {
    AudioEngine engine(kRate);
    // Each pull is nominally 800 frames here and 6300 below, yet 1/60 and 1/7 have no exact binary
    // form. Dropping the remainder of a pull could lose a frame, so it has to carry over to the
    // next.
    int total = 0;
    for (int i = 0; i < 60; ++i)
        total += engine.Pull(1.0 / 60.0);
    EXPECT_EQ(total, kRate);
    AudioEngine odd(44100);
    total = 0;
    for (int i = 0; i < 7; ++i)
        total += odd.Pull(1.0 / 7.0);
    EXPECT_EQ(total, 44100);
}

TEST(AudioEngine, SourcesUnregisterWhenDestroyed) {
    AudioEngine engine(kRate);
    {
        AudioSource a(&engine);
        AudioSource b(&engine);
        EXPECT_EQ(engine.SourceCount(), 2);
    }
    EXPECT_EQ(engine.SourceCount(), 0);
}

TEST(AudioEngine, CapturesTheMixToAWavFileThatReadsBack) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/mix.wav";
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(1.0));
    source.Play();
    ASSERT_TRUE(engine.StartCapture(path));
    for (int i = 0; i < 30; ++i)
        engine.Pull(1.0 / 60.0);
    // Capture has to end before the file is read back. 30 pulls of 800 frames make the 24000
    // frames checked below.
    engine.StopCapture();

    const auto clip = AudioClip::LoadWavFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "mix");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), kRate);
    EXPECT_EQ(clip->Frames(), kRate / 2);
    // The ramp is at 0.125 here, and the tolerance is the size of one step of a 16-bit sample.
    EXPECT_NEAR(clip->Sample(12000, 0), 0.5f * 12000.0f / kRate, 1.0f / 32767.0f);
    EXPECT_NEAR(clip->Sample(12000, 1), clip->Sample(12000, 0), 1e-6f);
}

TEST(AudioClip, BrokenAndMissingFilesWarnAndGiveNothing) {
    ScopedLogCapture log;
    Testing::TempDir dir;
    EXPECT_EQ(AudioClip::LoadWavFile(dir.Path() + "/absent.wav"), nullptr);
    EXPECT_TRUE(log.Contains("absent"));
    const std::string junk = dir.Path() + "/junk.wav";
    std::ofstream(junk) << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_EQ(AudioClip::LoadWavFile(junk), nullptr);
    EXPECT_TRUE(log.Contains("`junk` is not a readable WAV file"));
    const uint8_t nothing[1] = {0};
    EXPECT_EQ(AudioClip::LoadWavBytes(std::span<const uint8_t>(nothing, 0), "empty"), nullptr);
    // 60 samples would make ten whole frames of six channels, so it is the channel count that is
    // refused.
    EXPECT_EQ(AudioClip::FromSamples("six", kRate, 6, std::vector<float>(60)), nullptr);
}

TEST(AudioClip, ReadsAToneMadeBySox) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/beep.wav";
    const auto made = Testing::RunProcess({"sox", "-n", "-r", "22050", "-b", "16", "-c", "1", path, "synth", "0.25", "sine", "440"}, 30.0);
    if (made.exitCode != 0) {
        GTEST_SKIP() << "sox is not available: " << made.err;
    }
    const auto clip = AudioClip::LoadWavFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 0.25, 1e-3);
}

TEST(AudioDevice, TheDeviceCallbackMixesTheEngine) {
    // Set before the device opens, as SDL reads it when picking a driver; the dummy driver needs
    // no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine engine(kRate);
    AudioSource source(&engine);
    source.SetClip(Ramp(5.0));
    source.Play();
    AudioDevice device;
    if (!device.Open(engine)) {
        GTEST_SKIP() << "no audio driver, not even the dummy one";
    }
    // Waits up to about 2 s for the first callback. The 5 s clip is longer than that on purpose,
    // because a finished source reads time zero again.
    for (int i = 0; i < 200 && source.Time() == 0.0; ++i)
        SDL_Delay(10);
    EXPECT_GT(source.Time(), 0.0);
    device.Close();
    const double stopped = source.Time();
    SDL_Delay(50);
    EXPECT_EQ(source.Time(), stopped);
}
