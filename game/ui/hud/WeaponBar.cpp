/*
 * Runs a horizontal strip of weapon icons that can be dragged, flung and tapped, and a row of page
 * dots. Each item turns its button's events into events carrying its index, and the strip
 * subscribes to those when BindData builds the items. The press handlers only set flags; the
 * strip's OnFrame reads them and does the moving, snapping and selecting, then places the items
 * from the one shared value `_scrollX`. The dots have no direct link to the strip here: SetCount
 * builds them, Select marks one, and their own OnFrame animates the change.
 */
#include "game/ui/hud/WeaponBar.h"

#include <cmath>

#include "framework/log/K.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/utils/KelMath.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

namespace {
constexpr const char* kSender = "WeaponBarScroll";

int HalfToEven(float aValue) { return static_cast<int>(Platform::Math::Round(aValue)); }
} // namespace

// --- WeaponBarItem -----------------------------------------------------------------------------

WeaponBarItem::~WeaponBarItem() { Release(); }

// The button's lambdas hold a bare `this`, so they have to be removed before the item goes away.
// Clearing `_isInit` makes a repeated call harmless and lets a later BindData subscribe afresh.
void WeaponBarItem::Release() {
    if (_tweenTouch)
        _tweenTouch->Kill(false);
    _tweenTouch.reset();
    if (!_isInit)
        return;
    if (UIButtonTrigger* button = buttonTrigger.Get()) {
        button->EventDown.Remove(_downHandler);
        button->EventUp.Remove(_upHandler);
        button->EventOver.Remove(_overHandler);
        button->EventOut.Remove(_outHandler);
    }
    _isInit = false;
}

WeaponBarItem& WeaponBarItem::BindData(EquipSlotKind aSlotKind, const std::string& aSpriteName, const Platform::Vec2& aSpriteSize) {
    // Subscribing happens on the first bind only; later binds just change the slot kind and the
    // icon. The flag is set before the button is looked for, so the warning about a missing button
    // comes once too.
    if (!_isInit) {
        _isInit = true;
        if (UIButtonTrigger* button = buttonTrigger.Get()) {
            // `_index` is read when the button fires, not when the handler is added, so SetIndex
            // may be called before or after binding.
            _downHandler = button->EventDown.Add([this](UIButtonTrigger*) { EventTouchDown.Invoke(_index); });
            _upHandler = button->EventUp.Add([this](UIButtonTrigger*) { EventTouchUp.Invoke(_index); });
            _overHandler = button->EventOver.Add([this](UIButtonTrigger* aButton) { EventOver.Invoke(aButton); });
            _outHandler = button->EventOut.Add([this](UIButtonTrigger* aButton) { EventOut.Invoke(aButton); });
        } else {
            Kelmont::K::Warning("The weapon item `" + GetSceneObject().GetName() + "` has no button; it cannot be pressed",
                                "WeaponBarItem");
        }
    }
    _slotKind = aSlotKind;
    if (Platform::SpriteWidget* icon = sprIcon.Get()) {
        icon->SetSpriteName(aSpriteName);
        icon->SetSize(HalfToEven(aSpriteSize.x), HalfToEven(aSpriteSize.y));
    }
    return *this;
}

void WeaponBarItem::Touch() {
    UIButtonTrigger* button = buttonTrigger.Get();
    Platform::Widget* widget = button != nullptr ? button->Widget() : nullptr;
    if (widget == nullptr)
        return;
    // A quick second touch ends the first bounce, so two tweens never pull at the same scale; the
    // new one starts again from 0.9.
    if (_tweenTouch)
        _tweenTouch->Kill(false);
    _tweenTouch = UIWidgetExtension::ToScale(*widget, {0.9f, 0.9f, 0.9f}, {1.0f, 1.0f, 1.0f}, kTouchDuration);
    // OutBack overshoots its target, so the button swells slightly past full size before it
    // settles at 1.
    _tweenTouch->SetEase(Kelmont::Tweening::KelEase::OutBack);
}

void WeaponBarItem::Describe(Platform::TypeBuilder<WeaponBarItem>& aType) {
    aType.Base<UIElement>();
    aType.Field("buttonTrigger", &WeaponBarItem::buttonTrigger).Serialized();
    aType.Field("sprIcon", &WeaponBarItem::sprIcon).Serialized();
}

PLATFORM_REGISTER_TYPE(WeaponBarItem)

// --- WeaponBarScroll ---------------------------------------------------------------------------

WeaponBarScroll::~WeaponBarScroll() { Clear(); }

