#pragma once
#include <memory>
#include <vector>

#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SceneObject;
class Widget;
} // namespace Platform
namespace Kelmont::Tweening {
class KelTweenVector3;
}

namespace Vexmire {

/// The dotted loading indicator of the transition cover: `count` dots copied from `dotTemplate`,
/// in a ring or a row, each pulsing in colour and scale as a wave runs through them. The wave and
/// the hide slide run on game time (a time scale of 0 freezes them); the fades are unscaled.
class PreloaderView : public UIElement {
public:
    enum class Mode { Radial = 0, Horizontal = 1 };

    /// One dot: its sprite and its phase, counted down by the scaled frame time.
    struct LoaderItem {
        Platform::Widget* sprite = nullptr; // owned by the dot's object, under the preloader
        float time = 0.0f;
    };

    static constexpr float FadeSeconds = 0.25f;
    static inline const Platform::Vec3 ShownPosition{0.0f, -103.0f, 0.0f};
    static inline const Platform::Vec3 HiddenPosition{0.0f, -73.0f, 0.0f};

    Platform::Ref<Platform::SceneObject> dotTemplate; // one dot with a sprite; left inactive
    Mode mode = Mode::Radial;
    Platform::Color inColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color outColor{0.0f, 0.0f, 0.0f, 1.0f};
    Platform::Curve curve;   // maps the wave to a blend 0..1
    float speed = 4.0f;      // wave speed
    float amplitude = 0.75f; // wave height
    float interval = 32.0f;  // px between dots (Horizontal)
    float radius = 100.0f;   // px, ring radius (Radial)
    int count = 8;           // number of dots
    float fadeTime = 0.25f;  // phase spread of the dots

    /// Makes the dots, once: a row centred on the view or a ring turned dot by dot. Also the
    /// element's own caching (its base step).
    void Initialize();
    /// Dots reset to inColor with the first four phases 1, 0.75, 0.5, 0.25; active. Animated: at
    /// (0, -103, 0), fading in over 0.25 s unscaled; else at full alpha at once.
    void Show(bool aAnimate);
    /// Animated: slides to (0, -73, 0) in 0.25 s on game time and fades out in 0.25 s unscaled,
    /// then goes inactive; else inactive at once.
    void Hide(bool aAnimate);

    [[nodiscard]] const std::vector<LoaderItem>& Items() const { return _items; }

    void OnFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<PreloaderView>& aType);

private:
    [[nodiscard]] float Blend(float aWave) const;
    void ResetPhases();
    void StopAlpha();
    void StopPosition();

    std::vector<LoaderItem> _items;
    bool _isCreated = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTweenVector3> _tweenPosition;
    Platform::Vec3 _minScale{0.3f, 0.3f, 0.3f}; // dot scale at blend 0
};

inline const Platform::EnumInfo& DescribeEnum(PreloaderView::Mode) {
    static const auto info = Platform::EnumInfo::Make<PreloaderView::Mode>(
        "PreloaderViewMode", {{"Radial", PreloaderView::Mode::Radial}, {"Horizontal", PreloaderView::Mode::Horizontal}});
    return info;
}

} // namespace Vexmire
