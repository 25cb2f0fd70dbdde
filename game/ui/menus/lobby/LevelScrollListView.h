#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/utils/KelSorter.h"
#include "game/ui/base/NavigationTargets.h"
#include "game/ui/base/SwipeHelper.h"
#include "game/ui/base/UIElement.h"
#include "game/ui/menus/lobby/LevelScrollListItem.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Platform {
class InputSystem;
class Label;
class SceneObject;
class Widget;
} // namespace Platform

namespace Vexmire {

class MenuCameraAnchorNode;
class SoundPreset;
enum class SoundId : int32_t;

/// The level carousel: a row of cards copied from a template, dragged or flung with a finger or
/// the mouse. On release the row glides to one card, the selected one: the card nearest the
/// resting point, where the selected card has a head start of `magnetRange` pixels over every
/// other; a release on the selected card with a swipe moves the selection one card. A tap on the
/// selected card raises `EventTapItem`, a tap on another selects it (`EventSelectItem`). The title
/// rides on the first card, never closer than `leftPadding` to the view's left edge, and the menu
/// camera's anchors pan with the row. Runs while `ScrollEnabled`, on unscaled frame time.
class LevelScrollListView : public UIElement, public INavigableList {
public:
    struct ItemData {
        int level = 0; // the number printed on the card
        int stars = 0; // 0 to 3
        LevelListItemKind kind = LevelListItemKind::Available;
    };

    static inline float ACCEL_FACTOR = 1.0f;
    static inline float DECAY_FACTOR = 0.9f;
    static constexpr float TapDistance = 50.0f; // pixels a tap may move

    Kelmont::KelEvent<int> EventSelectItem; // the selection changed by a drag, a swipe or a tap
    Kelmont::KelEvent<int> EventTapItem;    // the selected card was tapped

    Platform::Ref<Platform::SceneObject> itemTemplate; // left inactive; copied once per card
    float selectSpeed = 10.0f;
    int interval = 320;
    float magnetRange = 200.0f;
    Platform::Ref<UIElement> view; // whose width limits the title
    Platform::Ref<Platform::Widget> titleContainer;
    Platform::Ref<Platform::Label> lblTitle;
    Platform::Ref<Platform::Label> lblDescription;
    int verticalOffset = 20;
    int leftPadding = 200;
    Platform::Ref<Platform::Transform> specialOfferContainer;
    Platform::Vec3 specialOfferOffset{-200.0f, 0.0f, 0.0f};

    ~LevelScrollListView() override;

    /// Rebuilds the cards; the scroll position is kept, so the row glides from where it stood.
    void BindData(const std::vector<ItemData>& aItems, const std::string& aPlayCaption);
    void SetTitle(const std::string& aTitle, const std::string& aDescription);

    [[nodiscard]] int SelectedIndex() const override { return _selectedIndex; }
    /// Deselects the old card, selects the new one and makes its snap point the target; no event.
    void SetSelectedIndex(int aIndex) override;
    [[nodiscard]] UIButtonTrigger* ItemButton(int aIndex) const override;
    [[nodiscard]] bool ScrollEnabled() const { return _isScrollEnabled; }
    void SetScrollEnabled(bool aValue) { _isScrollEnabled = aValue; }
    [[nodiscard]] const std::vector<LevelScrollListItem*>& Items() const { return _items; }
    [[nodiscard]] int Count() const override { return static_cast<int>(_items.size()); }
    [[nodiscard]] LevelScrollListItem* Item(int aIndex) const;
    /// Plays the sound through the carousel's own sound preset; nothing without one.
    void MakeSound(SoundId aId);

    /// One frame of the carousel with an explicit pointer (screen pixels), game clock and
    /// unscaled frame time; `OnAfterFrame` calls it with the current ones, so the presses and
    /// releases the UI camera delivered in this frame count in it.
    void Step(const Platform::Vec2& aPointer, float aNow, float aDeltaTime);

    void TouchDownHandler(int aIndex);
    void TouchUpHandler(int aIndex);

    [[nodiscard]] float ScrollX() const { return _scrollX; }
    [[nodiscard]] float Velocity() const { return _velocity; }
    [[nodiscard]] float LeftBound() const { return _leftBound; }
    [[nodiscard]] float RightBound() const { return _rightBound; }
    [[nodiscard]] float TargetScrollX() const { return _targetScrollX; }
    /// Reads the pointer and the swipe from this input system (the process-wide one by default);
    /// not owned, must outlive the carousel.
    void SetInput(Platform::InputSystem* aInput);

    void OnWake() override;
    void OnAfterFrame() override;
    static void Describe(Platform::TypeBuilder<LevelScrollListView>& aType);

private:
    void ClearItems();
    void UpdateScroll();

    std::vector<LevelScrollListItem*> _items;
    std::vector<Platform::Ref<LevelScrollListItem>> _itemRefs;
    std::vector<float> _magnets;
    std::vector<std::pair<uint64_t, uint64_t>> _handlers;
    Kelmont::KelSorter<int> _sorter;
    SoundPreset* _soundPreset = nullptr;
    Platform::Vec2 _touchPosition;
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    bool _isDown = false;
    float _scrollX = 0.0f;
    float _targetScrollX = 0.0f;
    float _dragOffset = 0.0f;
    float _x1 = 0.0f;
    float _x2 = 0.0f;
    float _t1 = 0.0f;
    float _t2 = 0.0f;
    float _velocity = 0.0f;
    float _listWidth = 0.0f;
    float _leftBound = 0.0f;
    float _rightBound = 0.0f;
    int _prevSelectedIndex = 0;
    int _selectedIndex = 0;
    int _tapIndex = 0;
    bool _isScrollEnabled = true;
    std::shared_ptr<Kelmont::KelNodeList<MenuCameraAnchorNode>> _anchors;
    Platform::InputSystem* _input = nullptr;
    SwipeHelper _swipe;
    bool _justSwiped = false;
};

} // namespace Vexmire