// aSlot is the position in `_items`, which `_handlers` follows entry for entry; it is not the
// item's own index.
void WeaponBarScroll::Unsubscribe(WeaponBarItem& aItem, size_t aSlot) {
    if (aSlot >= _handlers.size())
        return;
    const ItemHandlers& handlers = _handlers[aSlot];
    aItem.EventTouchDown.Remove(handlers.down);
    aItem.EventTouchUp.Remove(handlers.up);
    aItem.EventOver.Remove(handlers.over);
    aItem.EventOut.Remove(handlers.out);
}

void WeaponBarScroll::Clear() {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (WeaponBarItem* item = _items[i].Get()) {
            // The item's handlers point back at this strip, so they are taken off before its
            // object is destroyed. Items that are already gone are skipped.
            Unsubscribe(*item, i);
            Platform::Destroy(&item->GetSceneObject());
        }
    }
    _items.clear();
    _handlers.clear();
}

void WeaponBarScroll::BindData(const std::vector<ItemData>& aData) {
    // OnFrame returns at once while this is false, so it cannot work on half-built lists; it is
    // set again as the last step.
    _isScrollEnabled = false;
    Clear();
    const Platform::SceneObject* prefab = itemPrefab.Get();
    const size_t count = aData.size();
    _magnets.assign(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        // A magnet is the scroll value that brings item i to x 0. With an interval of 100 the
        // magnets are 0, -100 and -200, and item 2 stands at -200 + 200 = 0. They are filled in
        // even without a template, so selecting by index works when no items are shown.
        _magnets[i] = -static_cast<float>(i) * static_cast<float>(interval);
        if (prefab == nullptr)
            continue;
        Platform::SceneObject& copy = Platform::Instantiate(*prefab, &GetTransform(), false);
        copy.SetActive(true);
        copy.GetTransform().SetLocalPosition({static_cast<float>(i) * static_cast<float>(interval), 0.0f, 0.0f});
        auto* item = copy.GetComponent<WeaponBarItem>();
        if (item == nullptr) {
            Kelmont::K::Warning("The weapon item template has no `WeaponBarItem`; the slot shows nothing", kSender);
            continue;
        }
        item->SetIndex(static_cast<int>(i));
        item->BindData(aData[i].kind, aData[i].spriteName, aData[i].spriteSize);
        ItemHandlers handlers;
        handlers.down = item->EventTouchDown.Add([this](int aIndex) { ItemTouchDownHandler(aIndex); });
        handlers.up = item->EventTouchUp.Add([this](int aIndex) { ItemTouchUpHandler(aIndex); });
        handlers.over = item->EventOver.Add([this](UIButtonTrigger* aButton) { EventOver.Invoke(aButton); });
        handlers.out = item->EventOut.Add([this](UIButtonTrigger* aButton) { EventOut.Invoke(aButton); });
        // The item and its handler ids are added together; Unsubscribe relies on both lists having
        // the same order and length.
        _items.emplace_back(item);
        _handlers.push_back(handlers);
    }
    if (prefab == nullptr && count > 0)
        Kelmont::K::Warning("No `itemPrefab`: the weapon bar shows no items", kSender);
    const float n = static_cast<float>(_items.size());
    _leftBound = 0.0f;
    _listWidth = static_cast<float>(interval) * n;
    // The scroll value at which the last item stands at x 0. Five items at an interval of 100 give
    // 100 - 500 = -400, the same as the fifth magnet.
    _rightBound = static_cast<float>(interval) - static_cast<float>(interval) * n;
    // The bounds are ready by now but scrolling is still off, so listeners run before any frame
    // moves the new list.
    EventChangeCount.Invoke(Count());
    _isScrollEnabled = true;
}

// Selects without raising an event. `_prevSelectedIndex` is set as well, so the next snap does not
// report this item as a change. Only the target is moved; the strip glides there in the settle
// step of OnFrame. An index out of range is ignored.
void WeaponBarScroll::SetSelectedIndex(int aIndex) {
    if (aIndex < 0 || aIndex >= static_cast<int>(_magnets.size()))
        return;
    _prevSelectedIndex = aIndex;
    _selectedIndex = aIndex;
    _targetScrollX = _magnets[static_cast<size_t>(aIndex)];
}

