/*
 * Picks and shows the hero's remarks, with a chance per situation that builds up over silent
 * calls. Entering the engine injects the text loader and attaches the speech helper, and
 * Initialize finds the bubble controller. Both ShowRandomPhrase overloads end in the one with an
 * anchor, which alone changes the chances.
 */
#include "game/progress/PhraseService.h"

#include "framework/inject/DI.h"
#include "framework/utils/KelRandom.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/text/TextLoader.h"

namespace Vexmire {

// The entries do not follow the enum's numbering (NotEnoughMoney stands before LowHealth), so a
// group must be searched for, not used as an index.
PhraseService::PhraseService()
    : _phrases{{
          {PhraseGroup::NewGun, 0.0f, {"VF5-3KE", "VHG-L7F", "ZBU-9CP", "X3X-XLE", "PES-2PI"}},
          {PhraseGroup::LowAmmo, 0.0f, {"FO8-4PG", "6RD-BIQ"}},
          {PhraseGroup::NotEnoughMoney, 0.0f, {"VQD-UQ4", "0Q2-TRH"}},
          {PhraseGroup::LowHealth, 0.0f, {"US3-01Q", "W2T-3NF"}},
          {PhraseGroup::Death, 0.0f, {"4LE-7CH", "IXE-2VL", "D6K-96X"}},
      }} {}

std::string PhraseService::PhraseItem::GetPhrase() const {
    if (variations.empty())
        return {};
    const int index = Kelmont::KelRandom::Range(0, static_cast<int>(variations.size()) - 1);
    return index >= 0 && index < static_cast<int>(variations.size()) ? variations[static_cast<size_t>(index)] : variations[0];
}

void PhraseService::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<PhraseService>(this);
    _speech.Attach();
}

void PhraseService::RemovedFromEngine() { _speech.Detach(); }

void PhraseService::Initialize() { _speech.FindDialogue(); }

PhraseService::PhraseItem* PhraseService::Find(PhraseGroup aGroup) {
    for (PhraseItem& item : _phrases)
        if (item.group == aGroup)
            return &item;
    return nullptr;
}

float PhraseService::AccumulatedChance(PhraseGroup aGroup) const {
    for (const PhraseItem& item : _phrases)
        if (item.group == aGroup)
            return item.chance;
    return 0.0f;
}

void PhraseService::ShowRandomPhrase(PhraseGroup aGroup, float aChance, float aDelay) {
    // Without a hero the call ends here and the group's chance does not grow.
    if (Platform::Transform* hero = _speech.Hero())
        ShowRandomPhrase(hero, aGroup, aChance, aDelay);
}

void PhraseService::ShowRandomPhrase(Platform::Transform* aAnchor, PhraseGroup aGroup, float aChance, float aDelay) {
    // Checked before any draw, so calls made while the setting is off leave the gathered chance as
    // it was.
    if (!SettingsBoxLoader::Shared().characterRandomPhrases)
        return;
    PhraseItem* item = Find(aGroup);
    if (item == nullptr)
        return;
    // Must stay alive through GetPhrase, so that the choice of variation also comes from the
    // remarks' stream.
    const SpeechDraws draws;
    // With aChance 0.2 and two silent calls behind it, the group speaks on a draw up to 0.3.
    if (Kelmont::KelRandom::Range(0.0f, 1.0f) <= item->chance + aChance) {
        _speech.Say(aAnchor, textLoader, item->GetPhrase(), aDelay);
        item->chance = 0.0f;
    } else {
        item->chance += ChanceStep;
    }
}

void PhraseService::Describe(Platform::TypeBuilder<PhraseService>& aType) {
    aType.Field("textLoader", &PhraseService::textLoader).Inject();
}

} // namespace Vexmire
