#pragma once
#include <functional>
#include <memory>

#include "framework/core/ISystem.h"

namespace Vexmire {

/// Going from one screen to the next: the current screen hides and the next step runs 0.25 s of
/// unscaled time later, unless aOwner (when one is given) is gone by then.
class ScreenHandOver {
public:
    static constexpr float kDelay = 0.25f; // seconds, unscaled

    static void After(std::weak_ptr<Kelmont::ISystem> aOwner, std::function<void()> aNext);
};

} // namespace Vexmire
