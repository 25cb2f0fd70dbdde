#pragma once
#include <map>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class Health;
class HealthBar;
class HealthBarAnchor;
class HealthBarController;
class HealthBarNode;

/// Gives every boss with a health-bar anchor a bar on the HUD's health-bar layer, fills it from
/// the boss's health (value over total) and hangs it at the anchor point each frame; the bar is
/// released and hidden when the boss leaves the engine.
class CreatureHealthBarSystem : public Kelmont::ISystem, public Kelmont::IInitializeSystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 145; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// Finds the health-bar layer's controller in the Menu scenario.
    void Initialize() override;
    void Execute() override;

    /// The controller bars are asked from (tests set it).
    void SetController(HealthBarController* aController) { _healthController = aController; }
    /// The bar of a boss, or none.
    [[nodiscard]] HealthBar* BarOf(const Health& aHealth) const;

    /// The bar's value for a health: value over total, 0 for a total of 0.
    [[nodiscard]] static float BarValue(float aValue, float aTotal);

private:
    struct Entry {
        Platform::Ref<HealthBar> bar;
        Kelmont::KelEvent<Health&, float, float>::HandlerId changed = 0;
    };

    void NodeAddedHandler(HealthBarNode* aNode);
    void NodeRemovedHandler(HealthBarNode* aNode);

    std::shared_ptr<Kelmont::KelNodeList<HealthBarNode>> _healthBarNodes;
    Kelmont::KelEvent<HealthBarNode*>::HandlerId _addedId = 0;
    Kelmont::KelEvent<HealthBarNode*>::HandlerId _removedId = 0;
    std::map<Health*, Entry> _healthBars;
    std::map<HealthBarAnchor*, Platform::Ref<HealthBar>> _anchors;
    HealthBarController* _healthController = nullptr;
};

} // namespace Vexmire
