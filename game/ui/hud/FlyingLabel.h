#pragma once
#include <memory>
#include <string>

#include "game/ui/base/UIElement.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
}

namespace Vexmire {

/// Which label template a flying label is made from.
enum class LabelKind { Default = 0 };

inline const Platform::EnumInfo& DescribeEnum(LabelKind) {
    static const auto info = Platform::EnumInfo::Make<LabelKind>("LabelKind", {{"Default", LabelKind::Default}});
    return info;
}

/// A short-lived number or text over a world point, such as money picked up: it pops in, lives
/// `initialLifeTime` seconds while its layer's controller lifts it, then fades out. It is free to
/// be handed out again as soon as its fade starts, and back in the pool once the fade is over.
/// Its template carries a `KelEntity`: while shown or fading the label is an engine entity.
class FlyingLabel : public UIElement {
public:
    static constexpr float kPopAlphaDuration = 0.1f;  // seconds, OutQuint
    static constexpr float kPopScaleDuration = 0.25f; // seconds, OutBack
    static constexpr float kFadeDuration = 1.0f;      // seconds, InCubic

    // --- designer fields ---
    LabelKind kind = LabelKind::Default;
    float initialLifeTime = 1.0f; // seconds shown before fading
    float flyingSpeed = 10.0f;    // UI units a second upwards
    std::string prefix;
    std::string postfix;

    /// The number shown: "{prefix}{number}{postfix}".
    [[nodiscard]] int Value() const { return _value; }
    void SetValue(int aValue);
    /// The text shown.
    [[nodiscard]] std::string Caption() const;
    void SetCaption(const std::string& aText);

    /// Restarts its life and pops in: alpha 0 to 1 in 0.1 s, scale 0 to 1 in 0.25 s (game time).
    void Show();
    /// Free at once; fades out in 1 s (game time), then inactive and no longer visible.
    void Hide();

    float LifeTime = 0.0f;
    bool IsVisible = false;
    bool IsFree = true;
    Platform::Vec3 WorldPosition;
    float Offset = 0.0f; // UI units risen

    ~FlyingLabel() override;
    void OnWake() override;
    static void Describe(Platform::TypeBuilder<FlyingLabel>& aType);

private:
    Platform::Label* _label = nullptr; // the text widget on the same object
    int _value = 0;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
};

} // namespace Vexmire
