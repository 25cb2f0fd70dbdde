#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/KelScenario.h"
#include "game/ui/base/IController.h"

namespace Vexmire {

/// The scenario "Menu": the screen controllers, in creation order. It lives for the whole run.
class Menu : public Kelmont::KelScenario {
public:
    struct Entry {
        std::shared_ptr<Kelmont::ISystem> System; // keeps the controller alive while listed here
        IController* Controller = nullptr;        // the same object seen as a controller
    };

    Menu() : KelScenario("Menu") {}

    /// Makes a T with its parameterless constructor, lists it and adds it to the scenario at
    /// priority 0, which calls its `AddedToEngine` (where controllers inject their dependencies
    /// and build their views). Returns the scenario for chaining.
    template <class T>
    Menu& Create() {
        static_assert(std::is_base_of_v<IController, T>, "a controller implements IController");
        static_assert(std::is_base_of_v<Kelmont::ISystem, T>, "a controller is a system");
        static_assert(std::is_default_constructible_v<T>, "a controller has a parameterless constructor");
        auto controller = std::make_shared<T>();
        _controllers.push_back({controller, controller.get()});
        Add(std::shared_ptr<Kelmont::ISystem>(controller), 0);
        return *this;
    }

    /// Removes the first created controller that is a T from the scenario (calling its
    /// `RemovedFromEngine`), then from the list. Nothing happens when there is none.
    template <class T>
    Menu& DestroyController() {
        const auto found = std::find_if(_controllers.begin(), _controllers.end(),
                                        [](const Entry& aEntry) { return dynamic_cast<T*>(aEntry.System.get()) != nullptr; });
        if (found == _controllers.end()) {
            return *this;
        }
        const std::shared_ptr<Kelmont::ISystem> system = found->System; // alive through its removal
        Remove(*system);
        _controllers.erase(
            std::find_if(_controllers.begin(), _controllers.end(), [&system](const Entry& aEntry) { return aEntry.System == system; }));
        return *this;
    }

    /// Every controller created here, in creation order. A controller removed from the scenario
    /// directly (not through `DestroyController`) stays listed.
    [[nodiscard]] const std::vector<Entry>& Controllers() const { return _controllers; }

private:
    std::vector<Entry> _controllers;
};

} // namespace Vexmire
