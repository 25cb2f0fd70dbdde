#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/progress/HeroSpeech.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class TextLoader;

/// The hero's cheers on streaks of headshots, explosions and kills, in a white bubble over him.
/// Each streak counts its deeds and is forgotten after a quiet time on scaled game time (1.5 s for
/// headshots and kills, 2.5 s for explosions). Silent while the player's `characterRandomPhrases`
/// setting is off; the draws come from the remarks' own stream.
class AwesomeService : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IInitializeSystem {
public:
    struct HeadshotPhrase {
        const char* key;
        float chance;
    };
    /// By the number of headshots already in the streak.
    static constexpr std::array<HeadshotPhrase, 4> kHeadshotPhrases{
        {{"D6W-CXQ", 0.2f}, {"RPE-POS", 0.45f}, {"HA5-ZLY", 0.75f}, {"PL2-GNH", 1.0f}}};
    static constexpr float kHeadshotsReset = 1.5f;  // seconds
    static constexpr float kExplosionsReset = 2.5f; // seconds
    static constexpr float kKillsReset = 1.5f;      // seconds
    static constexpr float kPhraseDelay = 2.0f;     // seconds a cheer stays once typed

    /// One explosion: the first of a streak may say "ZO9-5FK" (0.25), later ones "35W-J2G" (0.35).
    AwesomeService& Explosion();
    /// One creature killed: from the third kill of a streak on, "WJ0-JP2" may be said (0.35).
    AwesomeService& Kill();
    /// One headshot: the first four of a streak speak with rising chances, the fourth always.
    AwesomeService& Headshot();

    /// The deeds of the current streaks.
    [[nodiscard]] int Explosions() const { return _explosions; }
    [[nodiscard]] int Kills() const { return _kills; }
    [[nodiscard]] int Headshots() const { return _headshots; }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    /// Ages the streaks: headshots, then explosions, then kills.
    void Execute() override;
    static void Describe(Platform::TypeBuilder<AwesomeService>& aType);

    TextLoader* textLoader = nullptr; // injected; without one the bubble shows the key

private:
    /// With the setting on and a hero: when aChance >= a uniform draw, aTextKey's text over him.
    void ShowPhrase(const std::string& aTextKey, float aChance, float aDelay);

    HeroSpeech _speech;
    int _headshots = 0;
    float _headshotsReset = 0.0f;
    int _explosions = 0;
    float _explosionsReset = 0.0f;
    int _kills = 0;
    float _killsReset = 0.0f;
};

} // namespace Vexmire
