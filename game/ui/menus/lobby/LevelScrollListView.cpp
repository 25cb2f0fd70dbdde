/*
 * Lays level cards out in a row and scrolls it by drag, swipe or tap until the selected card rests
 * at x 0. Binding copies the template once per entry and gives each card a magnet, the scroll
 * value that brings it to x 0. The touch handlers just record flags; the step after each frame
 * turns them into dragging, a pick on release, a glide and a tap, then places the cards, the
 * title, the offer and the camera anchors. The cards, their references, handler ids and magnets
 * sit in parallel lists that must be filled and cleared together.
 */
#include "game/ui/menus/lobby/LevelScrollListView.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/lobby/MenuCameraAnchor.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

namespace {
// b × t + (1 - t) × a, not clamped.
float Lerp(float aA, float aB, float aT) { return aB * aT + (1.0f - aT) * aA; }

// The mouse, or the first touch when a finger is down.
Platform::Vec2 Pointer(const Platform::InputSystem& input) {
    if (input.TouchCount() > 0)
        return input.Touches().front().position;
    return input.MousePosition();
}
} // namespace

LevelScrollListView::~LevelScrollListView() { ClearItems(); }

void LevelScrollListView::OnWake() {
    UIElement::OnWake();
    _soundPreset = GetComponent<SoundPreset>();
}

// Gives null for an index outside the row as well as for a card that has been destroyed, so
// callers need only the one check.
LevelScrollListItem* LevelScrollListView::Item(int aIndex) const {
    return aIndex >= 0 && aIndex < Count() ? _itemRefs[static_cast<size_t>(aIndex)].Get() : nullptr;
}

UIButtonTrigger* LevelScrollListView::ItemButton(int aIndex) const {
    LevelScrollListItem* item = Item(aIndex);
    return item != nullptr ? item->buttonTrigger.Get() : nullptr;
}

void LevelScrollListView::ClearItems() {
    for (size_t i = 0; i < _itemRefs.size(); ++i) {
        LevelScrollListItem* item = _itemRefs[i].Get();
        if (item == nullptr)
            continue;
        // The handlers capture this view, so they are taken off before the card is destroyed. A
        // card that is already gone is skipped, since its events went with it.
        item->EventTouchDown.Remove(_handlers[i].first);
        item->EventTouchUp.Remove(_handlers[i].second);
        Platform::Destroy(&item->GetSceneObject());
    }
    _items.clear();
    _itemRefs.clear();
    _handlers.clear();
    _magnets.clear();
}

void LevelScrollListView::BindData(const std::vector<ItemData>& aItems, const std::string& aPlayCaption) {
    _anchors = Kelmont::KelEngine::GetNodes<MenuCameraAnchorNode>();
    ClearItems();
    const Platform::SceneObject* source = itemTemplate.Get();
    Platform::Transform* parent = GetTransform().Parent();
    // Without a template the loop does not run and the list stays empty.
    for (size_t i = 0; i < aItems.size() && source != nullptr; ++i) {
        const auto index = static_cast<int>(i);
        Platform::SceneObject& copy = Platform::Instantiate(*source, &GetTransform(), false);
        copy.GetTransform().SetLocalPosition({static_cast<float>(index * interval), 0.0f, 0.0f});
        copy.SetActive(true);
        auto* item = copy.GetComponent<LevelScrollListItem>();
        // A copy without the card component is thrown away and the next card takes its place.
        // Index therefore follows the parallel lists, not aItems, and the first card kept is the
        // one without a separator.
        if (item == nullptr) {
            Platform::Destroy(&copy);
            continue;
        }
        item->Index = static_cast<int>(_items.size());
        item->BindData(aItems[i].level, aItems[i].kind, aItems[i].stars, aPlayCaption, _items.empty());
        if (UIButtonTrigger* button = item->buttonTrigger.Get(); button != nullptr && parent != nullptr)
            button->SetRootContainer(parent);
        const uint64_t down = item->EventTouchDown.Add([this](int aIndex) { TouchDownHandler(aIndex); });
        const uint64_t up = item->EventTouchUp.Add([this](int aIndex) { TouchUpHandler(aIndex); });
        _handlers.emplace_back(down, up);
        // Card 2 at an interval of 400 stands at scroll + 800, so its magnet is -800. UpdateScroll
        // reads interval again on each call, so changing it later needs a new BindData to keep the
        // magnets in step.
        _magnets.push_back(-static_cast<float>(item->Index * interval));
        _items.push_back(item);
        _itemRefs.emplace_back(item);
    }
    const auto count = static_cast<float>(_items.size());
    _leftBound = 0.0f;
    _listWidth = static_cast<float>(interval) * count;
    // Three cards at an interval of 400 give 400 - 1200 = -800, the last card's magnet; the left
    // bound, 0, is the first card's.
    _rightBound = static_cast<float>(interval) - static_cast<float>(interval) * count;
    _soundPreset = GetComponent<SoundPreset>();
    // Resets just the indices. No card is told it is selected and the scroll target is unchanged
    // until SetSelectedIndex is called.
    _selectedIndex = _prevSelectedIndex = 0;
    UpdateScroll();
}

