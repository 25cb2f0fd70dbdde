#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/music/MusicPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/core/music/MusicFixture.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;

namespace {

// Root mean square of the samples of [aFrom, aTo) seconds of a clip.
double Rms(const Platform::AudioClip& aClip, double aFrom, double aTo) {
    const int64_t begin = static_cast<int64_t>(aFrom * aClip.SampleRate());
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(aTo * aClip.SampleRate()), aClip.Frames());
    double sum = 0.0;
    for (int64_t frame = begin; frame < end; ++frame) {
        for (int channel = 0; channel < aClip.Channels(); ++channel)
            sum += aClip.Sample(frame, channel) * aClip.Sample(frame, channel);
    }
    const int64_t count = (end - begin) * aClip.Channels();
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

} // namespace

// The game's own playlist and music object, run headless for 4 s with the mix written to a WAV
// file: the lobby theme for 2 s, then muted (a 1 s fade out), then silence.
TEST(MusicOutput, TheMixedOutputHasMusicWhereItPlaysAndSilenceWhereItIsMuted) {
    Kelmont::KelEngine::Shutdown();
    MusicTest::EnsureWavLoader();
    Testing::TempDir out;
    Platform::HarnessOptions options;
    options.frameSeconds = 0.125;
    options.dataRoot = Testing::SourceDir() + "/data";
    Platform::TestHarness harness(options);
    auto prefab = Platform::Assets::Load<Platform::Template>("Prefabs/Audio/Music");
    ASSERT_NE(prefab, nullptr);
    MusicPlayer* player = Platform::Instantiate(*prefab).GetComponent<MusicPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_GE(player->MainMenuTrackId(), 0);
    player->PreloadTrack(player->MainMenuTrackId());
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsLoaded(player->MainMenuTrackId()); }));

    const std::string wav = out.Path() + "/mix.wav";
    ASSERT_TRUE(Platform::AudioEngine::Instance().StartCapture(wav));
    player->PlayMainTheme();
    harness.Step(16); // 2 s of music
    player->SetMute(true);
    harness.Step(16); // 1 s of fade, 1 s of silence
    Platform::AudioEngine::Instance().StopCapture();

    auto mix = Platform::AudioClip::LoadWavFile(wav);
    ASSERT_NE(mix, nullptr);
    EXPECT_NEAR(mix->Length(), 4.0, 0.01);
    EXPECT_GT(Rms(*mix, 1.3, 2.0), 0.05); // the theme at full volume (after its 1.2 s fade in)
    EXPECT_LT(Rms(*mix, 3.1, 4.0), 1e-4); // muted
    Platform::Assets::ClearCache();
}
