#pragma once
#include <string>

#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// The stage or floor banner: a number and a caption that slide between their two places and
/// fade by their curves over `duration` seconds of game time, over a background that fades by its own.
class StageView : public UIElement {
public:
    // --- designer fields ---
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Curve backgroundCurve;
    Platform::Curve alphaCurve;
    Platform::Ref<Platform::Label> lblNumber;
    Platform::Vec3 fromNumberPosition;
    Platform::Vec3 toNumberPosition;
    Platform::Curve numberCurve;
    Platform::Ref<Platform::Label> lblCaption;
    Platform::Vec3 fromCaptionPosition;
    Platform::Vec3 toCaptionPosition;
    Platform::Curve captionCurve;
    float duration = 3.0f; // seconds

    /// The number label shows aIndex.
    StageView& SetStage(int aIndex);
    StageView& SetCaption(const std::string& aCaption);
    /// Starts the banner from its beginning.
    void Show();
    [[nodiscard]] bool IsStarted() const { return _isStarted; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<StageView>& aType);

private:
    void Apply(float aT);

    bool _isStarted = false;
    float _duration = 0.0f; // elapsed seconds
};

/// The secret banner: a caption over a background whose colour, alpha and scale follow their
/// curves over `duration` seconds of game time.
class SecretView : public UIElement {
public:
    // --- designer fields ---
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Curve colorCurve;
    Platform::Color startColor = Platform::Color::White();
    Platform::Color endColor = Platform::Color::White();
    Platform::Curve alphaCurve;
    Platform::Curve scaleCurve;
    Platform::Ref<Platform::Label> lblCaption;
    float duration = 3.0f; // seconds

    SecretView& SetCaption(const std::string& aCaption);
    void Show();
    [[nodiscard]] bool IsStarted() const { return _isStarted; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<SecretView>& aType);

private:
    void Apply(float aT);

    bool _isStarted = false;
    float _duration = 0.0f; // elapsed seconds
};

} // namespace Vexmire
