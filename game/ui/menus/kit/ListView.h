#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class UIButtonTrigger;

/// One value of a list: the shown caption and three numbers whose meaning the list's user gives.
struct ListViewItem {
    std::string caption;
    int valueA = 0;
    int valueB = 0;
    int valueC = 0;

    static void Describe(Platform::TypeBuilder<ListViewItem>& aType);
};

/// A value picker: the selected value's caption between a left and a right arrow, with an optional
/// row of dots, one per value. The arrows do not change the selection: they raise `EventChange`
/// with the index one below or above, and the subscriber wraps it and calls `Select`.
class ListView : public UIElement {
public:
    using SettingsListDelegate = Kelmont::KelEvent<ListView*, int>; // aList, aIndex

    SettingsListDelegate EventChange;
    Platform::Ref<UIButtonTrigger> btnLeft;
    Platform::Ref<UIButtonTrigger> btnRight;
    Platform::Ref<Platform::Label> lblValue;
    bool enablePagination = false;
    Platform::Ref<Platform::SceneObject> dotTemplate; // an object with a sprite, copied once per value
    Platform::Color selectColor = Platform::Color::White();
    Platform::Color unselectColor{1.0f, 1.0f, 1.0f, 0.35f};
    int interval = 20;       // pixels between dots
    Platform::Vec3 position; // offset of the dot row

    ~ListView() override;

    /// Stores the values; with pagination, rebuilds the dots centred on `position` (they take
    /// their colours at the next `UpdateVisual`).
    void SetValues(std::vector<ListViewItem> aValues);
    /// Selects the first value with exactly that caption and redraws animated; without one, warns
    /// and keeps the selection.
    void Select(const std::string& aCaption);
    /// Selects that index and redraws animated; outside the values, warns and keeps the selection.
    void Select(int aIndex);
    [[nodiscard]] int SelectedIndex() const { return _selectedIndex; }
    /// Selects without animation; the caller keeps the index within the values.
    void SetSelectedIndex(int aIndex);
    [[nodiscard]] int Count() const { return static_cast<int>(_values.size()); }
    /// The value, or an empty one outside 0..Count-1.
    [[nodiscard]] ListViewItem GetValue(int aIndex) const;
    /// Shows the selected value's caption (empty when the index is outside the values), colours
    /// the dots and, when animated, pops the caption from 1.5 to 1 in 0.25 s.
    void UpdateVisual(bool aAnimate);

    /// The dots, one per value (a dot whose object was destroyed reads as none).
    [[nodiscard]] const std::vector<Platform::Ref<Platform::SpriteWidget>>& Dots() const { return _pagination; }

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<ListView>& aType);

private:
    void Subscribe();
    void Unsubscribe();

    int _selectedIndex = 0;
    std::vector<ListViewItem> _values;
    std::vector<Platform::Ref<Platform::SpriteWidget>> _pagination; // children of the list
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
    uint64_t _leftHandler = 0;
    uint64_t _rightHandler = 0;
};

} // namespace Vexmire
