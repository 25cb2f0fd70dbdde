#pragma once
#include <string>
#include <vector>

namespace Vexmire {

class Menu;
class Service;

/// The boot's fixed lists: the services of the `Service` scenario and the screen controllers of
/// the `Menu` scenario, created in this order (later ones look up earlier ones when added).
class GameRoster {
public:
    GameRoster() = delete;

    /// Creates the services in order; appends each one's type name to aNames.
    static void CreateServices(Service& aService, std::vector<std::string>& aNames);
    /// Creates the controllers in order; appends each one's type name to aNames.
    static void CreateControllers(Menu& aMenu, std::vector<std::string>& aNames);
};

} // namespace Vexmire
