#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/AuthorsView.h"

namespace Vexmire {

/// The screen controller of `AuthorsView`.
class AuthorsController : public ScreenController<AuthorsView> {
public:
    AuthorsController() : ScreenController("AuthorsView") {}
};

} // namespace Vexmire
