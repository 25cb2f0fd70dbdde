/*
 * Ties a view's close button to the screen's closing for as long as the screen is shown. Show
 * subscribes the click, the click leads through CloseHandler to the base Close, and Hide or
 * removal from the engine unsubscribes it. The stored handler id is what links these steps.
 */
#pragma once
#include <string>
#include <utility>

#include "game/ui/base/ScreenController.h"
#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

/// A screen opened over another one through `OnClose(callback).Show()`: its view's close button
/// hides it and runs the callback once, 0.25 s (unscaled) later.
template <class TView>
class SubScreenController : public ScreenController<TView> {
public:
    using typename ScreenController<TView>::CloseCallback;

    SubScreenController& OnClose(CloseCallback aCallback) {
        ScreenController<TView>::OnClose(std::move(aCallback));
        return *this;
    }

    void Show() override {
        ScreenController<TView>::Show();
        TView* view = this->View();
        UIButtonTrigger* close = view != nullptr ? view->closeButton.Get() : nullptr;
        // A zero id means not subscribed, so a second Show without a Hide between them adds no
        // second handler.
        if (close != nullptr && _closeHandler == 0)
            _closeHandler = close->EventClick.Add([this](UIButtonTrigger*) { CloseHandler(); });
    }
    void Hide() override {
        // Runs before the base hides, because the button is reached through the view.
        RemoveCloseHandler();
        ScreenController<TView>::Hide();
    }
    void CloseHandler() { this->Close(); }

    void RemovedFromEngine() override {
        RemoveCloseHandler();
        ScreenController<TView>::RemovedFromEngine();
    }

protected:
    explicit SubScreenController(std::string aViewName) : ScreenController<TView>(std::move(aViewName)) {}

private:
    void RemoveCloseHandler() {
        TView* view = this->View();
        if (UIButtonTrigger* close = view != nullptr ? view->closeButton.Get() : nullptr)
            close->EventClick.Remove(_closeHandler);
        // Cleared even when no button was found, so that the next Show can subscribe again.
        _closeHandler = 0;
    }

    typename UIButtonTrigger::ButtonEvent::HandlerId _closeHandler = 0;
};

} // namespace Vexmire
