/*
 * Counts headshots, explosions and kills as three separate streaks and now and then lets the hero
 * comment on them. Each event raises its own count, restarts that streak's timer and may offer a
 * phrase, which is spoken only if the setting, the hero's presence and a random draw allow it. The
 * frame phase runs the timers down and ends streaks that were not renewed in time.
 */
#include "game/progress/AwesomeService.h"

#include "framework/inject/DI.h"
#include "framework/utils/KelRandom.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/text/TextLoader.h"
#include "platform/core/Time.h"

namespace Vexmire {

namespace {

// A streak's count returns to 0 once its timer has run out.
void Age(int& aCount, float& aTimer, float aDelta) {
    // An idle streak leaves its timer alone; the next event sets it afresh.
    if (aCount <= 0)
        return;
    aTimer -= aDelta;
    if (aTimer <= 0.0f)
        aCount = 0;
}

} // namespace

void AwesomeService::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<AwesomeService>(this);
    _speech.Attach();
}

void AwesomeService::RemovedFromEngine() { _speech.Detach(); }

void AwesomeService::Initialize() { _speech.FindDialogue(); }

AwesomeService& AwesomeService::Headshot() {
    // The count before this headshot is the phrase index, so the first one of a streak takes entry
    // 0. Headshots beyond the table still count and renew the streak, but stay silent.
    const int before = _headshots++;
    _headshotsReset = kHeadshotsReset;
    if (before >= 0 && before < static_cast<int>(kHeadshotPhrases.size())) {
        const HeadshotPhrase& phrase = kHeadshotPhrases[static_cast<size_t>(before)];
        ShowPhrase(phrase.key, phrase.chance, kPhraseDelay);
    }
    return *this;
}

AwesomeService& AwesomeService::Explosion() {
    const int before = _explosions++;
    _explosionsReset = kExplosionsReset;
    // The first explosion of a streak has its own phrase and a lower chance than those that
    // follow.
    if (before == 0)
        ShowPhrase("ZO9-5FK", 0.25f, kPhraseDelay);
    else
        ShowPhrase("35W-J2G", 0.35f, kPhraseDelay);
    return *this;
}

AwesomeService& AwesomeService::Kill() {
    ++_kills;
    _killsReset = kKillsReset;
    // The count already includes this kill, so the third and each later kill of a streak may
    // speak.
    if (_kills >= 3)
        ShowPhrase("WJ0-JP2", 0.35f, kPhraseDelay);
    return *this;
}

void AwesomeService::Execute() {
    const float dt = Platform::Time::DeltaTime();
    Age(_headshots, _headshotsReset, dt);
    Age(_explosions, _explosionsReset, dt);
    Age(_kills, _killsReset, dt);
}

void AwesomeService::ShowPhrase(const std::string& aTextKey, float aChance, float aDelay) {
    if (!SettingsBoxLoader::Shared().characterRandomPhrases)
        return;
    Platform::Transform* hero = _speech.Hero();
    if (hero == nullptr)
        return;
    const SpeechDraws draws;
    // The phrase is dropped when the draw exceeds the chance: with 0.35, a draw of 0.2 speaks and
    // 0.6 does not.
    if (aChance < Kelmont::KelRandom::Range(0.0f, 1.0f))
        return;
    _speech.Say(hero, textLoader, aTextKey, aDelay);
}

void AwesomeService::Describe(Platform::TypeBuilder<AwesomeService>& aType) {
    aType.Field("textLoader", &AwesomeService::textLoader).Inject();
}

} // namespace Vexmire
