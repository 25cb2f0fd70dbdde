#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/utils/KelSorter.h"
#include "game/player/items/EquipSlotKind.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class UIButtonTrigger;

/// One slot of the weapon bar: the slot's icon over a button that reports its presses with the
/// item's index.
class WeaponBarItem : public UIElement {
public:
    static constexpr float kTouchDuration = 0.25f; // seconds of the press feedback

    Kelmont::KelEvent<int> EventTouchDown; // aIndex
    Kelmont::KelEvent<int> EventTouchUp;   // aIndex
    Kelmont::KelEvent<UIButtonTrigger*> EventOver;
    Kelmont::KelEvent<UIButtonTrigger*> EventOut;

    // --- designer fields ---
    Platform::Ref<UIButtonTrigger> buttonTrigger;
    Platform::Ref<Platform::SpriteWidget> sprIcon;

    /// Listens to the button (once), keeps the slot and shows the icon at aSpriteSize, each side
    /// rounded half to even.
    WeaponBarItem& BindData(EquipSlotKind aSlotKind, const std::string& aSpriteName, const Platform::Vec2& aSpriteSize);
    /// Press feedback: the button's widget scales from 0.9 to 1 in 0.25 s, OutBack.
    void Touch();

    [[nodiscard]] EquipSlotKind SlotKind() const { return _slotKind; }
    [[nodiscard]] int Index() const { return _index; }
    void SetIndex(int aIndex) { _index = aIndex; }

    ~WeaponBarItem() override;
    static void Describe(Platform::TypeBuilder<WeaponBarItem>& aType);

private:
    void Release();

    EquipSlotKind _slotKind = EquipSlotKind::None;
    int _index = 0;
    bool _isInit = false;
    uint64_t _downHandler = 0, _upHandler = 0, _overHandler = 0, _outHandler = 0;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTouch;
};

/// The HUD's horizontal carousel of weapon slots: dragged by the pointer, flung by the release
/// speed, snapped to a slot with a bias of `magnetRange` towards changing slot; a short tap
/// selects an item, or on the selected one asks for the next weapon (`EventTapItem`).
class WeaponBarScroll : public UIElement {
public:
    static constexpr float ACCEL_FACTOR = 1.0f;
    static constexpr float DECAY_FACTOR = 0.9f;
    static constexpr float kSampleAge = 0.01f;   // seconds between velocity samples
    static constexpr float kStopVelocity = 0.1f; // a fling this slow stops
    static constexpr float kTapDistance = 50.0f; // screen pixels: farther is a drag
    static constexpr float kMoving = 0.00001f;

    struct ItemData {
        EquipSlotKind kind = EquipSlotKind::None;
        std::string spriteName;
        Platform::Vec2 spriteSize;
    };

    Kelmont::KelEvent<int> EventChangeCount; // aCount
    Kelmont::KelEvent<int> EventSelectItem;  // aIndex
    Kelmont::KelEvent<int> EventTapItem;     // aIndex
    Kelmont::KelEvent<> EventDown;
    Kelmont::KelEvent<> EventUp;
    Kelmont::KelEvent<UIButtonTrigger*> EventOver;
    Kelmont::KelEvent<UIButtonTrigger*> EventOut;

    // --- designer fields ---
    Platform::Ref<Platform::SceneObject> itemPrefab; // carries a WeaponBarItem
    float selectSpeed = 10.0f;
    int interval = 400;
    float magnetRange = 200.0f;

    /// Rebuilds the items from aData and raises `EventChangeCount`; the scroll and the selection stay.
    void BindData(const std::vector<ItemData>& aData);
    /// Destroys the items.
    void Clear();

    [[nodiscard]] int SelectedIndex() const { return _selectedIndex; }
    /// Selects aIndex (below `Count`) and snaps to it, raising `EventSelectItem` then `EventOut`
    /// with the first item's button, also for the index already selected.
    void SelectedIndex(int aIndex);
    /// Selects aIndex and snaps to it without any event.
    void SetSelectedIndex(int aIndex);

    [[nodiscard]] const std::vector<Platform::Ref<WeaponBarItem>>& Items() const { return _items; }
    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] float ScrollX() const { return _scrollX; }
    [[nodiscard]] float TargetScrollX() const { return _targetScrollX; }
    [[nodiscard]] float Velocity() const { return _velocity; }

    /// The pointer's position in screen pixels and the UI units per pixel; the first touch, else
    /// the mouse. Tests may replace it.
    struct Pointer {
        Platform::Vec2 position;
        float unitsPerPixel = 1.0f;
    };
    std::function<Pointer()> pointerSource;

    // The item handlers (public for the items' events and for tests).
    void ItemTouchDownHandler(int aIndex);
    void ItemTouchUpHandler(int aIndex);

    ~WeaponBarScroll() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<WeaponBarScroll>& aType);

private:
    [[nodiscard]] Pointer ReadPointer() const;
    void ChooseSnapTarget();
    void LayOut();
    void Unsubscribe(WeaponBarItem& aItem, size_t aSlot);

    struct ItemHandlers {
        uint64_t down = 0, up = 0, over = 0, out = 0;
    };

    std::vector<Platform::Ref<WeaponBarItem>> _items;
    std::vector<ItemHandlers> _handlers;
    std::vector<float> _magnets;
    Kelmont::KelSorter<int> _sorter;
    Platform::Vec2 _touchPosition;
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    bool _isDown = false;
    float _scrollX = 0.0f;
    float _targetScrollX = 0.0f;
    float _dragOffset = 0.0f;
    float _x1 = 0.0f, _t1 = 0.0f, _x2 = 0.0f, _t2 = 0.0f;
    float _velocity = 0.0f;
    float _listWidth = 0.0f;
    float _leftBound = 0.0f;
    float _rightBound = 0.0f;
    int _prevSelectedIndex = 0;
    int _selectedIndex = 0;
    int _tapIndex = 0;
    bool _isScrollEnabled = false;
};

/// The row of dots under the weapon bar, one per item: the selected dot widens from `minWidth`
/// to `maxWidth` along `curve`, and the row stays centred, `interval` between dots.
class WeaponPagination : public UIElement {
public:
    struct PageItem {
        Platform::Ref<Platform::SpriteWidget> sprite;
        float animateTime = 0.0f; // 0..1
        bool isSelected = false;
        bool isAnimate = false;
    };

    // --- designer fields ---
    int interval = 6;
    int minWidth = 12;
    int maxWidth = 22;
    float animateSpeed = 4.0f;
    Platform::Color normalColor{1.0f, 1.0f, 1.0f, 0.5f};
    Platform::Color overColor{1.0f, 1.0f, 1.0f, 0.5f};
    Platform::Curve curve;
    Platform::Ref<Platform::SceneObject> pagePrefab; // a sprite

    void SetCount(int aCount);
    /// The page at aIndex becomes selected and every other selected page unselected, each
    /// starting its animation; the page already selected starts nothing.
    void Select(int aIndex);
    void Clear();

    [[nodiscard]] const std::vector<PageItem>& Pages() const { return _pages; }

    ~WeaponPagination() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<WeaponPagination>& aType);

private:
    void LayOut();

    std::vector<PageItem> _pages;
    bool _isInit = false;
};

} // namespace Vexmire
