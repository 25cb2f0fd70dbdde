#pragma once

namespace Vexmire {

/// What every screen controller offers besides being a system of the `Menu` scenario: it shows
/// and hides its view.
class IController {
public:
    virtual ~IController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace Vexmire
