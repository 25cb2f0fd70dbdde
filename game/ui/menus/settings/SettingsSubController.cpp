/*
 * Drives one settings page from three option lists: toggles, lists and buttons. Setup looks up
 * each option's element in the view and fills in its value and caption; AddHandlers looks the
 * elements up again and subscribes to their events. A change comes back through ToggleHandler or
 * ListHandler, which update the widget first and then pass the new value to the option's write
 * callback. The option lists must be filled before either call and keep their order while handlers
 * are attached, because handlers find their option by index.
 */
#include "game/ui/menus/settings/SettingsSubController.h"

#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/settings/SettingsController.h"

namespace Vexmire {

SettingsSubController::SettingsSubController(SettingsController& aController, SectionKind aKind)
    : _controller(aController), _view(aController.View()), _settings(aController.Settings()), _game(aController.game),
      _textLoader(aController.textLoader), _kind(aKind) {}

std::string SettingsSubController::Text(const char* aKey) const {
    if (aKey == nullptr)
        return {};
    return _textLoader != nullptr ? _textLoader->Get(aKey) : std::string(aKey);
}

namespace {
// Shared by the four element getters. The generic lambda lets one call reach the view's overload
// by kind or by name, and a non-empty name wins over the kind. Without a view the result is a
// default-constructed record.
template <class TRecord, class TFind>
TRecord Lookup(const SettingsView* aView, const SettingsSubController::ElementKey& aKey, TFind aFind) {
    if (aView == nullptr)
        return {};
    return aKey.name.empty() ? aFind(*aView, aKey.kind) : aFind(*aView, aKey.name);
}
} // namespace

ToggleElement SettingsSubController::Toggle(const ElementKey& aKey) const {
    return Lookup<ToggleElement>(_view, aKey, [](const SettingsView& aView, const auto& aWhich) { return aView.GetToggle(aWhich); });
}
ListElement SettingsSubController::List(const ElementKey& aKey) const {
    return Lookup<ListElement>(_view, aKey, [](const SettingsView& aView, const auto& aWhich) { return aView.GetList(aWhich); });
}
ButtonElement SettingsSubController::Button(const ElementKey& aKey) const {
    return Lookup<ButtonElement>(_view, aKey, [](const SettingsView& aView, const auto& aWhich) { return aView.GetButton(aWhich); });
}
TooltipElement SettingsSubController::Tooltip(const ElementKey& aKey) const {
    return Lookup<TooltipElement>(_view, aKey, [](const SettingsView& aView, const auto& aWhich) { return aView.GetTooltip(aWhich); });
}

// Builds an option whose callbacks reach one bool of the record through a member pointer. Both
// capture this, so the option must not outlive this object. Without a record, read gives false and
// write skips the store but still runs the effect.
SettingsSubController::ToggleOption SettingsSubController::FieldToggle(ElementKey aKey, bool SettingsBox::*aField, const char* aCaption,
                                                                       const char* aTooltip, std::function<void(bool)> aEffect) {
    ToggleOption option;
    option.key = std::move(aKey);
    option.caption = aCaption;
    option.tooltip = aTooltip;
    option.read = [this, aField] { return _settings != nullptr && _settings->*aField; };
    option.write = [this, aField, effect = std::move(aEffect)](bool aValue) {
        if (_settings != nullptr)
            _settings->*aField = aValue;
        if (effect)
            effect(aValue);
    };
    return option;
}

void SettingsSubController::Setup() { SetupOptions(); }

void SettingsSubController::SetupOptions() {
    for (const ToggleOption& option : _toggleOptions) {
        ToggleElement record = Toggle(option.key).SetValue(option.read(), false);
        if (option.caption != nullptr)
            record.SetCaption(Text(option.caption));
    }
    for (const ListOption& option : _listOptions) {
        std::vector<ListViewItem> items;
        for (const auto& [key, value] : option.items)
            items.push_back(ListViewItem{Text(key), value, 0, 0});
        const int count = static_cast<int>(items.size());
        // The callback is asked only when there are items, so it never sees a count of 0. The
        // range check below covers a bad answer: with 3 items, a result of 3 or -1 yields an empty
        // caption.
        const int selected = count > 0 && option.selected ? option.selected(count) : 0;
        // Copied out now because the next statement moves the items away.
        const std::string caption = selected >= 0 && selected < count ? items[static_cast<size_t>(selected)].caption : std::string();
        ListElement record = List(option.key).SetValue(std::move(items));
        if (count > 0)
            record.Select(caption);
        if (option.caption != nullptr)
            record.SetCaption(Text(option.caption));
    }
    for (const ButtonOption& option : _buttonOptions) {
        if (option.caption != nullptr)
            Button(option.key).SetCaption(Text(option.caption));
    }
}

void SettingsSubController::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    for (size_t i = 0; i < _toggleOptions.size(); ++i) {
        const ToggleOption& option = _toggleOptions[i];
        // Captures the index and not the option reference, so a reallocation of the vector cannot
        // leave the handler with a dangling reference.
        _handlers.Add(Toggle(option.key).toggle.Get(), &ToggleView::EventChange,
                      [this, i](ToggleView* aToggle) { ToggleHandler(aToggle, _toggleOptions[i]); });
        if (option.tooltip != nullptr) {
            // Only the pointer is kept, so the key text must outlive the handler, as a string
            // literal does.
            const char* key = option.tooltip;
            _handlers.Add(Tooltip(option.key).button.Get(), &UIButtonTrigger::EventClick,
                          [this, key](UIButtonTrigger* aButton) { TooltipHandler(aButton, key); });
        }
    }
    for (size_t i = 0; i < _listOptions.size(); ++i) {
        _handlers.Add(List(_listOptions[i].key).list.Get(), &ListView::EventChange,
                      [this, i](ListView* aList, int aIndex) { ListHandler(aList, aIndex, _listOptions[i]); });
    }
    for (size_t i = 0; i < _buttonOptions.size(); ++i) {
        _handlers.Add(Button(_buttonOptions[i].key).button.Get(), &UIButtonTrigger::EventClick, [this, i](UIButtonTrigger*) {
            if (_buttonOptions[i].click)
                _buttonOptions[i].click();
        });
    }
    AddOwnHandlers();
}

