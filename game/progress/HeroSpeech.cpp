/*
 * Finds the hero and shows bubbles over him on behalf of the remark services. Hero returns null
 * until Attach has taken the node list, and Say does nothing until FindDialogue has found a
 * controller.
 */
#include "game/progress/HeroSpeech.h"

#include "framework/core/KelEngine.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/hud/DialogueController.h"

namespace Vexmire {

void HeroSpeech::Attach() { _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>(); }

void HeroSpeech::Detach() {
    // The list is handed back while the pointer still holds it; the check lets Detach run without
    // a prior Attach.
    if (_playerNodes != nullptr)
        Kelmont::KelEngine::ReleaseNodes<PlayerNode>(*_playerNodes);
    _playerNodes.reset();
}

void HeroSpeech::FindDialogue() {
    // Each call replaces the earlier pointer, with null when there is no Menu.
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    _dialogueController = menu != nullptr ? menu->Get<DialogueController>() : nullptr;
}

Platform::Transform* HeroSpeech::Hero() const {
    const PlayerNode* player = _playerNodes != nullptr && _playerNodes->Count() > 0 ? (*_playerNodes)[0] : nullptr;
    return player != nullptr ? player->Transform : nullptr;
}

void HeroSpeech::Say(Platform::Transform* aAnchor, const TextLoader* aTextLoader, const std::string& aKey, float aDelay) const {
    if (_dialogueController != nullptr)
        _dialogueController->ShowBubble(aAnchor, aTextLoader != nullptr ? aTextLoader->Get(aKey) : aKey, aDelay);
}

} // namespace Vexmire
