#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/tools/Cheats.h"
#include "framework/tools/MovablePanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Label;
class SpriteWidget;
class Transform;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class SimpleButton;

/// A list row of the cheat panel: the current entry's caption, left and right arrows, the main
/// button and one dot per entry under it, the current entry's dot lit.
class CheatPanelListView : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Label> lblCaption;
    Platform::Ref<SimpleButton> btnLeft;
    Platform::Ref<SimpleButton> btnMain;
    Platform::Ref<SimpleButton> btnRight;
    Platform::Ref<Platform::SpriteWidget> dotTemplate;
    Platform::Vec2 countPosition;
    int countInterval = 12;

    [[nodiscard]] std::string Caption() const;
    void SetCaption(const std::string& aText);
    [[nodiscard]] int Current() const { return _current; }
    /// Stores the index and repaints the dots.
    void SetCurrent(int aCurrent);
    [[nodiscard]] int Count() const { return _count; }
    /// Stores the count, keeps the current index below it (-1 with no entries) and rebuilds the dots.
    void SetCount(int aCount);
    /// Destroys the dots and makes one per entry, centred under the main button.
    void UpdateCount();
    /// The current entry's dot white and opaque, the others half transparent.
    void UpdateVisual();
    [[nodiscard]] const std::vector<Platform::SpriteWidget*>& Dots() const { return _dots; }

    static void Describe(Platform::TypeBuilder<CheatPanelListView>& aType);

private:
    std::vector<Platform::SpriteWidget*> _dots;
    int _count = 0;
    int _current = 0;
};

/// The overlay's movable column of cheats: one row per registered cheat, appended in order at
/// `position` and `interval` apart. Rows are made from three templates (button, toggle, list);
/// a row object takes its cheat's caption as its name. Clicks reach the cheats only while the
/// panel is shown.
class CheatPanelView : public MovablePanel {
public:
    struct Item {
        ICheat* cheat = nullptr;
        ICheatToggle* toggle = nullptr;
        ICheatList* list = nullptr;
        SimpleButton* button = nullptr;
        CheatPanelListView* listView = nullptr;
        Platform::Transform* transform = nullptr;
    };

    Platform::Ref<Platform::Widget> container;
    Platform::Ref<SimpleButton> buttonTemplate;
    Platform::Ref<SimpleButton> toggleTemplate;
    Platform::Ref<CheatPanelListView> listTemplate;
    Platform::Vec2 position;
    float interval = 40.0f;

    ~CheatPanelView() override;

    void Register(ICheat* aCheat);
    void Register(ICheatToggle* aToggle);
    void Register(ICheatList* aList);
    void Show() override;
    void Hide() override;
    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] const std::vector<Item>& Items() const { return _items; }
    /// Places the rows and sizes the container.
    void UpdateVisual();

    void MainButtonClickHandler(SimpleButton* aButton);
    void LeftButtonClickHandler(SimpleButton* aButton);
    void RightButtonClickHandler(SimpleButton* aButton);

    static void Describe(Platform::TypeBuilder<CheatPanelView>& aType);

private:
    SimpleButton* MakeButtonRow(const SimpleButton* aTemplate, const std::string& aName);
    /// Tags the row's buttons with its index, keeps it, wires it while shown and lays the rows out.
    void Append(const Item& aItem);
    void WireItem(const Item& aItem);
    void AddHandlers();
    void RemoveHandlers();
    [[nodiscard]] Item* ItemOf(const SimpleButton* aButton);
    void StepList(SimpleButton* aButton, int aStep);

    std::vector<Item> _items;
    bool _hasHandlers = false;
    std::vector<std::pair<Platform::Ref<SimpleButton>, KelEvent<SimpleButton*>::HandlerId>> _clicks; // buttons may go first
};

/// The model of the cheat panel, owned by the overlay: forwards registrations to its view.
class CheatPanel {
public:
    explicit CheatPanel(CheatPanelView* aView) : _view(aView) {}

    void Initialize() {}
    void Deinitialize() { _view = nullptr; }
    CheatPanel& Register(ICheat* aCheat);
    CheatPanel& Register(ICheatToggle* aToggle);
    CheatPanel& Register(ICheatList* aList);
    void Show(bool aVisible);
    [[nodiscard]] int Count() const;
    [[nodiscard]] bool Visible() const;
    [[nodiscard]] Platform::Vec2 Position() const;
    void SetPosition(const Platform::Vec2& aPosition);
    [[nodiscard]] CheatPanelView* View() const { return _view.Get(); }

private:
    Platform::Ref<CheatPanelView> _view;
};

} // namespace Kelmont::Tools
