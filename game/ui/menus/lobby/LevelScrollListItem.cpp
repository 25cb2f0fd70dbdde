/*
 * Draws one level card from its level, kind and star count, and animates the change between its
 * plain and its selected look. Binding hooks the button once and passes the values through the
 * setters, each of which stores its value and redraws the card. Selection then fades between the
 * plain container and the container that fits the kind, so the kind has to be set before the card
 * is selected. The redraw and the selection share the plain container's alpha: while the card is
 * selected, the redraw leaves it to the animation.
 */
#include "game/ui/menus/lobby/LevelScrollListItem.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/menus/lobby/LevelScrollListNotify.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {
// Time for the selected look to come in and for the press effect; the 0.1 s below serves the looks
// that leave and the plain look's return.
constexpr float kInTime = 0.25f;
constexpr float kOutTime = 0.1f;
constexpr float kLockGap = 24.0f;     // pixels between the lock and the number, halved into the pair's offset
constexpr float kLockSpacing = 14.0f; // pixels from the lock's right edge to the number

// Accepts null so that callers can pass a reference the prefab left empty. It switches the scene
// object, so the widget's children go with it.
void SetShown(Platform::Widget* aWidget, bool aShown) {
    if (aWidget != nullptr)
        aWidget->GetSceneObject().SetActive(aShown);
}

// A container fades as a whole through the element on its object (its panel's alpha); a bare
// widget fades alone.
UIElement* GroupOf(Platform::Widget& aWidget) { return aWidget.GetSceneObject().GetComponent<UIElement>(); }

// Has to read from the same target that SetGroupAlpha and FadeGroup write to; otherwise a fade
// would start from an alpha that is not the one on screen.
float GroupAlpha(Platform::Widget& aWidget) {
    UIElement* group = GroupOf(aWidget);
    return group != nullptr ? group->Alpha() : aWidget.Alpha();
}

void SetGroupAlpha(Platform::Widget& aWidget, float aAlpha) {
    if (UIElement* group = GroupOf(aWidget))
        group->SetAlpha(aAlpha);
    else
        aWidget.SetAlpha(aAlpha);
}

UIWidgetExtension::FloatTween FadeGroup(Platform::Widget& aWidget, float aFrom, float aTo, float aDuration) {
    if (UIElement* group = GroupOf(aWidget))
        return UIElementExtension::ToAlpha(*group, aFrom, aTo, aDuration);
    return UIWidgetExtension::ToAlpha(aWidget, aFrom, aTo, aDuration);
}

// A layout width of zero falls back to the widget's own width, so the lock still gets placed
// beside a label with nothing laid out.
float PrintedWidth(Platform::Label* aLabel) {
    if (aLabel == nullptr)
        return 0.0f;
    const float width = aLabel->Layout().Width;
    return width > 0.0f ? width : static_cast<float>(aLabel->width);
}
} // namespace

// The button handlers capture this card, so they have to come off before it goes. The ids mean
// something only after InitOnce, and the button may already be gone, hence both checks.
LevelScrollListItem::~LevelScrollListItem() {
    if (_isInit) {
        if (UIButtonTrigger* button = buttonTrigger.Get()) {
            button->EventDown.Remove(_downHandler);
            button->EventUp.Remove(_upHandler);
        }
    }
    KillTween(_tweenTouch);
    KillTween(_tweenActiveAlpha);
    KillTween(_tweenActiveScale);
    KillTween(_tweenNormalAlpha);
}

void LevelScrollListItem::InitOnce() {
    if (_isInit)
        return;
    // Set even when there is no button, so a button assigned after the first bind is not hooked.
    _isInit = true;
    if (UIButtonTrigger* button = buttonTrigger.Get()) {
        // The handlers read Index when the event fires, not when they are added, so a later change
        // of Index is reported correctly.
        _downHandler = button->EventDown.Add([this](UIButtonTrigger*) { EventTouchDown.Invoke(Index); });
        _upHandler = button->EventUp.Add([this](UIButtonTrigger*) { EventTouchUp.Invoke(Index); });
    }
}

void LevelScrollListItem::BindData(int aLevel, LevelListItemKind aKind, int aStars, const std::string& aPlayCaption, bool aIsFirst) {
    InitOnce();
    // Each setter redraws, so the card is drawn three times here and matches the new data only
    // after the last one. The separator and the play caption are not decided by Refresh and are
    // set only in this method.
    SetLevel(aLevel);
    SetKind(aKind);
    SetStars(aStars);
    SetShown(levelSeparator.Get(), !aIsFirst);
    if (Platform::Label* play = lblPlay.Get())
        play->SetText(aPlayCaption);
}

void LevelScrollListItem::SetLevel(int aValue) {
    _levelValue = aValue;
    Refresh();
}