void LevelScrollListView::SetTitle(const std::string& aTitle, const std::string& aDescription) {
    if (Platform::Label* title = lblTitle.Get())
        title->SetText(aTitle);
    if (Platform::Label* description = lblDescription.Get())
        description->SetText(aDescription);
}

// Raises no EventSelectItem; callers in this class do that themselves. It sets the target and
// leaves the movement to Step. An index outside the row still deselects the old card but keeps the
// old target.
void LevelScrollListView::SetSelectedIndex(int aIndex) {
    if (LevelScrollListItem* old = Item(_selectedIndex))
        old->Select(false);
    _prevSelectedIndex = _selectedIndex = aIndex;
    if (LevelScrollListItem* item = Item(aIndex)) {
        item->Select(true);
        _targetScrollX = _magnets[static_cast<size_t>(aIndex)];
    }
}

void LevelScrollListView::SetInput(Platform::InputSystem* aInput) {
    // May be null, in which case OnAfterFrame reads the pointer from the shared input system.
    _input = aInput;
    _swipe = SwipeHelper(aInput);
}

void LevelScrollListView::MakeSound(SoundId aId) {
    if (_soundPreset != nullptr)
        _soundPreset->MakeSound(aId);
}

void LevelScrollListView::TouchDownHandler(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = true;
    _isReleased = false;
}

void LevelScrollListView::TouchUpHandler(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = false;
    // Stays true until the next press, which is what keeps Step easing the row toward its target
    // long after the finger has left.
    _isReleased = true;
}

void LevelScrollListView::OnAfterFrame() {
    if (!_isScrollEnabled)
        return;
    // The swipe has to be updated before Step, which asks for its direction on release. The step
    // uses unscaled time, so the row still moves when the time scale is zero.
    _swipe.UpdateInput();
    Step(Pointer(_input != nullptr ? *_input : Platform::InputSystem::Instance()), static_cast<float>(Platform::Time::SinceStart()),
         Platform::Time::UnscaledDeltaTime());
}

