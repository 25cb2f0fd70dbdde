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

/// A banner that plays once over `duration` seconds of game time from `Start` and then switches
/// itself off; `Apply` draws it at a time from 0 to 1.
class BannerView : public UIElement {
public:
    float duration = 3.0f; // seconds (designer)

    [[nodiscard]] bool IsStarted() const { return _isStarted; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<BannerView>& aType);

protected:
    /// From the beginning: elapsed 0, switched on.
    void Start();
    virtual void Apply(float aT) = 0;

private:
    bool _isStarted = false;
    float _duration = 0.0f; // elapsed seconds
};

/// The stage or floor banner: a number and a caption that slide between their two places and
/// fade by their curves, over a background that fades by its own.
class StageView : public BannerView {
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

    /// The number label shows aIndex.
    StageView& SetStage(int aIndex);
    StageView& SetCaption(const std::string& aCaption);
    /// Starts the banner from its beginning.
    void Show();

    static void Describe(Platform::TypeBuilder<StageView>& aType);

protected:
    void Apply(float aT) override;
};

/// The secret banner: a caption over a background whose colour, alpha and scale follow their curves.
class SecretView : public BannerView {
public:
    // --- designer fields ---
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Curve colorCurve;
    Platform::Color startColor = Platform::Color::White();
    Platform::Color endColor = Platform::Color::White();
    Platform::Curve alphaCurve;
    Platform::Curve scaleCurve;
    Platform::Ref<Platform::Label> lblCaption;

    SecretView& SetCaption(const std::string& aCaption);
    void Show();

    static void Describe(Platform::TypeBuilder<SecretView>& aType);

protected:
    void Apply(float aT) override;
};

} // namespace Vexmire
