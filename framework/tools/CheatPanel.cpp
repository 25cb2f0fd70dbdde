/*
 * Builds and drives the cheat column of the tools overlay: rows are cloned from templates, stacked
 * in one container and tied to the cheat objects behind them. A registration passes from the panel
 * model to the view, which clones a row, fills it from the cheat and hands it to Append, where the
 * row's buttons are tagged with its index. A click travels back through that tag: the handler
 * finds the item, calls the cheat and refreshes toggle and list rows from its answers. Click
 * handlers live only between Show and Hide, so rows registered while hidden are wired by the next
 * Show.
 */
#include "framework/tools/CheatPanel.h"

#include <algorithm>
#include <cmath>

#include "framework/tools/SimpleButton.h"
#include "platform/core/Color.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

// ---- CheatPanelListView ----

std::string CheatPanelListView::Caption() const {
    const Platform::Label* label = lblCaption.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void CheatPanelListView::SetCaption(const std::string& aText) {
    if (Platform::Label* label = lblCaption.Get())
        label->SetText(aText);
}

void CheatPanelListView::SetCurrent(int aCurrent) {
    _current = aCurrent;
    UpdateVisual();
}

// Raises a negative count to zero, then pulls the current index down to the last entry: going from
// 5 entries at index 4 to 3 entries leaves index 2. UpdateCount has to run before UpdateVisual,
// because it replaces the dots that UpdateVisual paints.
void CheatPanelListView::SetCount(int aCount) {
    _count = std::max(0, aCount);
    _current = std::min(_current, _count - 1);
    UpdateCount();
    UpdateVisual();
}

void CheatPanelListView::UpdateCount() {
    for (Platform::SpriteWidget* dot : _dots)
        Platform::Destroy(&dot->GetSceneObject());
    // Done before the checks below can return, so no pointer to a destroyed dot is kept.
    _dots.clear();
    const Platform::SpriteWidget* model = dotTemplate.Get();
    SimpleButton* main = btnMain.Get();
    if (model == nullptr || main == nullptr)
        return;
    for (int i = 0; i < _count; ++i) {
        // The first term shifts the start left by half the total width, the second steps along.
        // With 3 entries and an interval of 12 the dots land at -12, 0 and 12, before
        // countPosition is added.
        const float x = static_cast<float>(_count - 1) * static_cast<float>(countInterval) * -0.5f + static_cast<float>(i * countInterval);
        Platform::SceneObject& copy = Platform::Instantiate(model->GetSceneObject(), &main->GetTransform(), false);
        // Switched on explicitly, so the template itself can stay inactive in the scene.
        copy.SetActive(true);
        copy.GetTransform().SetLocalPosition(Platform::Vec3(x + countPosition.x, countPosition.y, 0.0f));
        if (auto* dot = copy.GetComponent<Platform::SpriteWidget>())
            _dots.push_back(dot);
    }
}

void CheatPanelListView::UpdateVisual() {
    for (size_t i = 0; i < _dots.size(); ++i) {
        Platform::Color white = Platform::Color::White();
        // An index outside the dots lights none of them.
        white.a = static_cast<int>(i) == _current ? 1.0f : 0.5f;
        _dots[i]->color = white;
    }
}

void CheatPanelListView::Describe(Platform::TypeBuilder<CheatPanelListView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("lblCaption", &CheatPanelListView::lblCaption).Serialized();
    aType.Field("btnLeft", &CheatPanelListView::btnLeft).Serialized();
    aType.Field("btnMain", &CheatPanelListView::btnMain).Serialized();
    aType.Field("btnRight", &CheatPanelListView::btnRight).Serialized();
    aType.Field("dotTemplate", &CheatPanelListView::dotTemplate).Serialized();
    aType.Field("countPosition", &CheatPanelListView::countPosition).Serialized();
    aType.Field("countInterval", &CheatPanelListView::countInterval).Serialized();
}

// ---- CheatPanelView ----

CheatPanelView::~CheatPanelView() { RemoveHandlers(); }

// First step shared by button and toggle rows. Returns null when the template or the container is
// not bound, or when the copy has no SimpleButton; the callers then add no item.
SimpleButton* CheatPanelView::MakeButtonRow(const SimpleButton* aTemplate, const std::string& aName) {
    Platform::Widget* parent = container.Get();
    if (aTemplate == nullptr || parent == nullptr)
        return nullptr;
    Platform::SceneObject& copy = Platform::Instantiate(aTemplate->GetSceneObject(), &parent->GetTransform(), false);
    copy.SetName(aName);
    copy.SetActive(true);
    return copy.GetComponent<SimpleButton>();
}

// The item keeps the plain pointer and uses it on later clicks, and no method here takes a row out
// again, so a cheat has to live as long as the rows do.
void CheatPanelView::Register(ICheat* aCheat) {
    if (aCheat == nullptr)
        return;
    SimpleButton* button = MakeButtonRow(buttonTemplate.Get(), aCheat->Caption());
    if (button == nullptr)
        return;
    if (button->sprIcon.Get() != nullptr)
        button->SetSprite(aCheat->Icon());
    button->SetCaption(aCheat->Caption());
    Append(Item{aCheat, nullptr, nullptr, button, nullptr, &button->GetTransform()});
}

void CheatPanelView::Register(ICheatToggle* aToggle) {
    if (aToggle == nullptr)
        return;
    SimpleButton* button = MakeButtonRow(toggleTemplate.Get(), aToggle->Caption());
    if (button == nullptr)
        return;
    // The first look comes from the toggle itself, so a row registered late shows the present
    // state.
    button->SetSelected(aToggle->IsToggle());
    button->SetCaption(aToggle->Caption());
    Append(Item{nullptr, aToggle, nullptr, button, nullptr, &button->GetTransform()});
}

// A list row has a view with three buttons instead of one button, so its item leaves button null
// and sets listView. Append and WireItem choose their branch by that field.
void CheatPanelView::Register(ICheatList* aList) {
    const CheatPanelListView* model = listTemplate.Get();
    Platform::Widget* parent = container.Get();
    if (aList == nullptr || model == nullptr || parent == nullptr)
        return;
    Platform::SceneObject& copy = Platform::Instantiate(model->GetSceneObject(), &parent->GetTransform(), false);
    copy.SetName(aList->Value());
    copy.SetActive(true);
    auto* view = copy.GetComponent<CheatPanelListView>();
    if (view == nullptr)
        return;
    view->SetCaption(aList->Value());
    view->SetCount(aList->Count());
    Append(Item{nullptr, nullptr, aList, nullptr, view, &view->GetTransform()});
}

void CheatPanelView::Append(const Item& aItem) {
    // Read before the push, so it is the position the new item gets: the first row is tagged 0,
    // the next 1. ItemOf needs tags and positions to stay equal, which holds as long as items are
    // only appended.
    const int index = Count();
    if (aItem.listView != nullptr) {
        for (SimpleButton* button : {aItem.listView->btnLeft.Get(), aItem.listView->btnMain.Get(), aItem.listView->btnRight.Get()}) {
            if (button != nullptr)
                button->Tag = index;
        }
    } else if (aItem.button != nullptr) {
        aItem.button->Tag = index;
    }
    _items.push_back(aItem);
    // A hidden panel leaves this to AddHandlers. Wiring in both places would make one click run
    // the cheat twice.
    if (_visible)
        WireItem(aItem);
    UpdateVisual();
}

// Rows run downwards: with position.y at 0 and an interval of 40, three rows sit at 0, -40 and
// -80, and the container becomes 120 high and keeps its width.
void CheatPanelView::UpdateVisual() {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (Platform::Transform* transform = _items[i].transform)
            transform->SetLocalPosition(Platform::Vec3(position.x, position.y - static_cast<float>(i) * interval, 0.0f));
    }
    if (Platform::Widget* widget = container.Get())
        widget->SetSize(widget->width, static_cast<int>(std::nearbyint(interval * static_cast<float>(_items.size()))));
}

