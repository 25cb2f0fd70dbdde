#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/KelScenario.h"

namespace Vexmire {

/// The scenario "Services": the game's services, in creation order. It lives for the whole run;
/// other code finds a service by type with `KelEngine::Get<Service>()->Get<T>()`.
class Service : public Kelmont::KelScenario {
public:
    Service() : KelScenario("Services") {}

    /// Makes a T with its parameterless constructor, lists it and adds it to the scenario at
    /// priority 0, which calls its `AddedToEngine`. Returns the scenario for chaining.
    template <class T>
    Service& Create() {
        static_assert(std::is_base_of_v<Kelmont::ISystem, T>, "a service is a system");
        static_assert(std::is_default_constructible_v<T>, "a service has a parameterless constructor");
        auto service = std::make_shared<T>();
        _services.push_back(service);
        Add(std::shared_ptr<Kelmont::ISystem>(service), 0);
        return *this;
    }

    /// Removes the first created service that is a T from the scenario (calling its
    /// `RemovedFromEngine`), then from the list. Nothing happens when there is none.
    template <class T>
    Service& DestroyService() {
        const auto found = std::find_if(_services.begin(), _services.end(), [](const std::shared_ptr<Kelmont::ISystem>& aService) {
            return dynamic_cast<T*>(aService.get()) != nullptr;
        });
        if (found == _services.end()) {
            return *this;
        }
        const std::shared_ptr<Kelmont::ISystem> service = *found; // alive through its removal
        Remove(*service);
        _services.erase(std::find(_services.begin(), _services.end(), service));
        return *this;
    }

    /// Every service created here, in creation order.
    [[nodiscard]] const std::vector<std::shared_ptr<Kelmont::ISystem>>& Services() const { return _services; }

private:
    std::vector<std::shared_ptr<Kelmont::ISystem>> _services;
};

} // namespace Vexmire