void SettingsSubController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    _handlers.RemoveAll();
}

void SettingsSubController::ToggleHandler(ToggleView* aToggle, const ToggleOption& aOption) {
    if (aToggle == nullptr)
        return;
    // The flip starts from the toggle's own value, not from the stored setting, and write gets
    // what the toggle reports afterwards.
    aToggle->SetValue(!aToggle->Value());
    if (aOption.write)
        aOption.write(aToggle->Value());
}

void SettingsSubController::ListHandler(ListView* aList, int aIndex, const ListOption& aOption) {
    if (aList == nullptr)
        return;
    const int count = aList->Count();
    if (count == 0)
        return; // nothing to choose: an empty list never writes an empty item into the record
    // A step past either end wraps: with 4 items, -1 becomes 3 and 4 becomes 0.
    if (aIndex < 0)
        aIndex = count - 1;
    if (aIndex >= count)
        aIndex = 0;
    const ListViewItem item = aList->GetValue(aIndex);
    aList->Select(item.caption);
    if (aOption.write)
        aOption.write(item);
}

void SettingsSubController::TooltipHandler(UIButtonTrigger* aButton, const char* aKey) {
    if (_view == nullptr || aButton == nullptr)
        return;
    const std::string text = Text(aKey);
    // Compared by the looked-up text, so two buttons with the same text count as one tooltip.
    if (_view->IsTooltipVisible(text))
        return;
    _view->ShowTooltip(text, _view->GetButtonPosition(*aButton));
}

} // namespace Vexmire
