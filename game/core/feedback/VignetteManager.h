#pragma once

#include "platform/core/Color.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class PostProcessing;
}

namespace Vexmire {

/// Animates the vignette colour of the post-processing on its own object: a single flash, and a
/// pulse that beats `beatCount` times, pauses `beatDelay` seconds, and beats again until stopped.
/// A flash wins over the pulse while it runs; the pulse then pauses before its next beat.
/// Runs on scaled frame time.
class VignetteManager : public Platform::SceneComponent {
public:
    /// One rise to `toColor` and fall back to `fromColor` over `duration` seconds.
    struct AnimationData {
        Platform::Color fromColor;
        Platform::Color toColor;
        float delta = 0.0f;    // progress towards toColor, before clamping
        int direction = 1;     // 1 rising, -1 falling
        float duration = 0.0f; // seconds for the whole rise and fall
        float currentTime = 0.0f;
        Platform::Color currentColor;

        /// Restarts at fromColor.
        void Start(const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration);
        /// One step of aDeltaTime seconds; returns currentColor.
        const Platform::Color& Advance(float aDeltaTime);
        /// The rise and fall are over (time came back to 0 or below after the step).
        [[nodiscard]] bool IsOver() const { return currentTime <= 0.0f; }

        static void Describe(Platform::TypeBuilder<AnimationData>& aType);
    };

    Platform::Color defaultColor = Platform::Color(0.0f, 0.0f, 0.0f, 1.0f); // resting colour
    Platform::Color dangerColor = Platform::Color(0.0f, 0.0f, 0.0f, 1.0f);  // peak of a flash
    Platform::Color pulseColor = Platform::Color(0.0f, 0.0f, 0.0f, 1.0f);   // peak of a beat
    int beatCount = 2;                                                      // beats in a row before a pause, >= 1
    float beatDelay = 0.5f;                                                 // seconds of pause after the beats

    VignetteManager& Flash(const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration);
    /// Starts the pulse; while one is on, only aForce restarts it.
    VignetteManager& Pulse(bool aForce, const Platform::Color& aFrom, const Platform::Color& aTo, float aDuration);
    /// Ends the pulse and sets the vignette to `defaultColor` at once (a flash still runs on).
    VignetteManager& StopPulse();

    [[nodiscard]] Platform::PostProcessing* PostProcessing() const { return _postProcessing; }
    [[nodiscard]] bool IsFlash() const { return _isFlash; }
    [[nodiscard]] bool IsPulse() const { return _isPulse; }
    [[nodiscard]] int BeatsPlayed() const { return _beatCount; }
    [[nodiscard]] float PauseLeft() const { return _beatDelay; }

    void OnWake() override;
    void OnFrame() override;
    /// One frame of aDeltaTime seconds (OnFrame calls it with the frame time).
    void Advance(float aDeltaTime);

    static void Describe(Platform::TypeBuilder<VignetteManager>& aType);

private:
    void SetColor(const Platform::Color& aColor);

    Platform::PostProcessing* _postProcessing = nullptr; // same object's
    AnimationData _flash;
    bool _isFlash = false;
    AnimationData _pulse;
    bool _isPulse = false;
    int _beatCount = 0;
    float _beatDelay = 0.0f;
};

} // namespace Vexmire
