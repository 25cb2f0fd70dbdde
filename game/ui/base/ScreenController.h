#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/ISystem.h"
#include "game/ui/base/FullScreenView.h"
#include "game/ui/base/IController.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/base/ViewFactory.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

/// A controller with one view of class TView. When it is added to the engine its injected members
/// are filled, then the view is made from "UI/" + view name + "/" + view name under the UI root,
/// anchored 10 px outside each edge of the root and hidden; it is destroyed when the controller
/// is removed. `Show` and `Hide` run the view's own show and hide (a standard full-screen view
/// animates), or switch a plain view on and off.
template <class TView>
class ScreenController : public IController, public Kelmont::ISystem {
public:
    using CloseCallback = std::function<void()>;

    void Show() override {
        TView* view = _view.Get();
        if (view == nullptr)
            return;
        if constexpr (std::is_base_of_v<FullScreenView, TView>) {
            view->Show();
        } else {
            view->SetActive(true);
        }
    }
    void Hide() override {
        TView* view = _view.Get();
        if (view == nullptr)
            return;
        if constexpr (std::is_base_of_v<FullScreenView, TView>) {
            view->Hide();
        } else {
            view->SetActive(false);
        }
    }

    void AddedToEngine() override {
        InjectDynamic(typeid(*this), dynamic_cast<void*>(this));
        LoadOwnView();
    }
    void RemovedFromEngine() override { DestroyView(); }

    /// The one-shot callback a sub-screen runs when it has closed: a later call replaces it; the
    /// slot is emptied before the callback runs, so the callback may set the next one.
    ScreenController& OnClose(CloseCallback aCallback) {
        _onClose = std::move(aCallback);
        return *this;
    }

    /// The view, or none before it was made or when its template is missing.
    [[nodiscard]] TView* View() const { return _view.Get(); }
    [[nodiscard]] const std::string& ViewName() const { return _viewName; }

protected:
    explicit ScreenController(std::string aViewName) : _viewName(std::move(aViewName)) {}

    /// Makes the view (once); false when its template is missing (the factory reported it).
    bool LoadOwnView() {
        if (!_view)
            _view = ViewFactory::Create<TView>(_viewName);
        return static_cast<bool>(_view);
    }
    void DestroyView() {
        if (TView* view = _view.Get())
            Platform::Destroy(&view->GetSceneObject());
        _view.Reset();
    }

    /// The sub-screen's close: hides it and runs the close callback after the hand-over delay.
    void Close() {
        Hide();
        std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
        ScreenHandOver::After(self, [this] {
            CloseCallback callback = std::move(_onClose);
            _onClose = nullptr;
            if (callback)
                callback();
        });
    }

    Platform::Ref<TView> _view;

private:
    std::string _viewName;
    CloseCallback _onClose;
};

} // namespace Vexmire