void CheatPanelView::WireItem(const Item& aItem) {
    const auto wire = [this](SimpleButton* aButton, void (CheatPanelView::*aHandler)(SimpleButton*)) {
        // The button is stored as a Ref beside its handler id, so RemoveHandlers can tell a
        // destroyed button from a live one.
        if (aButton != nullptr)
            _clicks.emplace_back(Platform::Ref<SimpleButton>(aButton),
                                 aButton->EventClick.Add([this, aHandler](SimpleButton* aClicked) { (this->*aHandler)(aClicked); }));
    };
    if (aItem.listView != nullptr) {
        wire(aItem.listView->btnLeft.Get(), &CheatPanelView::LeftButtonClickHandler);
        wire(aItem.listView->btnMain.Get(), &CheatPanelView::MainButtonClickHandler);
        wire(aItem.listView->btnRight.Get(), &CheatPanelView::RightButtonClickHandler);
    } else {
        // Buttons and toggles share the main handler, which tells them apart by the pointer set in
        // the item.
        wire(aItem.button, &CheatPanelView::MainButtonClickHandler);
    }
}

void CheatPanelView::AddHandlers() {
    // Keeps a second Show from adding every handler again.
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    for (const Item& item : _items)
        WireItem(item);
}

void CheatPanelView::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    for (const auto& [button, id] : _clicks) {
        if (SimpleButton* live = button.Get())
            live->EventClick.Remove(id);
    }
    _clicks.clear();
}

