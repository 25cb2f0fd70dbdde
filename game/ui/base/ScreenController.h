#pragma once
#include <string>

#include "framework/core/ISystem.h"
#include "game/ui/base/IController.h"
#include "game/ui/base/ViewFactory.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

/// A controller with one view of class TView, made when the controller is added to the engine
/// from "UI/" + view name + "/" + view name under the UI root, anchored 10 px outside each edge of
/// the root and hidden; destroyed when it is removed. `Show` and `Hide` switch the view.
template <class TView>
class ScreenController : public IController, public Kelmont::ISystem {
public:
    void Show() override {
        if (TView* view = _view.Get())
            view->SetActive(true);
    }
    void Hide() override {
        if (TView* view = _view.Get())
            view->SetActive(false);
    }

    void AddedToEngine() override { LoadOwnView(); }
    void RemovedFromEngine() override { DestroyView(); }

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

    Platform::Ref<TView> _view;

private:
    std::string _viewName;
};

} // namespace Vexmire
