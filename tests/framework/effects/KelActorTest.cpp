/*
 * Checks the frame playback of KelActor: wrapping, loop delay, time scale, switching and jumping.
 * The fixture builds a "Coin" object with a sprite renderer and an actor, and the tests call the
 * actor's Step directly through Steps, so timing depends on nothing but the arguments passed.
 * Results are read back from the actor and from the sprite on the renderer, which Shown turns into
 * an index. The actor moves 29 frames a second, and the step counts in the tests follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/effects/KelActor.h"
#include "tests/framework/effects/EffectsFixture.h"

using Kelmont::KelActor;
using Kelmont::KelAnimation;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KelActorTest : public EffectsTest::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // Has to come before the animations are built, because Animation copies its frames from
        // _sprites.
        _sprites = EffectsTest::MakeSprites(6);
        Platform::SceneObject& object = Platform::SceneObject::Create("Coin");
        _renderer = &object.AddComponent<Platform::SpriteRenderer>();
        _actor = &object.AddComponent<KelActor>();
        // "spin" and "flash" share the same six sprites, so Shown cannot tell them apart;
        // AnimationName has to be checked for that.
        _actor->animations = {Animation("spin", 6), Animation("flash", 6), Animation("empty", 0)};
        _actor->SwitchAnimation("spin");
    }

    // Takes the first aFrames sprites. aFrames must lie between 0 and the number of sprites, or
    // the end iterator runs past the vector; 0 gives an animation without frames.
    std::shared_ptr<KelAnimation> Animation(const std::string& aKey, int aFrames) const {
        auto animation = std::make_shared<KelAnimation>();
        animation->key = aKey;
        animation->frames.assign(_sprites.begin(), _sprites.begin() + aFrames);
        return animation;
    }
    // Compares pointers, not pictures, and gives the zero-based index, or -1 when the renderer has
    // no sprite or one from elsewhere.
    [[nodiscard]] int Shown() const {
        for (size_t i = 0; i < _sprites.size(); ++i) {
            if (_renderer->sprite == _sprites[i])
                return static_cast<int>(i);
        }
        return -1;
    }
    void Steps(int aCount, float aDeltaTime = kFrame, float aTimeScale = 1.0f) {
        for (int i = 0; i < aCount; ++i)
            _actor->Step(aDeltaTime, aTimeScale);
    }

    std::vector<std::shared_ptr<Platform::Sprite>> _sprites;
    Platform::SpriteRenderer* _renderer = nullptr;
    KelActor* _actor = nullptr;
};

TEST_F(KelActorTest, ASixFrameLoopAtSixtyFramesWrapsInTheEleventhStep) {
    std::vector<float> wrapsAt;
    _actor->EventAnimationComplete.Add([&](KelActor* aActor, const std::string& aKey) {
        EXPECT_EQ(aKey, "spin");
        wrapsAt.push_back(aActor->Playhead());
    });
    _actor->GotoAndPlay(1);
    EXPECT_EQ(Shown(), 0);
    // Each step adds 29/60 of a frame: ten steps reach 4.83, still short of the last index 5, and
    // the eleventh passes it.
    Steps(10);
    EXPECT_TRUE(wrapsAt.empty());
    EXPECT_EQ(Shown(), 5);
    Steps(1);
    ASSERT_EQ(wrapsAt.size(), 1u);
    // The listener sees the playhead before it is rewound; once the step is over it reads 0.
    EXPECT_NEAR(wrapsAt[0], 11.0f * 29.0f / 60.0f, 1e-4f); // about 5.32
    EXPECT_EQ(Shown(), 0);
    EXPECT_FLOAT_EQ(_actor->Playhead(), 0.0f);
    EXPECT_TRUE(_actor->JustFinished());
}

TEST_F(KelActorTest, SwitchingShowsTheSecondSpriteFirstAndTheSameKeyChangesNothing) {
    _actor->GotoAndPlay(1);
    Steps(4);
    const float playhead = _actor->Playhead();
    _actor->SwitchAnimation("spin");
    EXPECT_FLOAT_EQ(_actor->Playhead(), playhead);

    _actor->SwitchAnimation("flash");
    EXPECT_EQ(_actor->AnimationName(), "flash");
    // The playhead counts from zero, so 1.0 is the second sprite. GotoAndPlay counts from one,
    // which is why GotoAndPlay(1) below shows index 0.
    EXPECT_FLOAT_EQ(_actor->Playhead(), 1.0f);
    Steps(1);
    EXPECT_EQ(Shown(), 1);
    _actor->GotoAndPlay(1);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(KelActorTest, GotoClampsToTheAnimation) {
    const struct {
        int frame;
        int shown;
    } cases[] = {{0, 0}, {-3, 0}, {99, 5}, {3, 2}};
    for (const auto& c : cases) {
        // Frame 4 is index 3, which no row expects, and the actor is stopped there. A jump that
        // did nothing would thus fail on both the sprite and IsPlaying.
        _actor->GotoAndStop(4); // somewhere else first
        _actor->GotoAndPlay(c.frame);
        EXPECT_EQ(Shown(), c.shown) << "GotoAndPlay(" << c.frame << ")";
        EXPECT_EQ(_actor->CurrentFrame(), c.shown);
        EXPECT_TRUE(_actor->IsPlaying());
    }
}

TEST_F(KelActorTest, ALoopDelayKeepsJustFinishedThroughThePauseAndStopInItDoesNotCancelIt) {
    constexpr float kStep = 1.0f / 64.0f; // exact in binary: the pause is 32 steps
    int events = 0;
    _actor->EventAnimationComplete.Add([&](KelActor*, const std::string&) { ++events; });
    _actor->loopDelay = 0.5f;
    _actor->GotoAndPlay(1);
    // Eleven steps reach 4.98 and the twelfth 5.44, so the wrap falls in the last of these steps
    // and the whole pause is still ahead.
    Steps(12, kStep); // 12 x 29 / 64 passes 5
    ASSERT_TRUE(_actor->JustFinished());
    EXPECT_TRUE(_actor->IsPaused());
    _actor->Stop(); // inside the pause
    Steps(31, kStep);
    EXPECT_TRUE(_actor->JustFinished());
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(_actor->IsPlaying());
    Steps(1, kStep); // the pause runs out and play resumes
    EXPECT_TRUE(_actor->IsPlaying());
    EXPECT_TRUE(_actor->JustFinished());
    Steps(1, kStep);
    EXPECT_FALSE(_actor->JustFinished());
    EXPECT_EQ(events, 1);
    _actor->Stop(); // after resuming: stopped for good
    const float playhead = _actor->Playhead();
    // 120 steps are 1.875 s, far longer than the delay, so a resume still waiting would show up
    // here.
    Steps(120, kStep);
    EXPECT_FALSE(_actor->IsPlaying());
    EXPECT_FLOAT_EQ(_actor->Playhead(), playhead);
}

TEST_F(KelActorTest, TheOneShotCallbackRunsOnceAndTheEventAtEveryWrap) {
    int callbacks = 0;
    int events = 0;
    _actor->EventAnimationComplete.Add([&](KelActor*, const std::string&) { ++events; });
    _actor->OnComplete([&](KelActor* aActor, const std::string& aKey) {
        ++callbacks;
        EXPECT_EQ(aActor, _actor);
        EXPECT_EQ(aKey, "spin");
        aActor->OnComplete([&](KelActor*, const std::string&) { ++callbacks; }); // cleared with it
    });
    _actor->GotoAndPlay(1);
    // Every wrap puts the playhead back to exactly 0 with no remainder carried over, so each loop
    // takes the same 11 steps.
    Steps(11 * 3);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(KelActorTest, HalfTimeScalePlaysAtAQuarterRateAndTheDelayAtHalf) {
    _actor->loopDelay = 0.5f;
    _actor->GotoAndPlay(1);
    // Frame time already carries the scale: 0.5 x (1/60) a step, and the scale again.
    Steps(10, 0.5f * kFrame, 0.5f);
    EXPECT_NEAR(_actor->Playhead(), 10.0f * 29.0f / 60.0f / 4.0f, 1e-4f);
    int steps = 10;
    // The limit of 1000 steps turns an actor that never finishes into a failed check instead of an
    // endless loop.
    while (!_actor->JustFinished() && steps < 1000) {
        Steps(1, 0.5f * kFrame, 0.5f);
        ++steps;
    }
    EXPECT_EQ(steps, 42); // the playhead passes 5 after 5 x 240 / 29 = 41.4 steps
    int paused = 0;
    // IsPlaying is false during the pause, so this counts its steps. The delay uses the frame time
    // without applying the scale again: 0.5 s at 1/120 s a step is 60. One step of slack allows
    // for rounding, as 1/120 is not exact in binary.
    while (!_actor->IsPlaying() && paused < 1000) {
        Steps(1, 0.5f * kFrame, 0.5f);
        ++paused;
    }
    EXPECT_NEAR(paused, 60, 1); // 0.5 s of frame time at half a real frame each
}

TEST_F(KelActorTest, AMissingKeyWarnsAndKeepsTheSelection) {
    Platform::ScopedLogCapture log;
    _actor->SwitchAnimation("nope");
    EXPECT_TRUE(log.Contains("Animation `nope` not found for `Coin` actor.")) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_EQ(_actor->AnimationName(), "spin");
}

TEST_F(KelActorTest, AnEmptyFrameListShowsNothingAndIsNeverIndexed) {
    // SetUp has already selected "spin", so the sprite is cleared first; any sprite found at the
    // end must come from the empty animation.
    _renderer->sprite = nullptr;
    _actor->SwitchAnimation("empty");
    EXPECT_EQ(_actor->TotalFrames(), 0);
    _actor->GotoAndPlay(1);
    Steps(30);
    _actor->reverse = true;
    Steps(30);
    _actor->PlayRandomFrame();
    _actor->GotoAndStop(3);
    EXPECT_EQ(_renderer->sprite, nullptr);
    // With no frames there is no valid index, and -1 says so after playing forward, in reverse, at
    // random and by a jump.
    EXPECT_EQ(_actor->CurrentFrame(), -1);
}

} // namespace
