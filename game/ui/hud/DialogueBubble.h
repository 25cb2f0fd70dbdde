#pragma once
#include <memory>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class SpriteWidget;
class Transform;
class Typewriter;
class Widget;
} // namespace Platform

namespace Vexmire {

/// White bubbles carry the hero's remarks and type them out; dark ones carry the tips of level
/// objects, shown at once and hidden by their owner.
enum class BubbleKind { White = 0, Dark = 1 };

inline const Platform::EnumInfo& DescribeEnum(BubbleKind) {
    static const auto info = Platform::EnumInfo::Make<BubbleKind>("BubbleKind", {{"White", BubbleKind::White}, {"Dark", BubbleKind::Dark}});
    return info;
}

/// One speech bubble over a world target. Its body (`dialogue`) follows the target plus
/// `targetOffset` at `followingSpeed` a second; `anchor` sits exactly over the target and the
/// pointer turns towards it. A typed text starts a stay of the set delay once the typewriter has
/// finished; then the bubble fades out, leaves its target and raises `EventComplete`. The pop-in,
/// fade and stay run on game time.
class DialogueBubble : public UIElement {
public:
    static constexpr float kPopAlphaDuration = 0.1f;  // seconds, InSine
    static constexpr float kPopScaleDuration = 0.35f; // seconds, OutBack
    static constexpr float kFadeDuration = 0.25f;     // seconds, InSine

    Kelmont::KelEvent<DialogueBubble*> EventComplete; // raised when the bubble has faded out

    // --- designer fields ---
    BubbleKind kind = BubbleKind::White;
    Platform::Ref<Platform::Widget> dialogue; // the body, moved to the target
    Platform::Ref<Platform::Label> lblText;   // the text
    Platform::Ref<Platform::SpriteWidget> sprPointer;
    Platform::Ref<Platform::Widget> pointerPivot; // turned towards the anchor
    Platform::Ref<Platform::Widget> anchor;       // placed exactly over the target
    Platform::Vec2 targetOffset;                  // world offset of the body from the target
    float followingSpeed = 0.5f;                  // follow factor per second
    Platform::Ref<Platform::Typewriter> typewritter;

    /// Follows aTarget (none: stays where it is); with a target the body jumps to it at once.
    DialogueBubble& SetTarget(Platform::Transform* aTarget);
    /// The text, typed out when aAnimate, else shown whole.
    DialogueBubble& SetText(const std::string& aText, bool aAnimate);
    /// Seconds the bubble stays once its text is typed; negative: it stays until hidden.
    DialogueBubble& SetDelay(float aDelay) {
        _delay = aDelay;
        return *this;
    }
    /// Activates and pops in (alpha 0 to 1 in 0.1 s, scale 0 to 1 in 0.35 s), typing from the start.
    void Show();
    /// Fades out in 0.25 s, then deactivates, forgets its target and raises `EventComplete`.
    void Hide();

    /// The world point of the body; setting it places the body at its UI position.
    [[nodiscard]] const Platform::Vec2& WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(const Platform::Vec2& aPosition);
    [[nodiscard]] Platform::Transform* Target() const;
    [[nodiscard]] bool IsWaiting() const { return _isWait; }
    [[nodiscard]] float Delay() const { return _delay; }
    /// The typewriter has typed the whole text: the stay starts when the delay is not negative.
    void TypingFinishedHandler();

    ~DialogueBubble() override;
    void OnWake() override;
    void OnAfterFrame() override;
    static void Describe(Platform::TypeBuilder<DialogueBubble>& aType);

private:
    void BindTypewriter();

    Platform::Vec2 _worldPosition;
    Platform::Ref<Platform::Transform> _targetTransform;
    float _delay = -1.0f;
    float _delayTime = 0.0f;
    bool _isHasTarget = false;
    bool _isWait = false;
    bool _animateText = false;
    Platform::Ref<Platform::Typewriter> _boundTypewriter; // the typewriter whose finish is heard
    int _finishedHandler = 0;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
};

} // namespace Vexmire
