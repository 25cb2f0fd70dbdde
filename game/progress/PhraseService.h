#pragma once
#include <array>
#include <functional>

#include "framework/core/ISystem.h"

namespace Vexmire {

/// The hero's random remarks: each group's chance grows with every miss and resets when a line
/// is shown.
class PhraseService : public Kelmont::ISystem {
public:
    enum class PhraseGroup { NewGun = 0, LowAmmo = 1, LowHealth = 2, NotEnoughMoney = 3, Death = 4 };
    static constexpr float ChanceStep = 0.05f; // added to a group's chance at each miss

    /// Decides whether the hero remarks now; the line itself goes to the speech bubble.
    using PhraseHandler = std::function<void(PhraseGroup aGroup, float aDelay)>;

    /// With probability aChance + the group's accumulated chance, shows a random line of the
    /// group after aDelay seconds and resets the accumulated chance; otherwise raises it by 0.05.
    /// Nothing happens while phrases are switched off.
    void ShowRandomPhrase(PhraseGroup aGroup, float aChance, float aDelay);
    /// Whether the character-phrases setting is on.
    PhraseService& SetEnabled(bool aEnabled) {
        _isEnabled = aEnabled;
        return *this;
    }
    PhraseService& OnPhrase(PhraseHandler aHandler) {
        _onPhrase = std::move(aHandler);
        return *this;
    }
    [[nodiscard]] float AccumulatedChance(PhraseGroup aGroup) const { return _chances[static_cast<size_t>(aGroup)]; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

private:
    std::array<float, 5> _chances{};
    bool _isEnabled = true;
    PhraseHandler _onPhrase;
};

} // namespace Vexmire
