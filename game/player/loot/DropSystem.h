#pragma once
#include <memory>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/core/data/ThingEnums.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class DropperNode;
class Inventory;
class PlayerNode;
class StageSettingsSlot;
class ThingPreset;
class ThingsDB;

/// Scatters the loot of droppers (Gameplay scenario, priority 100). Each dropper gives its first
/// entry one pack (money and ammunition) or one thing per `dropInterval`: the entry drops when a
/// roll is at most its chance plus the level's money or ammunition bonus, a Random entry resolved
/// to a thing of its kind first. An empty dropper goes back to its pool; a remainder smaller than a
/// pack leaves as a last pack.
class DropSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IDeinitializeSystem {
public:
    static constexpr int kPriority = 100; // in the Gameplay scenario

    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected
    std::shared_ptr<StageSettingsSlot> Game;     // injected: the current level's settings

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    void Execute() override;
    /// At a level's unload every dropper is retired.
    void Deinitialize() override;

    /// The level's extra chance for that thing: money or ammunition (also as a Random thing's
    /// kind); 0 for others and, with one warning, without level settings.
    [[nodiscard]] float BonusChance(const ThingPreset& aThing);
    /// A thing of that kind by rarity weight; none when the database holds none.
    [[nodiscard]] std::shared_ptr<ThingPreset> RandomThingOf(ThingKind aKind) const;
    /// The ammunition of one of the heroes' guns, each kind equally likely; none without a gun.
    [[nodiscard]] std::shared_ptr<ThingPreset> RandomAmmo() const;

    static void Describe(Platform::TypeBuilder<DropSystem>& aType);

private:
    void Step(DropperNode& aNode, float aDeltaTime);
    static void Retire(DropperNode& aNode);

    std::shared_ptr<Kelmont::KelNodeList<DropperNode>> _droppers;
    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _players;
    mutable std::vector<std::shared_ptr<ThingPreset>> _things; // scratch list
    bool _warnedNoSettings = false;
};

} // namespace Vexmire