void WeaponBarScroll::SelectedIndex(int aIndex) {
    // Checked here as well, because SetSelectedIndex returns silently on a bad index and the
    // events below would still go out.
    if (aIndex < 0 || aIndex >= static_cast<int>(_magnets.size()))
        return;
    SetSelectedIndex(aIndex);
    EventSelectItem.Invoke(aIndex);
    UIButtonTrigger* first = !_items.empty() && _items.front().Get() != nullptr ? _items.front().Get()->buttonTrigger.Get() : nullptr;
    // The button passed on is null when there are no items, or when the first one is gone or has
    // no button, so listeners have to accept null.
    EventOut.Invoke(first);
}

// Clearing `_isReleased` stops the settle step, so the strip is not pulled towards its target
// under the finger. The drag itself begins in the next OnFrame.
void WeaponBarScroll::ItemTouchDownHandler(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = true;
    _isReleased = false;
    EventDown.Invoke();
}

void WeaponBarScroll::ItemTouchUpHandler(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = false;
    _isReleased = true;
    EventUp.Invoke();
}

// A set `pointerSource` replaces the input system entirely, unit scale included. Otherwise the
// first touch wins over the mouse. A root adjustment of 2 gives 0.5 units per pixel; with no root,
// or a value of 0 or less, the scale stays at Pointer's default.
WeaponBarScroll::Pointer WeaponBarScroll::ReadPointer() const {
    if (pointerSource)
        return pointerSource();
    Pointer pointer;
    Platform::InputSystem& input = Platform::InputSystem::Instance();
    pointer.position = input.TouchCount() > 0 ? input.Touches().front().position : input.MousePosition();
    // The scroll is in the UI root's units, the pointer in screen pixels.
    if (const Platform::UIRoot* root = Platform::UIRoot::First())
        if (const float pixelsPerUnit = root->PixelSizeAdjustment(); pixelsPerUnit > 0.0f)
            pointer.unitsPerPixel = 1.0f / pixelsPerUnit;
    return pointer;
}

// Picks the item to rest on from the scroll position at release. It does not look ahead to where a
// fling would end.
void WeaponBarScroll::ChooseSnapTarget() {
    _sorter.Clear();
    for (size_t i = 0; i < _magnets.size(); ++i) {
        const float distance = std::fabs(_scrollX - _magnets[i]);
        // Every item but the selected one is credited `magnetRange`, so a short drag is enough to
        // move on. With an interval of 100, a range of 30 and item 0 selected, a scroll of -40
        // scores 40 for item 0 and 60 - 30 = 30 for item 1, which wins. At -30 it is 30 against 40
        // and item 0 stays.
        _sorter.Add(static_cast<int>(i), static_cast<int>(i) == _selectedIndex ? distance : distance - magnetRange);
    }
    if (_sorter.Count() == 0)
        return;
    _sorter.Sort(Kelmont::KelSorterOrder::ASC);
    _selectedIndex = _sorter.GetAt(0);
    _targetScrollX = _magnets[static_cast<size_t>(_selectedIndex)];
    // Snapping back to the item that was already selected raises no event.
    if (_selectedIndex != _prevSelectedIndex) {
        EventSelectItem.Invoke(_selectedIndex);
        _prevSelectedIndex = _selectedIndex;
    }
}

