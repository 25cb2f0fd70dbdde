#pragma once
#include <vector>

namespace Vexmire {

class UIButtonTrigger;

/// What the gamepad menu navigator needs of a tab bar: the section kinds of its visible tabs, and
/// selecting one as a pointer click would.
class INavigableTabBar {
public:
    virtual ~INavigableTabBar() = default;
    /// The section kinds (as integers) of the visible tabs in bar order, and the position of the
    /// current tab among them.
    virtual void GetActiveTabs(std::vector<int>& aTabs, int& aIndex) const = 0;
    /// Selects the tab of that section kind (unless it is selected and aForce is off); with
    /// aSendEvents the bar raises its click event.
    virtual void SelectTab(int aKind, bool aSendEvents, bool aForce) = 0;
};

/// What the navigator needs of a scrolling list of cards (levels, achievements): the selected
/// card, the number of cards and each card's button.
class INavigableList {
public:
    virtual ~INavigableList() = default;
    [[nodiscard]] virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int aIndex) = 0;
    [[nodiscard]] virtual int Count() const = 0;
    /// The button of the card at aIndex, or none.
    [[nodiscard]] virtual UIButtonTrigger* ItemButton(int aIndex) const = 0;
};

} // namespace Vexmire
