#pragma once
#include <vector>

#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// One heart: the red fill over the white trailing fill, the white one shown only while the
/// two differ.
class Heart : public UIElement {
public:
    static constexpr float kSame = 0.00001f;

    // --- designer fields ---
    Platform::Ref<Platform::SpriteWidget> sprWhite; // hidden in the template
    Platform::Ref<Platform::SpriteWidget> sprHeart;

    [[nodiscard]] float HeartValue() const { return _heartValue; }
    void HeartValue(float aValue);
    [[nodiscard]] float WhiteValue() const { return _whiteValue; }
    void WhiteValue(float aValue);
    [[nodiscard]] bool IsWhiteShown() const { return _isVisibleFill; }

    static void Describe(Platform::TypeBuilder<Heart>& aType);

private:
    void Refresh();

    float _heartValue = 1.0f;
    float _whiteValue = 1.0f;
    bool _isVisibleFill = false;
};

/// The hero's hearts, one per started unit of the total, `interval` apart. On damage the red
/// fill falls at once and the white one follows after `delayBeforeAnimate` seconds; on a heal
/// the white fill rises first and the red one follows. Runs on game time.
class HeartBar : public UIElement {
public:
    static constexpr float kSame = 0.00001f;
    static constexpr float kSnap = 0.001f;

    // --- designer fields ---
    Platform::Ref<Platform::SceneObject> heartPrefab; // carries a Heart
    int interval = 24;
    float animationSpeed = 4.0f;
    float delayBeforeAnimate = 0.5f; // seconds

    [[nodiscard]] float Total() const { return _total; }
    void Total(float aTotal);
    [[nodiscard]] float Value() const { return _value; }
    /// Animates to aValue; the value the white fill already shows starts nothing.
    void Value(float aValue);
    /// Both fills at aValue at once.
    void SetValue(float aValue);

    [[nodiscard]] float HeartValue() const { return _heartValue; }
    [[nodiscard]] float WhiteValue() const { return _whiteValue; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }
    [[nodiscard]] const std::vector<Platform::Ref<Heart>>& Hearts() const { return _hearts; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<HeartBar>& aType);

private:
    void UpdateVisual();

    bool _isAnimate = false;
    bool _isReverse = false;
    double _time = 0.0;
    float _total = 2.5f;
    float _value = 2.0f;
    float _whiteValue = 2.0f;
    float _heartValue = 2.0f;
    int _prevTotal = -1;
    std::vector<Platform::Ref<Heart>> _hearts;
};

} // namespace Vexmire