// The steps depend on their order: the release step needs the scroll value of the last dragged
// frame, settling works on the value the move step has just stored, and the tap step may override
// the snap target chosen at release. `_isReleased` stays true until the next press, which keeps
// the settling going frame after frame.
void WeaponBarScroll::OnFrame() {
    if (!_isScrollEnabled)
        return;
    const float dt = Platform::Time::UnscaledDeltaTime();
    const float now = static_cast<float>(Platform::Time::SinceStart());
    const Pointer pointer = ReadPointer();
    const float pointerX = pointer.position.x * pointer.unitsPerPixel;
    // Press start.
    if (_isPressed && !_isDrag) {
        _x1 = _x2 = _scrollX;
        _t1 = _t2 = now;
        _isDrag = true;
        _isDown = true;
        // Keeps the strip from jumping to the pointer. Pressing at 120 with the scroll at -100
        // stores 220; moving to 150 then gives 150 - 220 = -70, the same 30 units of travel.
        _dragOffset = pointerX - _scrollX;
        // Kept in the pointer's own unscaled units, so the tap distance below is measured in those
        // and not in the strip's units.
        _touchPosition = pointer.position;
    }
    // Release: snap target and fling speed.
    if (_isReleased && _isDrag) {
        ChooseSnapTarget();
        _isDrag = false;
        // No game time since the older sample (time stopped while dragging): no fling.
        const float elapsed = (now - _t2) * ACCEL_FACTOR;
        // Speed is taken from the older of the two samples. A move of 30 units in 0.1 s gives 300
        // divided by ACCEL_FACTOR.
        _velocity = elapsed > 0.0f ? (_scrollX - _x2) / elapsed : 0.0f;
    }
    // Move.
    float scroll = _scrollX;
    if (_isDrag) {
        scroll = pointerX - _dragOffset;
        // Two samples are kept and shifted along once the older one exceeds `kSampleAge`, so the
        // fling reflects the latest stretch of the drag and not the whole of it. Holding still
        // before letting go brings both samples to the same position and the speed to 0. The older
        // sample must be filled from the newer before that is overwritten.
        if (now - _t2 > kSampleAge) {
            _x2 = _x1;
            _t2 = _t1;
            _x1 = _scrollX;
            _t1 = now;
        }
    } else if (std::fabs(_velocity) > kMoving) {
        scroll = _scrollX + dt * _velocity;
        _velocity *= DECAY_FACTOR;
        // Multiplying alone would never bring the speed to zero, so a small remainder is cut off
        // to end the fling.
        if (std::fabs(_velocity) <= kStopVelocity)
            _velocity = 0.0f;
    }
    _scrollX = scroll;
    // Settle.
    if (_isReleased && !_isDrag) {
        // Each frame covers this share of the distance left, so the strip slows as it arrives:
        // with dt 0.02 and a speed of 10 the share is 0.2, and 100 units become 80, then 64.
        const float factor = dt * selectSpeed;
        // A strip beyond an end is pulled twice in a frame, to the bound and then to the target.
        // At 50 past a left bound of 0, with target 0 and a share of 0.2, it goes to 40 and then
        // to 32. A drag is not held to the bounds, as this step is skipped during one.
        if (_scrollX > _leftBound)
            _scrollX = Kelmont::KelMath::Lerp(_scrollX, _leftBound, factor);
        if (_scrollX < _rightBound)
            _scrollX = Kelmont::KelMath::Lerp(_scrollX, _rightBound, factor);
        _scrollX = Kelmont::KelMath::Lerp(_scrollX, _targetScrollX, factor);
    }
    // Tap.
    if (_isReleased && _isDown) {
        // Cleared at once, so a press is tested for a tap only in the frame of its release.
        _isDown = false;
        // Only the press and release points are compared. A tap on the selected item is reported
        // with EventTapItem; a tap on another item selects it instead.
        if (Platform::Vec2::Distance(pointer.position, _touchPosition) < kTapDistance) {
            if (_tapIndex == _selectedIndex)
                EventTapItem.Invoke(_tapIndex);
            else
                SelectedIndex(_tapIndex);
        }
    }
    LayOut();
}

void WeaponBarScroll::LayOut() {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (WeaponBarItem* item = _items[i].Get())
            item->GetTransform().SetLocalPosition({_scrollX + static_cast<float>(i) * static_cast<float>(interval), 0.0f, 0.0f});
    }
}

void WeaponBarScroll::Describe(Platform::TypeBuilder<WeaponBarScroll>& aType) {
    aType.Base<UIElement>();
    aType.Field("itemPrefab", &WeaponBarScroll::itemPrefab).Serialized();
    aType.Field("selectSpeed", &WeaponBarScroll::selectSpeed).Serialized();
    aType.Field("interval", &WeaponBarScroll::interval).Serialized();
    aType.Field("magnetRange", &WeaponBarScroll::magnetRange).Serialized();
}

PLATFORM_REGISTER_TYPE(WeaponBarScroll)

// --- WeaponPagination --------------------------------------------------------------------------

WeaponPagination::~WeaponPagination() = default;

void WeaponPagination::Clear() {
    for (PageItem& page : _pages) {
        if (Platform::SpriteWidget* sprite = page.sprite.Get())
            Platform::Destroy(&sprite->GetSceneObject());
    }
    _pages.clear();
}

// Builds the dots anew, all narrow, in the normal colour and unselected, so Select has to be
// called again afterwards to mark one.
void WeaponPagination::SetCount(int aCount) {
    Clear();
    _isInit = true;
    const Platform::SceneObject* prefab = pagePrefab.Get();
    if (prefab == nullptr) {
        if (aCount > 0)
            Kelmont::K::Warning("No `pagePrefab`: the weapon bar shows no page dots", "WeaponPagination");
        return;
    }
    for (int i = 0; i < aCount; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(*prefab, &GetTransform(), false);
        copy.SetActive(true);
        PageItem page;
        page.sprite = copy.GetComponent<Platform::SpriteWidget>();
        if (Platform::SpriteWidget* sprite = page.sprite.Get()) {
            sprite->SetColor(normalColor);
            sprite->SetSize(minWidth, sprite->height);
        }
        // Added even when the copy has no sprite, so that positions in `_pages` still match the
        // indices passed to Select.
        _pages.push_back(page);
    }
    LayOut();
}

