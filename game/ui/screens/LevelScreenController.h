#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/ui/base/ScreenController.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/screens/flow/LevelFlow.h"

namespace Vexmire {

/// The buttons of a level-end or pause view.
enum class LevelScreenButton { Continue, Restart, Exit, Close, Settings, Achievements };

/// A level-end or pause screen: its view's buttons answer while it shows (`Clicked`), and the
/// record it starts the level-flow chains with names it, hides it and shows it.
template <class TView>
class LevelScreenController : public ScreenController<TView> {
public:
    void Show() override {
        ScreenController<TView>::Show();
        AddHandlers();
    }
    void Hide() override {
        RemoveHandlers();
        ScreenController<TView>::Hide();
    }
    void RemovedFromEngine() override {
        RemoveHandlers();
        ScreenController<TView>::RemovedFromEngine();
    }
    /// Whether the view is on.
    [[nodiscard]] bool IsVisible() const {
        const TView* view = this->View();
        return view != nullptr && view->Active();
    }
    [[nodiscard]] const std::string& Sender() const { return _sender; }

protected:
    LevelScreenController(std::string aViewName, std::string aSender)
        : ScreenController<TView>(std::move(aViewName)), _sender(std::move(aSender)) {}

    /// A click on one of the view's buttons while the screen shows.
    virtual void Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) = 0;

    /// The chains' record of this screen: its name, itself as the owner of the hand-overs, its
    /// `Hide` and `Show`.
    LevelFlowRecord Record() {
        LevelFlowRecord record;
        record.sender = _sender;
        record.owner = this->weak_from_this();
        record.hideScreen = [this] { Hide(); };
        record.showScreen = [this] { Show(); };
        return record;
    }

private:
    struct Binding {
        Platform::Ref<UIButtonTrigger> TView::*button;
        LevelScreenButton kind;
    };
    static constexpr Binding kBindings[] = {
        {&TView::continueButton, LevelScreenButton::Continue}, {&TView::restartButton, LevelScreenButton::Restart},
        {&TView::exitButton, LevelScreenButton::Exit},         {&TView::closeButton, LevelScreenButton::Close},
        {&TView::settingsButton, LevelScreenButton::Settings}, {&TView::achievementsButton, LevelScreenButton::Achievements},
    };

    void AddHandlers() {
        TView* view = this->View();
        if (_hasHandlers || view == nullptr)
            return;
        _hasHandlers = true;
        for (size_t i = 0; i < std::size(kBindings); ++i) {
            if (UIButtonTrigger* button = (view->*kBindings[i].button).Get()) {
                const LevelScreenButton kind = kBindings[i].kind;
                _handlers[i] = button->EventClick.Add([this, kind](UIButtonTrigger* aTrigger) { Clicked(kind, aTrigger); });
            }
        }
    }
    void RemoveHandlers() {
        TView* view = this->View();
        if (!_hasHandlers)
            return;
        _hasHandlers = false;
        for (size_t i = 0; i < std::size(kBindings); ++i) {
            if (UIButtonTrigger* button = view != nullptr ? (view->*kBindings[i].button).Get() : nullptr)
                button->EventClick.Remove(_handlers[i]);
            _handlers[i] = 0;
        }
    }

    std::string _sender;
    bool _hasHandlers = false;
    typename UIButtonTrigger::ButtonEvent::HandlerId _handlers[std::size(kBindings)] = {};
};

} // namespace Vexmire
