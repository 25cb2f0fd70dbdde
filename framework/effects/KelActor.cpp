/*
 * Moves a fractional playhead through the selected animation and shows the frame nearest to it on
 * the object's sprite renderer. OnFrame hands the engine's times to Step, which advances the
 * playhead, wraps it when looping, or counts down the pause between loops. Playhead changes reach
 * the sprite through SetFrame, which skips a frame already shown. A wrap goes through Complete,
 * which sets up the pause before it tells the listeners.
 */
#include "framework/effects/KelActor.h"

#include <algorithm>

#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/Time.h"
#include "platform/core/MathFunctions.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelActor)

namespace Kelmont {

// Only the public settings are serialized; the playhead, the delay and the play state are set
// again by OnWake.
void KelActor::Describe(Platform::TypeBuilder<KelActor>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("initialAnimation", &KelActor::initialAnimation).Serialized();
    aType.Field("animations", &KelActor::animations).Serialized();
    aType.Field("playOnAwake", &KelActor::playOnAwake).Serialized();
    aType.Field("timeScale", &KelActor::timeScale).Serialized();
    aType.Field("reverse", &KelActor::reverse).Serialized();
    aType.Field("playRandomFrame", &KelActor::playRandomFrame).Serialized();
    aType.Field("loop", &KelActor::loop).Serialized();
    aType.Field("loopDelay", &KelActor::loopDelay).Serialized();
}

void KelActor::OnWake() {
    _sprite = GetSceneObject().GetComponent<Platform::SpriteRenderer>();
    // The actor counts as playing from wake, whatever playOnAwake says.
    _isPlaying = true;
    _isPaused = false;
    _currentFrame = 1.0f;
    _prevFrame = -1;
    _delay = 0.0f;
    if (playOnAwake && !initialAnimation.empty()) {
        SwitchAnimation(initialAnimation);
        if (playRandomFrame)
            PlayRandomFrame();
    }
}

void KelActor::OnFrame() { Step(Platform::Time::DeltaTime(), Platform::Time::TimeScale()); }

std::string KelActor::AnimationName() const { return _isAnimInitialized && _currentAnimation ? _currentAnimation->key : "<Undefined>"; }

// Turns a playhead into a frame index. With 10 frames, 9.6 rounds to 10 and is held at 9, and a
// negative playhead gives 0. An empty animation gives -1, which SetFrame never shows.
int KelActor::RoundFrame(float aFrame) const {
    const int rounded = Platform::Math::RoundToInt(aFrame);
    // An animation without frames (none selected, or an empty list) has no frame to point at.
    if (TotalFrames() <= 0)
        return rounded <= 0 && !_currentAnimation ? 0 : -1;
    if (rounded <= 0)
        return 0;
    return std::min(rounded, TotalFrames() - 1);
}

void KelActor::SetFrame(float aFrame) {
    if (!_currentAnimation || _currentAnimation->frames.empty())
        return;
    const int index = RoundFrame(aFrame);
    // The sprite is written only when the index changes. _prevFrame is -1 after a switch, so the
    // first frame of a new animation gets through even if its index equals the old one.
    if (index == _prevFrame || index < 0 || index >= TotalFrames())
        return;
    if (Platform::SpriteRenderer* sprite = _sprite.Get())
        sprite->SetSprite(_currentAnimation->frames[static_cast<size_t>(index)]);
    _prevFrame = index;
}

KelActor& KelActor::SwitchAnimation(const std::string& aAnimationKey) {
    // Selecting the running animation again does not restart it; use GotoAndPlay for that.
    if (_currentAnimation && _currentAnimation->key == aAnimationKey)
        return *this;
    const auto found = std::find_if(animations.begin(), animations.end(),
                                    [&](const auto& aAnimation) { return aAnimation && aAnimation->key == aAnimationKey; });
    if (found == animations.end()) {
        K::Warning("Animation `" + aAnimationKey + "` not found for `" + GetName() + "` actor.", "KelActor", this);
        return *this;
    }
    _isAnimInitialized = true;
    _currentFrame = 1.0f;
    _prevFrame = -1;
    _currentAnimation = *found;
    return *this;
}

KelActor& KelActor::Play() {
    _delay = 0.0f;
    _isPaused = false;
    _isPlaying = true;
    return *this;
}

KelActor& KelActor::Stop() {
    _isPlaying = false;
    return *this;
}

KelActor& KelActor::GotoAndPlay(int aFrame) {
    // The order matters: GotoAndStop clears the playing flag, and Play then sets it and drops any
    // pending loop pause.
    GotoAndStop(aFrame);
    return Play();
}

KelActor& KelActor::GotoAndStop(int aFrame) {
    // Callers count from 1, the playhead from 0. With 10 frames, 1 becomes 0 and 25 becomes 24,
    // then 9.
    float frame = static_cast<float>(aFrame - 1);
    if (frame < 0.0f) {
        frame = 0.0f;
    } else if (TotalFrames() > 0) {
        frame = std::min(frame, static_cast<float>(TotalFrames() - 1));
    } else {
        frame = -1.0f;
    }
    _currentFrame = frame;
    SetFrame(frame);
    _isPlaying = false;
    return *this;
}

KelActor& KelActor::PlayRandomFrame() {
    if (_currentAnimation)
        GotoAndPlay(KelRandom::Range(1, TotalFrames()));
    return *this;
}

KelActor& KelActor::NextFrame(float aDeltaTime, float aTimeScale) {
    // At both scales 1, a step of 0.02 s adds 0.58 of a frame. The fraction stays in the playhead,
    // so slow steps add up instead of being rounded away.
    _currentFrame += aDeltaTime * ANIMATION_SPEED * aTimeScale * timeScale;
    SetFrame(_currentFrame);
    return *this;
}

KelActor& KelActor::PrevFrame(float aDeltaTime, float aTimeScale) {
    _currentFrame -= aDeltaTime * ANIMATION_SPEED * aTimeScale * timeScale;
    SetFrame(_currentFrame);
    return *this;
}

KelActor& KelActor::OnComplete(CompleteCallback aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

void KelActor::Step(float aDeltaTime, float aTimeScale) {
    if (_isPlaying) {
        // Ages the completion mark before the playhead moves: 1 becomes 2 on the first playing
        // step after a wrap and 0 on the second. A wrap later in this same step can set it to 1
        // again.
        if (_complete == 1) {
            _complete = 2;
        } else if (_complete == 2) {
            _complete = 0;
        }
        if (!reverse) {
            NextFrame(aDeltaTime, aTimeScale);
            // With 10 frames the wrap comes once the playhead passes 9, and the overshoot is
            // dropped. Without loop the playhead runs on while RoundFrame holds the picture on the
            // last frame, and no completion is reported.
            if (loop && _currentFrame > static_cast<float>(LastFrame())) {
                Complete();
                _currentFrame = 0.0f;
                SetFrame(0.0f);
            }
        } else {
            PrevFrame(aDeltaTime, aTimeScale);
            if (loop && _currentFrame < 0.0f) {
                Complete();
                // LastFrame is read after Complete, so if a listener switched the animation,
                // backward play starts from the end of the new one.
                _currentFrame = static_cast<float>(LastFrame());
                SetFrame(_currentFrame);
            }
        }
    } else if (_isPaused) {
        // The step that ends the pause only restores the playing state; the playhead moves again
        // from the next step.
        _delay -= aDeltaTime;
        if (_delay <= 0.0f) {
            _delay = 0.0f;
            _isPaused = false;
            _isPlaying = true;
        }
    }
}

// Pause and completion mark are set before anyone is told, so a listener sees JustFinished as true
// and can cancel the pause with Play.
void KelActor::Complete() {
    if (loop && loopDelay > 0.0f) {
        _delay = loopDelay;
        _isPlaying = false;
        _isPaused = true;
    }
    _complete = 1;
    // The key is copied because a listener may switch the animation, and the callback must still
    // get the name of the one that finished.
    const std::string key = _currentAnimation ? _currentAnimation->key : std::string();
    EventAnimationComplete.Invoke(this, key);
    if (_completeCallback) {
        // A copy runs: the callback may replace itself, and whatever it set is cleared after it.
        const CompleteCallback callback = _completeCallback;
        callback(this, key);
        _completeCallback = nullptr;
    }
}

} // namespace Kelmont
