/*
 * Postpones a step by a fixed delay and drops it if its owner has died by then.
 */
#include "game/ui/base/ScreenHandOver.h"

#include "framework/core/KelDelayed.h"

namespace Vexmire {

void ScreenHandOver::After(std::weak_ptr<Kelmont::ISystem> aOwner, std::function<void()> aNext) {
    // An empty weak pointer also reports expired, so this flag keeps calls without an owner from
    // being dropped.
    const bool owned = !aOwner.expired();
    Kelmont::KelDelayed::Call(kDelay, [aOwner = std::move(aOwner), owned, aNext = std::move(aNext)] {
        if (owned && aOwner.expired())
            return;
        if (aNext)
            aNext();
    })->SetUpdate(true);
}

} // namespace Vexmire
