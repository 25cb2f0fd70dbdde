#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Label;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class TextLoader;

/// The random picture with a tip the transition cover shows while a level loads. Each animated
/// show draws a picture from `rndSprites` (never its last item) and a tip key from `rndTips`.
class PictureView : public UIElement {
public:
    /// One picture: the sprite, its size and place, its shadow's place and the colours of the
    /// light behind it and of the tip.
    struct PictureItem {
        std::string spriteName;
        Platform::Vec2 size;
        Platform::Vec2 position;
        Platform::Vec2 shadowPos;
        Platform::Color backgroundColor = Platform::Color::White();
        Platform::Color textColor = Platform::Color::White();

        static void Describe(Platform::TypeBuilder<PictureItem>& aType);
    };

    static constexpr float ShowSeconds = 0.25f;
    static constexpr float HideSeconds = 0.5f;

    Platform::Ref<Platform::SpriteWidget> sprPicture;
    Platform::Ref<Platform::SpriteWidget> sprShadow;
    Platform::Ref<Platform::SpriteWidget> sprLight;
    Platform::Ref<Platform::Label> lblTip;
    std::vector<PictureItem> rndSprites; // at least two items: the last is never drawn
    std::vector<std::string> rndTips;    // text keys, at least one
    TextLoader* textLoader = nullptr;    // injected; without one a tip shows its key

    /// Active. Animated: a new picture and tip, fading in over 0.25 s unscaled; else at full alpha
    /// with the picture and tip it had. A picture list of fewer than two items or an empty tip
    /// list is warned about, and the picture (or the tip) is left out.
    void Show(bool aAnimate);
    /// Animated: fades out over 0.5 s unscaled, then inactive; else inactive at once.
    void Hide(bool aAnimate);

    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<PictureView>& aType);

private:
    void DrawPicture();
    void DrawTip();
    void StopAlpha();

    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

} // namespace Vexmire