// Only marks the dots whose state changes; OnFrame does the animating. An index outside the list,
// such as -1, deselects the current dot.
void WeaponPagination::Select(int aIndex) {
    for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
        PageItem& page = _pages[static_cast<size_t>(i)];
        if (i == aIndex) {
            if (!page.isSelected) {
                page.isSelected = true;
                // `animateTime` is left alone, so a dot that was shrinking at 0.4 grows again from
                // 0.4 instead of jumping.
                page.isAnimate = true;
            }
        } else if (page.isSelected) {
            page.isSelected = false;
            page.isAnimate = true;
        }
    }
}

void WeaponPagination::OnFrame() {
    if (!_isInit)
        return;
    const float dt = Platform::Time::DeltaTime();
    bool animated = false;
    for (PageItem& page : _pages) {
        if (!page.isAnimate)
            continue;
        animated = true;
        // A curve without keys means a linear change: at time 0.5, widths of 10 and 30 give 20.
        const float v = curve.KeyCount() > 0 ? curve.Evaluate(page.animateTime) : page.animateTime;
        if (Platform::SpriteWidget* sprite = page.sprite.Get()) {
            sprite->SetSize(static_cast<int>(Kelmont::KelMath::Lerp(static_cast<float>(minWidth), static_cast<float>(maxWidth), v)),
                            sprite->height);
            sprite->SetColor(Kelmont::KelMath::Lerp(normalColor, overColor, v));
        }
        // Time runs up to 1 for the selected dot and back down to 0 for the others. An
        // `animateSpeed` of 4 takes a quarter of a second for the full way.
        if (page.isSelected) {
            page.animateTime += dt * animateSpeed;
            if (page.animateTime >= 1.0f) {
                page.animateTime = 1.0f;
                page.isAnimate = false;
            }
        } else {
            page.animateTime -= dt * animateSpeed;
            if (page.animateTime <= 0.0f) {
                page.animateTime = 0.0f;
                page.isAnimate = false;
            }
        }
    }
    // A dot that changes width shifts all its neighbours, so the whole row is placed again, but
    // only in frames where something was animating.
    if (animated)
        LayOut();
}

// Centres the row on x 0. Widths 30, 10 and 10 with an interval of 5 total 60, so the row starts
// at -30 and the dots are centred at -15, 10 and 25.
void WeaponPagination::LayOut() {
    float total = 0.0f;
    for (const PageItem& page : _pages)
        total += page.sprite.Get() != nullptr ? static_cast<float>(page.sprite.Get()->width) : 0.0f;
    // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge number
    // of gaps.
    if (!_pages.empty())
        total += static_cast<float>(_pages.size() - 1) * static_cast<float>(interval);
    float x = -total / 2.0f;
    for (const PageItem& page : _pages) {
        Platform::SpriteWidget* sprite = page.sprite.Get();
        // A page without a sprite has no width but still takes up its gap, in step with the total
        // worked out above.
        const float w = sprite != nullptr ? static_cast<float>(sprite->width) : 0.0f;
        if (sprite != nullptr)
            sprite->GetTransform().SetLocalPosition({x + w / 2.0f, 0.0f, 0.0f});
        x += w + static_cast<float>(interval);
    }
}

void WeaponPagination::Describe(Platform::TypeBuilder<WeaponPagination>& aType) {
    aType.Base<UIElement>();
    aType.Field("interval", &WeaponPagination::interval).Serialized();
    aType.Field("minWidth", &WeaponPagination::minWidth).Serialized();
    aType.Field("maxWidth", &WeaponPagination::maxWidth).Serialized();
    aType.Field("animateSpeed", &WeaponPagination::animateSpeed).Serialized();
    aType.Field("normalColor", &WeaponPagination::normalColor).Serialized();
    aType.Field("overColor", &WeaponPagination::overColor).Serialized();
    aType.Field("curve", &WeaponPagination::curve).Serialized();
    aType.Field("pagePrefab", &WeaponPagination::pagePrefab).Serialized();
}

PLATFORM_REGISTER_TYPE(WeaponPagination)

} // namespace Vexmire