void LevelScrollListView::Step(const Platform::Vec2& aPointer, float aNow, float aDeltaTime) {
    if (!_isScrollEnabled)
        return;
    // Lasts for one step and keeps the tap test below from also treating a swipe as a tap.
    _justSwiped = false;
    if (_isPressed && !_isDrag) {
        _x1 = _x2 = _scrollX;
        _t1 = _t2 = aNow;
        _isDrag = _isDown = true;
        // Keeps the row from jumping under the finger: with the pointer at 300 and the scroll at
        // -400 the offset is 700, so moving the pointer to 250 gives a scroll of -450.
        _dragOffset = aPointer.x - _scrollX;
        _touchPosition = aPointer;
    }
    // Runs once per drag, because _isDrag is cleared at the end of the block.
    if (_isReleased && _isDrag && !_items.empty()) {
        _sorter.Clear();
        for (int i = 0; i < Count(); ++i) {
            const float d = std::fabs(_scrollX - _magnets[static_cast<size_t>(i)]);
            if (i == _selectedIndex) {
                _sorter.Add(i, d);
            } else {
                // Another card enters twice, with magnetRange added and subtracted; the second
                // entry makes it count as closer than it is. At an interval of 400, a range of 100
                // and a scroll of -160 from card 0, card 0 enters 160 and card 1 enters 340 and
                // 140.
                _sorter.Add(i, d + magnetRange);
                _sorter.Add(i, d - magnetRange);
            }
        }
        _sorter.Sort(-1);
        const int pick = _sorter.GetAt(0);
        _selectedIndex = pick;
        _targetScrollX = _magnets[static_cast<size_t>(pick)];
        // The drag did not change the pick, but a swipe can still move one card on. At either end
        // of the row a swipe changes nothing, yet it still counts as a swipe and not as a tap.
        if (pick == _prevSelectedIndex) {
            const SwipeDirection direction = _swipe.Swipe().direction;
            if (direction == SwipeDirection::Left) {
                _justSwiped = true;
                if (pick + 1 < Count()) {
                    SetSelectedIndex(pick + 1);
                    EventSelectItem.Invoke(_selectedIndex);
                }
            } else if (direction == SwipeDirection::Right) {
                _justSwiped = true;
                if (pick - 1 >= 0) {
                    SetSelectedIndex(pick - 1);
                    EventSelectItem.Invoke(_selectedIndex);
                }
            }
        } else {
            // SetSelectedIndex would not work here: _selectedIndex already holds the new pick, so
            // it would deselect that card and leave the previous one selected.
            if (LevelScrollListItem* old = Item(_prevSelectedIndex))
                old->Select(false);
            if (LevelScrollListItem* item = Item(pick))
                item->Select(true);
            EventSelectItem.Invoke(pick);
            _prevSelectedIndex = pick;
        }
        _isDrag = false;
        const float elapsed = (aNow - _t2) * ACCEL_FACTOR;
        // The glide speed comes from the distance since the older sample. With no time elapsed it
        // is 0, which avoids a division by zero.
        _velocity = elapsed > 0.0f ? (_scrollX - _x2) / elapsed : 0.0f;
    }
    float next = _scrollX;
    if (_isDrag) {
        next = aPointer.x - _dragOffset;
        // Two samples are kept, the older in _x2 and _t2. They shift only once the older one is
        // more than 0.01 s old, so the speed is not taken over too short a span.
        if (aNow - _t2 > 0.01f) {
            _x2 = _x1;
            _x1 = _scrollX;
            _t2 = _t1;
            _t1 = aNow;
        }
    } else if (std::fabs(_velocity) > 0.00001f) {
        next = _scrollX + aDeltaTime * _velocity;
        _velocity *= DECAY_FACTOR;
        // Cuts a small remaining speed to zero so that the glide comes to an end.
        if (std::fabs(_velocity) <= 0.1f)
            _velocity = 0.0f;
    }
    _scrollX = next;
    if (_isReleased) {
        // A row past either end is first pulled back to the bound and then toward the target in
        // the same step. With a delta of 0.02 and a speed of 10, each pull covers a fifth of the
        // distance: from -300 toward -400 it reaches -320.
        if (_scrollX > _leftBound)
            _scrollX = Lerp(_scrollX, _leftBound, aDeltaTime * selectSpeed);
        if (_scrollX < _rightBound)
            _scrollX = Lerp(_scrollX, _rightBound, aDeltaTime * selectSpeed);
        _scrollX = Lerp(_scrollX, _targetScrollX, aDeltaTime * selectSpeed);
        // Tests for a tap once per press, by how far the pointer is from where it went down. A tap
        // on another card raises the event before the selection moves, whereas the swipe above
        // raises it afterwards.
        if (_isDown) {
            _isDown = false;
            const float dx = aPointer.x - _touchPosition.x;
            const float dy = aPointer.y - _touchPosition.y;
            if (std::sqrt(dx * dx + dy * dy) < TapDistance && !_justSwiped) {
                if (_tapIndex == _selectedIndex) {
                    EventTapItem.Invoke(_tapIndex);
                } else {
                    EventSelectItem.Invoke(_tapIndex);
                    SetSelectedIndex(_tapIndex);
                }
            }
        }
    }
    UpdateScroll();
}

