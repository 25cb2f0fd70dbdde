#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelScenario.h"

namespace Kelmont::Tweening {

class ITween;

/// Ticks the running tweens each frame, the newest first, at priority -2 (after every other
/// scenario), and kills the flagged ones when the engine deinitialises. It keeps each listed
/// tween alive.
class KelTweeningScenario : public KelScenario {
public:
    KelTweeningScenario() : KelScenario("Tweening Scenario") {}

    using KelScenario::Add;
    using KelScenario::Remove;

    void Add(std::shared_ptr<ITween> aTween);
    /// Removes the first occurrence, if any.
    void Remove(ITween& aTween);
    /// Kills every tween without events, from the last to the first.
    void KillAll();

    [[nodiscard]] int Count() const { return static_cast<int>(_tweens.size()); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Deinitialize() override;

private:
    [[nodiscard]] bool IsListed(const ITween* aTween) const;

    std::vector<std::shared_ptr<ITween>> _tweens;
    std::vector<std::shared_ptr<ITween>> _walk; // the tweens a tick walk started with
};

} // namespace Kelmont::Tweening
