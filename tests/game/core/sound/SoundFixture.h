/*
 * Gives the sound tests their shared ground: generated clips, templates of one-shot sounds, and
 * pools filled from them. SoundTemplate builds a detached object and wraps it as a template, and
 * AddSoundPool registers that template with KelPool, after which copies can be taken by name. The
 * engine and the pools are static state, so they are emptied before the harness is created and
 * again before it is destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/sound/InstantSound.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace SoundTest {

// A tone of aSeconds at 48 kHz, so a source that plays it mixes something audible.
inline Platform::AudioClipPtr Tone(const std::string& aName, double aSeconds) {
    std::vector<float> samples(static_cast<size_t>(aSeconds * 48000));
    // The sign flips after each run of 24 samples, so one period is 48 samples, a 1 kHz square
    // wave at 48 kHz.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 24) % 2 == 0 ? 0.5f : -0.5f;
    return Platform::AudioClip::FromSamples(aName, 48000, 1, std::move(samples));
}

// A fresh scene world, engine and pool registry for every test.
class SoundFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        // Tests compare this count with exact numbers, so breaks counted earlier must not carry
        // over.
        Platform::LogSink::ResetDebugBreakCount();
        _harness = std::make_unique<Platform::TestHarness>();
    }
    void TearDown() override {
        // Pooled copies and engine entities are scene objects of the harness's world, so both are
        // let go before the harness.
        Kelmont::KelPool::Reset();
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
    }

    // The template of a one-shot sound: entity, poolable, audio source and InstantSound (saved
    // inactive unless aActive).
    static std::shared_ptr<Platform::Template> SoundTemplate(const std::string& aName, std::vector<Platform::AudioClipPtr> aClips,
                                                             bool aRandom = true, int aStart = 0, bool aActive = true) {
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
        root->SetActive(aActive);
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Kelmont::KelPoolable>();
        // With play-on-awake off, waking a copy makes no sound and playback starts through Play.
        root->AddComponent<Platform::AudioSourceComponent>().SetPlayOnAwake(false);
        auto& sound = root->AddComponent<Vexmire::InstantSound>();
        sound.sounds = std::move(aClips);
        sound.playRandom = aRandom;
        sound.startSoundIndex = aStart;
        // The template takes ownership of the root; change the sound before this point or through
        // the template's Root().
        return std::make_shared<Platform::Template>(std::move(root));
    }
    static std::shared_ptr<Platform::Template> AddSoundPool(const std::string& aName, std::vector<Platform::AudioClipPtr> aClips,
                                                            bool aRandom = true, int aSize = 2) {
        Kelmont::KelPoolPreset::Item item;
        item.prefab = SoundTemplate(aName, std::move(aClips), aRandom);
        item.initialSize = aSize;
        Kelmont::KelPool::Add(item);
        // The template is returned because a preset's table refers to it, and the pool serves
        // copies under its name.
        return item.prefab;
    }

    std::unique_ptr<Platform::TestHarness> _harness;
};

} // namespace SoundTest