void LevelScrollListItem::SetStars(int aValue) {
    _starsValue = aValue;
    Refresh();
}

void LevelScrollListItem::SetKind(LevelListItemKind aValue) {
    _kind = aValue;
    Refresh();
}

void LevelScrollListItem::Refresh() {
    const bool comingSoon = _kind == LevelListItemKind::ComingSoon;
    const bool locked = _kind == LevelListItemKind::Locked;
    const std::string number = std::to_string(_levelValue);
    for (Platform::Label* caption : {lblCaptionActive.Get(), lblCaptionNormal.Get(), lblCaptionLocked.Get()}) {
        if (caption == nullptr)
            continue;
        caption->SetText(number);
        caption->GetSceneObject().SetActive(!comingSoon);
    }
    SetShown(infoContainer.Get(), comingSoon);
    SetShown(infoPicture.Get(), comingSoon);
    const float alpha = locked ? LockedAlpha : 1.0f;
    // A selected card has its plain container faded out by Select; writing the alpha here would
    // bring it back over the selected look.
    if (Platform::Widget* normal = normalContainer.Get(); normal != nullptr && !_isSelected)
        SetGroupAlpha(*normal, alpha);
    if (Platform::Widget* separator = levelSeparator.Get())
        SetGroupAlpha(*separator, alpha);
    SetShown(starsContainer.Get(), _kind == LevelListItemKind::Available);
    SetShown(sprLock.Get(), locked);
    if (Platform::Label* caption = lblCaptionNormal.Get()) {
        Platform::Transform& at = caption->GetTransform();
        // The locked layout moves the number sideways, so a card that becomes available needs its
        // x put back to 0. A coming-soon card hides the number and needs no placing.
        if (_kind == LevelListItemKind::Available) {
            const Platform::Vec3 position = at.LocalPosition();
            at.SetLocalPosition({0.0f, position.y, position.z});
        } else if (locked) {
            if (Platform::SpriteWidget* lock = sprLock.Get()) {
                // The lock and the number are centred as a pair.
                const float lockWidth = static_cast<float>(lock->width);
                const float captionWidth = PrintedWidth(caption);
                const Platform::Vec3 lockAt = lock->GetTransform().LocalPosition();
                // With a lock 40 wide and a number 60 wide, lockX is -(20 + 30 + 24) / 2 = -37 and
                // the number goes to -37 + 20 + 14 + 30 = 27. With centred pivots the lock ends at
                // -17 and the number starts at -3, which is the 14 pixel spacing.
                const float lockX = -(lockWidth / 2.0f + captionWidth / 2.0f + kLockGap) / 2.0f;
                lock->GetTransform().SetLocalPosition({lockX, lockAt.y, lockAt.z});
                at.SetLocalPosition({lockX + lockWidth / 2.0f + kLockSpacing + captionWidth / 2.0f, lockAt.y, lockAt.z});
            }
        }
    }
    // With two stars earned out of three, indices 0 and 1 get the active sprite and index 2 the
    // inactive one. A count above the list size lights the whole list; zero or less lights none.
    for (size_t i = 0; i < stars.size(); ++i) {
        if (Platform::SpriteWidget* star = stars[i].Get())
            star->SetSpriteName(static_cast<int>(i) < _starsValue ? activeStarSprite : inactiveStarSpriteName);
    }
}

// Locked and coming-soon cards share one container. Select asks again on each call, so the kind
// should stay the same between selecting and deselecting, or the fade out would go to the other
// container.
Platform::Widget* LevelScrollListItem::SelectedContainer() const {
    return _kind == LevelListItemKind::Available ? activeContainer.Get() : lockedContainer.Get();
}

