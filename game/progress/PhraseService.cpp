#include "game/progress/PhraseService.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/utils/KelRandom.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/text/TextLoader.h"
#include "game/progress/SpeechDraws.h"
#include "game/ui/hud/DialogueController.h"

namespace Vexmire {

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
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
}

void PhraseService::RemovedFromEngine() {
    if (_playerNodes != nullptr)
        Kelmont::KelEngine::ReleaseNodes<PlayerNode>(*_playerNodes);
    _playerNodes.reset();
}

void PhraseService::Initialize() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    _dialogueController = menu != nullptr ? menu->Get<DialogueController>() : nullptr;
}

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
    const PlayerNode* player = _playerNodes != nullptr && _playerNodes->Count() > 0 ? (*_playerNodes)[0] : nullptr;
    if (player == nullptr || player->Transform == nullptr)
        return;
    ShowRandomPhrase(player->Transform, aGroup, aChance, aDelay);
}

void PhraseService::ShowRandomPhrase(Platform::Transform* aAnchor, PhraseGroup aGroup, float aChance, float aDelay) {
    if (!SettingsBoxLoader::Shared().characterRandomPhrases)
        return;
    PhraseItem* item = Find(aGroup);
    if (item == nullptr)
        return;
    const SpeechDraws draws;
    if (Kelmont::KelRandom::Range(0.0f, 1.0f) <= item->chance + aChance) {
        const std::string key = item->GetPhrase();
        if (_dialogueController != nullptr)
            _dialogueController->ShowBubble(aAnchor, SpeechText(textLoader, key), aDelay);
        item->chance = 0.0f;
    } else {
        item->chance += ChanceStep;
    }
}

void PhraseService::Describe(Platform::TypeBuilder<PhraseService>& aType) {
    aType.Field("textLoader", &PhraseService::textLoader).Inject();
}

} // namespace Vexmire
