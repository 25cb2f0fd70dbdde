#pragma once
#include <memory>
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class ParticleSystem;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// One in-level challenge badge: an icon, a progress text and a star burst. The text may insert
/// the shown value ({0}, never below 0) and the total ({1}), both rounded half to even; the shown
/// value counts up to the target at `fillSpeed` on scaled game time. An auto-achieving badge that
/// reaches its total completes once and says so through `EventComplete`.
class ChallengeBadgeView : public UIElement {
public:
    using ChallengeBadgeCompleted = Kelmont::KelEvent<ChallengeBadgeView&>;

    static constexpr float kSnap = 0.01f;         // the count snaps to its target this close
    static constexpr float kMoveDuration = 0.25f; // seconds of a move in the row
    static constexpr float kIconDuration = 0.5f;  // seconds of the icon's bump
    static constexpr float kIconFromScale = 1.3f;
    static constexpr int kMaxTransforms = 10; // walked by GetSpriteScreenPosition

    // --- designer fields ---
    Platform::Ref<Platform::Label> lblDescription;
    Platform::Ref<Platform::SpriteWidget> sprIcon;
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Ref<Platform::SpriteWidget> sprFill; // parts of the template the code does not drive
    Platform::Ref<Platform::SpriteWidget> sprDotA;
    Platform::Ref<Platform::SpriteWidget> sprDotB;
    Platform::Ref<Platform::SpriteWidget> sprStar;
    float radius = 12.0f;
    float fillSpeed = 1.0f;
    Platform::Ref<Platform::ParticleSystem> effStar;
    Platform::Curve iconCurve; // linear when it has no keys

    ChallengeBadgeCompleted EventComplete;

    /// Activates the badge and plays its Show animation.
    ChallengeBadgeView& Show();
    /// Plays its Hide animation; the badge stays active.
    ChallengeBadgeView& Hide();
    /// Moves to a local position in 0.25 s (OutSine, scaled time), replacing a running move.
    ChallengeBadgeView& MoveTo(const Platform::Vec3& aPosition);
    ChallengeBadgeView& SetIcon(const std::string& aIconName);
    ChallengeBadgeView& SetDescription(const std::string& aValue, bool aIsInsertValues);
    /// Target and shown value at once; the star burst plays.
    ChallengeBadgeView& SetValue(float aValue);
    ChallengeBadgeView& SetEffect(bool aPlayEffect);

    /// The sum of the local positions of the icon and its ancestors: the icon's place in UI space.
    /// A chain of ten transforms or more stops after the tenth, with a warning.
    [[nodiscard]] Platform::Vec3 GetSpriteScreenPosition() const;

    [[nodiscard]] float Total() const { return _total; }
    void SetTotal(float aTotal);
    [[nodiscard]] float Value() const { return _value; }
    /// Sets the target and counts towards it; an uncompleted badge bumps its icon (and bursts
    /// its stars when asked to).
    void SetAnimatedValue(float aValue);
    [[nodiscard]] float VisualValue() const { return _visualValue; }
    [[nodiscard]] bool IsCompleted() const { return _isCompleted; }
    void SetCompleted(bool aCompleted) { _isCompleted = aCompleted; }
    [[nodiscard]] bool IsAutoAchieve() const { return _isAutoAchieve; }
    void SetAutoAchieve(bool aAutoAchieve) { _isAutoAchieve = aAutoAchieve; }
    /// The background sprite's width.
    [[nodiscard]] float Width() const;
    /// The text shown now.
    [[nodiscard]] std::string Text() const;

    ~ChallengeBadgeView() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<ChallengeBadgeView>& aType);

private:
    void Refresh();
    void PlayEffect();

    std::string _description;
    bool _isInsertValues = false;
    float _total = 0.0f;
    float _value = 0.0f;
    float _visualValue = 0.0f;
    bool _isAnimate = false;
    bool _isPlayEffect = false;
    bool _isCompleted = false;
    bool _isAutoAchieve = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
};

} // namespace Vexmire
