/*
 * Runs input and audio through TestHarness frames instead of calling them directly. An injector
 * feeds key events by frame number, a scene component reads the action in OnFrame, and playback
 * advances with the same stepped time.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/platform/input/InputTestConfig.h"

using namespace Platform;

namespace {

// A game-side component that reads an action in its frame callback.
class JumpReader : public SceneComponent {
public:
    // Stores one entry per frame, so the index in Presses is the frame number.
    void OnFrame() override { Presses.push_back(InputSystem::Instance().Player().GetButtonDown("Jump")); }
    std::vector<bool> Presses;
};

} // namespace

TEST(HarnessInput, InjectedKeysReachTheGameInTheirFrame) {
    TestHarness harness;
    InputSystem::Instance().Configure(TestInputConfig());
    auto& reader = SceneObject::Create("reader").AddComponent<JumpReader>();
    harness.SetInputInjector([](int64_t aFrame) {
        if (aFrame == 2)
            InputSystem::Instance().HandleEvent(InputEvent::Key(KeyCode::Space, true));
        if (aFrame == 3)
            InputSystem::Instance().HandleEvent(InputEvent::Key(KeyCode::Space, false));
    });
    harness.Step(5);
    // Frames count from 0: the key goes down in frame 2 and reads as pressed in that same frame,
    // not one later. Frame 3 releases it.
    EXPECT_EQ(reader.Presses, (std::vector<bool>{false, false, true, false, false}));
    // The input system is a shared instance, so the test bindings are taken out again.
    InputSystem::Instance().Configure(InputConfig{});
}

TEST(HarnessInput, TheMixIsPulledByFrameTime) {
    TestHarness harness;
    AudioSource source;
    std::vector<float> silence(48000);
    source.SetClip(AudioClip::FromSamples("quiet", 48000, 1, silence));
    source.Play();
    harness.Step(30);
    // 30 frames of 1/60 s make 0.5 s, half of the one-second clip (48000 mono samples at 48000
    // Hz).
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
}