void LevelScrollListView::UpdateScroll() {
    for (size_t i = 0; i < _itemRefs.size(); ++i) {
        LevelScrollListItem* item = _itemRefs[i].Get();
        if (item == nullptr)
            continue;
        Platform::Transform& at = item->GetTransform();
        // At a scroll of -800 and an interval of 400, the first three cards stand at -800, -400
        // and 0.
        at.SetLocalPosition({_scrollX + static_cast<float>(static_cast<int>(i) * interval), 0.0f, 0.0f});
        if (i != 0)
            continue;
        const Platform::Vec3 first = at.LocalPosition();
        if (Platform::Widget* title = titleContainer.Get()) {
            auto x = static_cast<float>(static_cast<int>(first.x)); // halves truncate toward zero
            UIElement* owner = view.Get();
            Platform::Widget* viewWidget = owner != nullptr ? owner->GetWidget() : nullptr;
            const float halfView = viewWidget != nullptr ? static_cast<float>(viewWidget->width) / 2.0f : 0.0f;
            const float halfTitle = static_cast<float>(title->width) / 2.0f;
            // The title follows the first card but stops at the view's left edge. With a view 1000
            // wide, a title 300 wide and a padding of 20, the limit is -500 + 20 + 150 = -330, so
            // a first card at -800 leaves the title at -330. The offer below follows the card
            // without such a limit.
            if (x - static_cast<float>(leftPadding) - halfTitle < -halfView)
                x = -halfView + static_cast<float>(leftPadding) + halfTitle;
            title->GetTransform().SetLocalPosition({x, static_cast<float>(verticalOffset), first.z});
        }
        if (Platform::Transform* offer = specialOfferContainer.Get())
            offer->SetLocalPosition(first + specialOfferOffset);
    }
    if (_anchors != nullptr) {
        // The anchors get the scroll value itself, so the menu camera can move along with the row.
        for (int i = _anchors->Count() - 1; i >= 0; --i) {
            if (MenuCameraAnchorNode* node = (*_anchors)[i]; node != nullptr && node->MenuCameraAnchor != nullptr)
                node->MenuCameraAnchor->SetScrollX(_scrollX);
        }
    }
}

// Registers the layout settings and scene references; the bounds, magnets and selection are worked
// out at run time.
void LevelScrollListView::Describe(Platform::TypeBuilder<LevelScrollListView>& aType) {
    aType.Base<UIElement>();
    aType.Field("itemTemplate", &LevelScrollListView::itemTemplate).Serialized();
    aType.Field("selectSpeed", &LevelScrollListView::selectSpeed).Serialized();
    aType.Field("interval", &LevelScrollListView::interval).Serialized();
    aType.Field("magnetRange", &LevelScrollListView::magnetRange).Serialized();
    aType.Field("view", &LevelScrollListView::view).Serialized();
    aType.Field("titleContainer", &LevelScrollListView::titleContainer).Serialized();
    aType.Field("lblTitle", &LevelScrollListView::lblTitle).Serialized();
    aType.Field("lblDescription", &LevelScrollListView::lblDescription).Serialized();
    aType.Field("verticalOffset", &LevelScrollListView::verticalOffset).Serialized();
    aType.Field("leftPadding", &LevelScrollListView::leftPadding).Serialized();
    aType.Field("specialOfferContainer", &LevelScrollListView::specialOfferContainer).Serialized();
    aType.Field("specialOfferOffset", &LevelScrollListView::specialOfferOffset).Serialized();
}

PLATFORM_REGISTER_TYPE(LevelScrollListView)

} // namespace Vexmire
