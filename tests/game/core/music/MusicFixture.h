/*
 * Gives the music tests a temporary data folder with generated tones and a playlist, a harness
 * that advances 1/8 s per frame, and helpers to build a player and preload its tracks. SetUp
 * writes the files before it creates the harness that reads from them. A test then makes a player,
 * preloads the tracks it needs and steps frames to let fades and tracks run.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/music/MusicPlayer.h"
#include "platform/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace MusicTest {

// Frames of 1/8 s: fade and track times add up exactly.
constexpr double kFrame = 0.125;

// Sounds load by resource path once the assets know ".wav" files; until then the tests teach
// them, the same way (a clip named after its file).
inline void EnsureWavLoader() {
    const std::vector<std::string> suffixes = Platform::Assets::Suffixes();
    // SetUp calls this for each test, so an existing ".wav" loader is left in place instead of
    // being registered again.
    if (std::find(suffixes.begin(), suffixes.end(), ".wav") != suffixes.end())
        return;
    Platform::Assets::RegisterLoader(".wav", [](const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        auto clip = Platform::AudioClip::LoadWavBytes({reinterpret_cast<const uint8_t*>(aBytes.data()), aBytes.size()}, aFile);
        // Keeps what follows the last slash: "Music/lobby" becomes "lobby". Without a slash, rfind
        // returns npos and adding 1 wraps to 0, so the whole path is the name. A clip that failed
        // to load stays null and is passed on as such.
        if (clip)
            clip->SetName(aPath.substr(aPath.rfind('/') + 1));
        return std::static_pointer_cast<Platform::Object>(clip);
    });
}

// A data root with a playlist of three short tones: "lobby" (0.5 s), "battle" and "calm" (4 s each).
class MusicFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Platform::LogSink::ResetDebugBreakCount();
        EnsureWavLoader();
        const std::string root = _data.Path();
        std::filesystem::create_directories(root + "/Data");
        std::filesystem::create_directories(root + "/Music");
        WriteTone(root + "/Music/lobby.wav", 0.5, 220.0);
        WriteTone(root + "/Music/battle.wav", 4.0, 330.0);
        WriteTone(root + "/Music/calm.wav", 4.0, 110.0);
        std::ofstream(root + "/Data/music_playlist.asset.json") << R"({"type": "MusicPlaylist", "fields": {
            "path": "Music/",
            "songs": [{"name": "lobby", "path": "lobby"}, {"name": "battle", "path": "battle"}, {"name": "calm", "path": "calm"}]}})";
        Platform::HarnessOptions options;
        options.frameSeconds = kFrame;
        options.dataRoot = root;
        _harness = std::make_unique<Platform::TestHarness>(options);
    }
    // The cache is cleared last because each test has its own folder, while the resource paths are
    // the same; a cached clip or playlist would otherwise carry over.
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
        Platform::Assets::ClearCache();
    }

    static void WriteTone(const std::string& aPath, double aSeconds, double aHertz) {
        const int rate = 48000;
        // At 48000 samples per second the 0.5 s tone has 24000 samples and a 4 s tone has 192000.
        std::vector<float> samples(static_cast<size_t>(aSeconds * rate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * aHertz * i / rate));
        Platform::WavFileWriter writer;
        ASSERT_TRUE(writer.Open(aPath, rate, 1));
        writer.Append(samples.data(), static_cast<int64_t>(samples.size()));
        writer.Close();
    }

    // The music object with aSources audio sources; wakes at once.
    Vexmire::MusicPlayer& MakePlayer(int aSources = 2, const std::string& aMainTheme = "lobby") {
        Platform::SceneObject& object = Platform::SceneObject::Create("Music");
        // The object is kept inactive while it is put together, so the player wakes only once its
        // sources and main theme are set.
        object.SetActive(false);
        for (int i = 0; i < aSources; ++i)
            object.AddComponent<Platform::AudioSourceComponent>().SetPlayOnAwake(false);
        auto& player = object.AddComponent<Vexmire::MusicPlayer>();
        player.mainMenuTheme = aMainTheme;
        object.SetActive(true);
        return player;
    }
    // Preloads the tracks and steps until their loads completed.
    void Preload(Vexmire::MusicPlayer& aPlayer, std::initializer_list<int> aIds) {
        // All loads are requested before the wait starts, so they can run side by side.
        for (int id : aIds)
            aPlayer.PreloadTrack(id);
        ASSERT_TRUE(_harness->StepUntil([&] {
            for (int id : aIds) {
                if (!aPlayer.IsLoaded(id))
                    return false;
            }
            return true;
        }));
    }
    void Frames(int aCount) { _harness->Step(aCount); }

    Testing::TempDir _data;
    std::unique_ptr<Platform::TestHarness> _harness;
};

} // namespace MusicTest
