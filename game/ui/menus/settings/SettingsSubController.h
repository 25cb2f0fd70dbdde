#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/menus/kit/OptionKind.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/settings/HandlerSet.h"
#include "game/ui/menus/settings/ISettingsSubController.h"

namespace Vexmire {

class Game;
class ListView;
class SettingsController;
class SettingsView;
class TextLoader;
class ToggleView;
class UIButtonTrigger;
struct SettingsBox;

/// What the settings pages share: each page lists its toggles, lists and buttons once, and this
/// base fills them (`Setup`), subscribes them while the page is current (guarded, so adding twice
/// subscribes once) and runs the common handlers:
/// - a toggle flips (animated), the new value is written, then the option's effect runs;
/// - a list arrow's index wraps to the other end, the item is selected by its caption and written;
/// - a tooltip button shows its text at the button, unless that text is already showing.
class SettingsSubController : public ISettingsSubController {
public:
    /// An option's record: by name when one is given, else by kind.
    struct ElementKey {
        OptionKind kind = OptionKind::None;
        std::string name;
    };
    struct ToggleOption {
        ElementKey key;
        const char* caption = nullptr; // text key; none leaves the label
        const char* tooltip = nullptr; // text key of the tooltip with the same kind or name; none
        std::function<bool()> read;
        std::function<void(bool)> write; // stores the new value and applies its effect
    };
    struct ListOption {
        ElementKey key;
        const char* caption = nullptr;
        std::vector<std::pair<const char*, int>> items; // (caption key, valueA)
        std::function<int(int aCount)> selected;        // the index to show, within 0..aCount-1
        std::function<void(const ListViewItem&)> write;
    };
    struct ButtonOption {
        ElementKey key;
        const char* caption = nullptr;
        std::function<void()> click;
    };

    SettingsSubController(SettingsController& aController, SectionKind aKind);

    [[nodiscard]] SectionKind Kind() const override { return _kind; }
    void Setup() override;
    void Execute() override {}
    void AddHandlers() override;
    void RemoveHandlers() override;
    void CancelChangesSoft() override {}

    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }

protected:
    [[nodiscard]] std::string Text(const char* aKey) const;
    [[nodiscard]] ToggleElement Toggle(const ElementKey& aKey) const;
    [[nodiscard]] ListElement List(const ElementKey& aKey) const;
    [[nodiscard]] ButtonElement Button(const ElementKey& aKey) const;
    [[nodiscard]] TooltipElement Tooltip(const ElementKey& aKey) const;
    /// A toggle option over a field of the record, with an optional effect after the write.
    ToggleOption FieldToggle(ElementKey aKey, bool SettingsBox::*aField, const char* aCaption, const char* aTooltip,
                             std::function<void(bool)> aEffect = nullptr);
    /// Fills the page's toggles, lists and buttons (the common `Setup`).
    void SetupOptions();
    /// Subscriptions a page adds beyond its declared options.
    virtual void AddOwnHandlers() {}

    void ToggleHandler(ToggleView* aToggle, const ToggleOption& aOption);
    void ListHandler(ListView* aList, int aIndex, const ListOption& aOption);
    void TooltipHandler(UIButtonTrigger* aButton, const char* aKey);

    SettingsController& _controller;
    SettingsView* _view = nullptr;     // the controller's; none when its template is missing
    SettingsBox* _settings = nullptr;  // the process-wide record
    Game* _game = nullptr;             // the controller's injected services
    TextLoader* _textLoader = nullptr; // none: the keys show as they are
    std::vector<ToggleOption> _toggleOptions;
    std::vector<ListOption> _listOptions;
    std::vector<ButtonOption> _buttonOptions;
    HandlerSet _handlers;
    bool _hasHandlers = false;

private:
    SectionKind _kind;
};

} // namespace Vexmire