void LevelScrollListItem::Select(bool aValue) {
    // Repeating the current state raises no event and restarts no animation.
    if (aValue == _isSelected)
        return;
    _isSelected = aValue;
    // Fades from the previous change are dropped first, so that two tweens do not write the same
    // alpha or scale.
    KillTween(_tweenActiveAlpha);
    KillTween(_tweenActiveScale);
    KillTween(_tweenNormalAlpha);
    Platform::Widget* selected = SelectedContainer();
    Platform::Widget* normal = normalContainer.Get();
    const bool available = _kind == LevelListItemKind::Available;
    if (aValue) {
        // Listeners run before the container is shown, but IsSelected already returns true for
        // them.
        EventSelect.Invoke(_kind);
        if (selected != nullptr) {
            SetShown(selected, true);
            // An available card fades in from nothing at half size. The other kinds start from the
            // container's present alpha, so reselecting during a fade out carries on from there
            // instead of blinking.
            const float fromAlpha = available ? 0.0f : GroupAlpha(*selected);
            const float fromScale = available ? 0.5f : 0.75f;
            _tweenActiveAlpha = FadeGroup(*selected, fromAlpha, 1.0f, kInTime);
            _tweenActiveAlpha->SetEase(KelEase::OutBack).SetUpdate(true);
            _tweenActiveScale = UIWidgetExtension::ToScale(*selected, {fromScale, fromScale, 1.0f}, {1.0f, 1.0f, 1.0f}, kInTime);
            _tweenActiveScale->SetEase(KelEase::OutBack).SetUpdate(true);
        }
        if (normal != nullptr) {
            // The callback keeps a Ref and looks the widget up when the fade ends; if it is null
            // by then, SetShown does nothing.
            Platform::Ref<Platform::Widget> normalRef(normal);
            _tweenNormalAlpha = FadeGroup(*normal, GroupAlpha(*normal), 0.0f, kOutTime);
            _tweenNormalAlpha->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([normalRef] { SetShown(normalRef.Get(), false); });
        }
        return;
    }
    EventUnselect.Invoke(_kind);
    if (LevelScrollListNotify* notice = notify.Get(); notice != nullptr && notice->IsVisible())
        notice->Hide();
    if (normal != nullptr) {
        // Selecting switched this object off at the end of its fade, so it has to be active again
        // before it can fade in.
        SetShown(normal, true);
        _tweenNormalAlpha = FadeGroup(*normal, 0.0f, available ? 1.0f : LockedAlpha, kOutTime);
        _tweenNormalAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
    }
    if (selected != nullptr) {
        Platform::Ref<Platform::Widget> selectedRef(selected);
        _tweenActiveAlpha = FadeGroup(*selected, 1.0f, 0.0f, kOutTime);
        _tweenActiveAlpha->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([selectedRef] { SetShown(selectedRef.Get(), false); });
        _tweenActiveScale = UIWidgetExtension::ToScale(*selected, {1.0f, 1.0f, 1.0f}, {0.75f, 0.75f, 1.0f}, kOutTime);
        _tweenActiveScale->SetEase(KelEase::InSine).SetUpdate(true);
    }
}

// Dropping the running effect first lets quick repeated presses each start again from 0.9.
void LevelScrollListItem::Touch() {
    KillTween(_tweenTouch);
    UIButtonTrigger* button = buttonTrigger.Get();
    Platform::Widget* widget = button != nullptr ? button->GetSceneObject().GetComponent<Platform::Widget>() : nullptr;
    if (widget == nullptr)
        return;
    _tweenTouch = UIWidgetExtension::ToScale(*widget, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f}, kInTime);
    _tweenTouch->SetEase(KelEase::OutBack);
}

void LevelScrollListItem::ShowNotify(const std::string& aText) {
    if (LevelScrollListNotify* notice = notify.Get())
        notice->Show(aText);
}

// Level, kind, stars and selection are not registered here; they come at run time from BindData
// and Select.
void LevelScrollListItem::Describe(Platform::TypeBuilder<LevelScrollListItem>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblCaptionActive", &LevelScrollListItem::lblCaptionActive).Serialized();
    aType.Field("lblCaptionNormal", &LevelScrollListItem::lblCaptionNormal).Serialized();
    aType.Field("lblCaptionLocked", &LevelScrollListItem::lblCaptionLocked).Serialized();
    aType.Field("lblPlay", &LevelScrollListItem::lblPlay).Serialized();
    aType.Field("notify", &LevelScrollListItem::notify).Serialized();
    aType.Field("buttonTrigger", &LevelScrollListItem::buttonTrigger).Serialized();
    aType.Field("sprLock", &LevelScrollListItem::sprLock).Serialized();
    aType.Field("activeContainer", &LevelScrollListItem::activeContainer).Serialized();
    aType.Field("normalContainer", &LevelScrollListItem::normalContainer).Serialized();
    aType.Field("lockedContainer", &LevelScrollListItem::lockedContainer).Serialized();
    aType.Field("starsContainer", &LevelScrollListItem::starsContainer).Serialized();
    aType.Field("levelSeparator", &LevelScrollListItem::levelSeparator).Serialized();
    aType.Field("infoContainer", &LevelScrollListItem::infoContainer).Serialized();
    aType.Field("infoPicture", &LevelScrollListItem::infoPicture).Serialized();
    aType.Field("inactiveStarSpriteName", &LevelScrollListItem::inactiveStarSpriteName).Serialized();
    aType.Field("activeStarSprite", &LevelScrollListItem::activeStarSprite).Serialized();
    aType.Field("stars", &LevelScrollListItem::stars).Serialized();
}

PLATFORM_REGISTER_TYPE(LevelScrollListItem)

} // namespace Vexmire
