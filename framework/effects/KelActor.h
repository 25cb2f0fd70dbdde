#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelAnimation.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// Plays frame-by-frame sprite animations on the sprite renderer of its own object, one named
/// animation at a time, at 29 frames a second times the global time scale (twice: the frame time
/// already carries it) times its own `timeScale`. Forward or backward; a looping animation wraps,
/// optionally pauses `loopDelay` seconds of frame time, and reports each wrap.
class KelActor : public Platform::SceneComponent {
public:
    using AnimationCompleteDelegate = KelEvent<KelActor*, const std::string&>;
    using CompleteCallback = std::function<void(KelActor*, const std::string&)>;

    static constexpr float ANIMATION_SPEED = 29.0f; // frames per second at speed 1

    std::string initialAnimation;                          // the key selected at wake
    std::vector<std::shared_ptr<KelAnimation>> animations; // {"asset": "Data/Animations/…"}
    bool playOnAwake = true;                               // select initialAnimation at wake
    float timeScale = 1.0f;                                // the actor's own speed factor
    bool reverse = false;                                  // play backward
    bool playRandomFrame = false;                          // at wake, start at a random frame
    bool loop = true;                                      // wrap at the end and report it
    float loopDelay = 0.0f;                                // seconds of frame time paused after each wrap, >= 0

    AnimationCompleteDelegate EventAnimationComplete; // at each wrap, with the actor and the animation's key

    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    /// True from a wrap until the next playing step, through a whole loop-delay pause.
    [[nodiscard]] bool JustFinished() const { return _complete == 1; }
    /// The selected animation's key, or "<Undefined>".
    [[nodiscard]] std::string AnimationName() const;
    KelActor& SetAnimationName(const std::string& aKey) { return SwitchAnimation(aKey); }
    /// The index of the frame at the playhead; -1 without frames to show.
    [[nodiscard]] int CurrentFrame() const { return RoundFrame(_currentFrame); }
    /// The playhead in frames, 0-based.
    [[nodiscard]] float Playhead() const { return _currentFrame; }
    [[nodiscard]] int TotalFrames() const { return _currentAnimation ? _currentAnimation->FrameCount() : 0; }
    [[nodiscard]] const KelAnimation* CurrentAnimation() const { return _currentAnimation.get(); }

    /// Selects the first animation of that key; the same key again changes nothing. The playhead
    /// goes to 1.0 (the second frame). A missing key warns and keeps the selection.
    KelActor& SwitchAnimation(const std::string& aAnimationKey);
    KelActor& Play();
    KelActor& Stop();
    /// Jumps to a 1-based frame (clamped to the animation) and plays or stops.
    KelActor& GotoAndPlay(int aFrame);
    KelActor& GotoAndStop(int aFrame);
    KelActor& PlayRandomFrame();
    KelActor& NextFrame(float aDeltaTime, float aTimeScale);
    KelActor& PrevFrame(float aDeltaTime, float aTimeScale);
    /// The one-shot callback of the next wrap, replacing an earlier one.
    KelActor& OnComplete(CompleteCallback aCallback);

    /// One frame of play over aDeltaTime seconds of frame time at global time scale aTimeScale.
    void Step(float aDeltaTime, float aTimeScale);

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<KelActor>& aType);

private:
    [[nodiscard]] int RoundFrame(float aFrame) const;
    void SetFrame(float aFrame);
    void Complete();
    [[nodiscard]] int LastFrame() const { return TotalFrames() - 1; } // -1 without frames

    Platform::Ref<Platform::SpriteRenderer> _sprite;
    std::shared_ptr<KelAnimation> _currentAnimation;
    CompleteCallback _completeCallback;
    bool _isAnimInitialized = false;
    float _currentFrame = 1.0f;
    bool _isPlaying = true;
    bool _isPaused = false;
    int32_t _prevFrame = -1;
    int32_t _complete = 0; // 1 just completed, 2 one playing step after, 0 otherwise
    float _delay = 0.0f;   // the remaining loop-delay pause
};

} // namespace Kelmont
