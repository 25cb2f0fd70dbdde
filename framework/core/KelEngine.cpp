#include "framework/core/KelEngine.h"

namespace Kelmont {
namespace {

std::shared_ptr<KelBaseScenario>& Root() {
    static std::shared_ptr<KelBaseScenario> root = std::make_shared<KelScenario>("Systems");
    return root;
}

} // namespace

KelBaseScenario& KelEngine::Scenario() { return *Root(); }

void KelEngine::SetScenario(std::shared_ptr<KelBaseScenario> aScenario) {
    if (aScenario != nullptr) {
        Root() = std::move(aScenario);
    }
}

void KelEngine::Shutdown() {
    KelBaseScenario& root = Scenario();
    // Bounded: a system may add others as it goes, and a locked root only queues removals.
    for (int left = root.SystemsCount(); left > 0 && root.SystemsCount() > 0; --left) {
        root.Remove(*root.Systems().back().System);
    }
    Root() = std::make_shared<KelScenario>("Systems");
}

} // namespace Kelmont
