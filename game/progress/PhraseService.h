#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/progress/HeroSpeech.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class TextLoader;

/// The hero's remarks on situations (a new gun, too little money, death), in a white bubble over
/// him. Each situation has a group of text variations and a chance that grows by 0.05 each time
/// the group stays silent and drops to 0 when it speaks. Silent while the player's
/// `characterRandomPhrases` setting is off. The draws come from the "Phrases" stream, so what
/// the hero says never moves the play's own draws.
class PhraseService : public Kelmont::ISystem, public Kelmont::IInitializeSystem {
public:
    enum class PhraseGroup { NewGun = 0, LowAmmo = 1, LowHealth = 2, NotEnoughMoney = 3, Death = 4 };
    static constexpr float ChanceStep = 0.05f; // added to a group's chance at each silent call

    struct PhraseItem {
        PhraseGroup group = PhraseGroup::NewGun;
        float chance = 0.0f;
        std::vector<std::string> variations; // text keys

        /// A random variation (an index outside the list falls back to the first); empty without any.
        [[nodiscard]] std::string GetPhrase() const;
    };

    PhraseService();

    /// As below, over the first hero; nothing without one.
    void ShowRandomPhrase(PhraseGroup aGroup, float aChance, float aDelay);
    /// With the setting on: a uniform draw r; when r <= the group's chance + aChance, a random
    /// variation's text shows over aAnchor for aDelay seconds once typed and the chance drops to
    /// 0; otherwise the chance grows by 0.05.
    void ShowRandomPhrase(Platform::Transform* aAnchor, PhraseGroup aGroup, float aChance, float aDelay);

    /// The chance the group has gathered by staying silent.
    [[nodiscard]] float AccumulatedChance(PhraseGroup aGroup) const;
    [[nodiscard]] const std::array<PhraseItem, 5>& Phrases() const { return _phrases; }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    static void Describe(Platform::TypeBuilder<PhraseService>& aType);

    TextLoader* textLoader = nullptr; // injected; without one the bubble shows the key

private:
    PhraseItem* Find(PhraseGroup aGroup);

    HeroSpeech _speech;
    std::array<PhraseItem, 5> _phrases;
};

} // namespace Vexmire