void CheatPanelView::Show() {
    AddHandlers();
    MovablePanel::Show();
    UpdateVisual();
}

void CheatPanelView::Hide() {
    RemoveHandlers();
    MovablePanel::Hide();
}

// Maps a button to its row through Tag; an index outside the rows gives null and the click is
// ignored. The pointer leads into _items, so it holds only until the next Append, which may move
// the vector.
CheatPanelView::Item* CheatPanelView::ItemOf(const SimpleButton* aButton) {
    if (aButton == nullptr || aButton->Tag < 0 || aButton->Tag >= Count())
        return nullptr;
    return &_items[static_cast<size_t>(aButton->Tag)];
}

void CheatPanelView::MainButtonClickHandler(SimpleButton* aButton) {
    Item* item = ItemOf(aButton);
    if (item == nullptr)
        return;
    if (item->cheat != nullptr) {
        item->cheat->Execute();
    } else if (item->toggle != nullptr) {
        // Execute writes the new state here; a toggle that writes nothing leaves the row
        // unselected. The caption is read afterwards, as it may depend on the state.
        bool flag = false;
        item->toggle->Execute(flag);
        aButton->SetSelected(flag);
        aButton->SetCaption(item->toggle->Caption());
    } else if (item->list != nullptr) {
        item->list->Execute(item->list->Current());
    }
}

// Stops at the ends instead of wrapping: with 3 entries, a right click at index 2 gives 3 and is
// ignored, as is a left click at 0. Caption and index are read back from the list, so the row
// shows what the list accepted.
void CheatPanelView::StepList(SimpleButton* aButton, int aStep) {
    Item* item = ItemOf(aButton);
    if (item == nullptr || item->list == nullptr)
        return;
    const int next = item->list->Current() + aStep;
    if (next < 0 || next >= item->list->Count())
        return;
    item->list->SetCurrent(next);
    if (CheatPanelListView* view = item->listView) {
        view->SetCaption(item->list->Value());
        view->SetCurrent(item->list->Current());
    }
}

void CheatPanelView::LeftButtonClickHandler(SimpleButton* aButton) { StepList(aButton, -1); }

void CheatPanelView::RightButtonClickHandler(SimpleButton* aButton) { StepList(aButton, 1); }

// Names and members are paired by hand, so a new serialized field needs its own line here.
void CheatPanelView::Describe(Platform::TypeBuilder<CheatPanelView>& aType) {
    aType.Base<MovablePanel>();
    aType.Field("container", &CheatPanelView::container).Serialized();
    aType.Field("buttonTemplate", &CheatPanelView::buttonTemplate).Serialized();
    aType.Field("toggleTemplate", &CheatPanelView::toggleTemplate).Serialized();
    aType.Field("listTemplate", &CheatPanelView::listTemplate).Serialized();
    aType.Field("position", &CheatPanelView::position).Serialized();
    aType.Field("interval", &CheatPanelView::interval).Serialized();
}

// ---- CheatPanel ----

CheatPanel& CheatPanel::Register(ICheat* aCheat) {
    // Without a view the registration is dropped; the model is still returned, so a chain of calls
    // goes on.
    if (CheatPanelView* view = _view.Get())
        view->Register(aCheat);
    return *this;
}

CheatPanel& CheatPanel::Register(ICheatToggle* aToggle) {
    if (CheatPanelView* view = _view.Get())
        view->Register(aToggle);
    return *this;
}

CheatPanel& CheatPanel::Register(ICheatList* aList) {
    if (CheatPanelView* view = _view.Get())
        view->Register(aList);
    return *this;
}

void CheatPanel::Show(bool aVisible) {
    if (CheatPanelView* view = _view.Get())
        aVisible ? view->Show() : view->Hide();
}

// Once the view is gone the getters fall back to zero rows, hidden and a default position.
int CheatPanel::Count() const {
    const CheatPanelView* view = _view.Get();
    return view != nullptr ? view->Count() : 0;
}

bool CheatPanel::Visible() const {
    const CheatPanelView* view = _view.Get();
    return view != nullptr && view->Visible();
}

Platform::Vec2 CheatPanel::Position() const {
    const CheatPanelView* view = _view.Get();
    return view != nullptr ? view->Position() : Platform::Vec2();
}

void CheatPanel::SetPosition(const Platform::Vec2& aPosition) {
    if (CheatPanelView* view = _view.Get())
        view->SetPosition(aPosition);
}

PLATFORM_REGISTER_TYPE(CheatPanelListView)
PLATFORM_REGISTER_TYPE(CheatPanelView)

} // namespace Kelmont::Tools
