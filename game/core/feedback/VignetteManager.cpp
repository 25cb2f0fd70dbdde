/*
 * Colours the screen vignette with two effects, a one-off flash and a repeating pulse. Both run on
 * AnimationData, which goes from one colour to another and back. Flash and Pulse only set up
 * state; Advance, called each frame, steps one effect and sends its colour through SetColor. A
 * flash takes precedence and holds the pulse still until it ends.
 */
#include "game/core/feedback/VignetteManager.h"

#include <algorithm>

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessing.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::VignetteManager)

namespace Vexmire {

void VignetteManager::AnimationData::Describe(Platform::TypeBuilder<AnimationData>& aType) {
    aType.Field("fromColor", &AnimationData::fromColor);
    aType.Field("toColor", &AnimationData::toColor);
    aType.Field("delta", &AnimationData::delta);
    aType.Field("direction", &AnimationData::direction);
    aType.Field("duration", &AnimationData::duration);
    aType.Field("currentTime", &AnimationData::currentTime);
    aType.Field("currentColor", &AnimationData::currentColor);
}

void VignetteManager::AnimationData::Start(const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration) {
    fromColor = aFrom;
    toColor = aTo;
    duration = aDuration;
    delta = 0.0f;
    direction = 1;
    currentTime = 0.0f;
    currentColor = aFrom;
}

// Moves time up to half the duration and then back down, so the colour peaks in the middle. With a
// duration of 1 and steps of 0.2, time runs 0.2, 0.4, 0.6, then 0.4, 0.2.
const Platform::Color& VignetteManager::AnimationData::Advance(float aDeltaTime) {
    const float half = duration / 2.0f;
    if (currentTime > half) {
        direction = -1;
        currentTime -= aDeltaTime;
    } else {
        // Once time is back below the half, only the stored direction tells falling from rising.
        currentTime += direction == 1 ? aDeltaTime : -aDeltaTime;
    }
    // A zero duration has no rise: it ends at once on fromColor.
    delta = half > 0.0f ? currentTime / half : 0.0f;
    // Time can step past the half or below zero, as 0.6 / 0.5 = 1.2 shows; the clamp keeps the
    // colour between the two ends.
    currentColor = fromColor + (toColor - fromColor) * std::clamp(delta, 0.0f, 1.0f);
    return currentColor;
}

void VignetteManager::Describe(Platform::TypeBuilder<VignetteManager>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("defaultColor", &VignetteManager::defaultColor).Serialized();
    aType.Field("dangerColor", &VignetteManager::dangerColor).Serialized();
    aType.Field("pulseColor", &VignetteManager::pulseColor).Serialized();
    aType.Field("beatCount", &VignetteManager::beatCount).Serialized();
    aType.Field("beatDelay", &VignetteManager::beatDelay).Serialized();
}

void VignetteManager::OnWake() {
    _postProcessing = GetSceneObject().GetComponent<Platform::PostProcessing>();
    if (_postProcessing == nullptr) {
        Kelmont::K::Warning("Object `" + GetName() + "` has no PostProcessing; the vignette is not shown.", "VignetteManager", this);
    }
}

VignetteManager& VignetteManager::Flash(const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration) {
    _flash.Start(aFrom, aTo, aDuration);
    _isFlash = true;
    return *this;
}

VignetteManager& VignetteManager::Pulse(bool aForce, const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration) {
    // Callers may ask repeatedly without disturbing the running beat; aForce restarts it with the
    // new colours and duration.
    if (_isPulse && !aForce)
        return *this;
    _pulse.Start(aFrom, aTo, aDuration);
    _beatCount = 0;
    _beatDelay = beatDelay;
    _isPulse = true;
    return *this;
}

VignetteManager& VignetteManager::StopPulse() {
    _isPulse = false;
    // Resets the colour at once, though a flash still running paints over it on the next step.
    SetColor(defaultColor);
    return *this;
}

void VignetteManager::OnFrame() { Advance(Platform::Time::DeltaTime()); }

void VignetteManager::Advance(float aDeltaTime) {
    if (_isFlash) {
        _flash.Advance(aDeltaTime);
        if (_flash.IsOver()) {
            _isFlash = false;
            // Filling the beat counter sends later steps into the pause branch below. The pulse's
            // own time is untouched, so an interrupted beat resumes where it stood.
            if (_isPulse) {
                // The pulse takes a pause before it beats again.
                _beatCount = beatCount;
                _beatDelay = beatDelay;
            }
        }
        SetColor(_flash.currentColor);
        // The step that ends the flash still shows its last colour; the pulse gets its turn on the
        // next one.
        return;
    }
    if (!_isPulse)
        return;
    // After beatCount beats the pulse rests for beatDelay seconds, leaving the last colour in
    // place. With 3 and 1.0 that means three beats, then a second of rest.
    if (_beatCount >= beatCount) {
        _beatDelay -= aDeltaTime;
        if (_beatDelay <= 0.0f) {
            _beatCount = 0;
            _beatDelay = beatDelay;
        }
        return;
    }
    _pulse.Advance(aDeltaTime);
    if (_pulse.IsOver()) {
        // Rewinds by hand instead of calling Start, which keeps the colours and duration. The
        // direction must return to 1, or the next beat would count down from zero.
        _pulse.currentTime = 0.0f;
        _pulse.delta = 0.0f;
        _pulse.direction = 1;
        ++_beatCount;
    }
    // Still the colour computed by Advance, as the rewind leaves currentColor alone.
    SetColor(_pulse.currentColor);
}

void VignetteManager::SetColor(const Platform::Color& aColor) {
    if (_postProcessing != nullptr)
        _postProcessing->SetVignetteColor(aColor);
}

} // namespace Vexmire
