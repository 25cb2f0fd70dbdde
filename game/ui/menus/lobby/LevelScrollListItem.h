#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/EnumInfo.h"

namespace Platform {
class Label;
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Vexmire {

class LevelScrollListNotify;
class UIButtonTrigger;

enum class LevelListItemKind : int32_t { Available = 0, Locked = 1, ComingSoon = 2 };

/// One card of the level carousel: the level number in three looks (selected, unselected,
/// locked), its stars, the lock, the play caption, a notice and the card's button. Its look is
/// redrawn whenever its level, kind or stars change; `Select` plays the card's select or
/// deselect animation on unscaled time.
class LevelScrollListItem : public UIElement {
public:
    static constexpr float LockedAlpha = 0.25f;

    Kelmont::KelEvent<int> EventTouchDown; // the card's index
    Kelmont::KelEvent<int> EventTouchUp;
    Kelmont::KelEvent<LevelListItemKind> EventSelect;
    Kelmont::KelEvent<LevelListItemKind> EventUnselect;

    Platform::Ref<Platform::Label> lblCaptionActive;
    Platform::Ref<Platform::Label> lblCaptionNormal;
    Platform::Ref<Platform::Label> lblCaptionLocked;
    Platform::Ref<Platform::Label> lblPlay;
    Platform::Ref<LevelScrollListNotify> notify;
    Platform::Ref<UIButtonTrigger> buttonTrigger;
    Platform::Ref<Platform::SpriteWidget> sprLock;
    Platform::Ref<Platform::Widget> activeContainer;
    Platform::Ref<Platform::Widget> normalContainer;
    Platform::Ref<Platform::Widget> lockedContainer;
    Platform::Ref<Platform::Widget> starsContainer;
    Platform::Ref<Platform::Widget> levelSeparator;
    Platform::Ref<Platform::Widget> infoContainer;
    Platform::Ref<Platform::Widget> infoPicture;
    std::string inactiveStarSpriteName;
    std::string activeStarSprite;
    std::vector<Platform::Ref<Platform::SpriteWidget>> stars;

    int Index = 0; // the card's place in the row

    ~LevelScrollListItem() override;

    void BindData(int aLevel, LevelListItemKind aKind, int aStars, const std::string& aPlayCaption, bool aIsFirst);
    void Select(bool aValue);
    /// The press effect: the button widget scales from 0.9 to 1 in 0.25 s OutBack, on game time.
    void Touch();
    void ShowNotify(const std::string& aText);

    [[nodiscard]] int Level() const { return _levelValue; }
    void SetLevel(int aValue);
    [[nodiscard]] int Stars() const { return _starsValue; }
    void SetStars(int aValue);
    [[nodiscard]] LevelListItemKind Kind() const { return _kind; }
    void SetKind(LevelListItemKind aValue);
    [[nodiscard]] bool IsLocked() const { return _kind == LevelListItemKind::Locked; }
    [[nodiscard]] bool IsSelected() const { return _isSelected; }

    static void Describe(Platform::TypeBuilder<LevelScrollListItem>& aType);

private:
    void InitOnce();
    void Refresh();
    [[nodiscard]] Platform::Widget* SelectedContainer() const;

    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTouch;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenActiveAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenActiveScale;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenNormalAlpha;
    int _levelValue = 0;
    int _starsValue = 0;
    bool _isSelected = false;
    LevelListItemKind _kind = LevelListItemKind::Available;
    bool _isInit = false;
    uint64_t _downHandler = 0;
    uint64_t _upHandler = 0;
};

inline const Platform::EnumInfo& DescribeEnum(LevelListItemKind) {
    static const auto info =
        Platform::EnumInfo::Make<LevelListItemKind>("LevelListItemKind", {{"Available", LevelListItemKind::Available},
                                                                          {"Locked", LevelListItemKind::Locked},
                                                                          {"ComingSoon", LevelListItemKind::ComingSoon}});
    return info;
}

} // namespace Vexmire
