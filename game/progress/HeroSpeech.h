#pragma once
#include <memory>
#include <string>

#include "framework/core/KelNodeList.h"
#include "framework/utils/KelRandom.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class DialogueController;
class PlayerNode;
class TextLoader;

/// While one lives, the draws of the hero's remarks come from their own stream: whether he speaks
/// changes what the player sees, never the play's draws of a seeded run.
class SpeechDraws : public Kelmont::KelStreamDraws {
public:
    SpeechDraws() : KelStreamDraws("Phrases") {}
};

/// What the remark services share: the hero's node list, taken while the service is in the engine,
/// and the bubbles' controller, taken from the Menu scenario at each engine initialisation.
class HeroSpeech {
public:
    void Attach();
    void Detach();
    void FindDialogue();
    /// The first hero's transform; none without a hero.
    [[nodiscard]] Platform::Transform* Hero() const;
    /// A white bubble over aAnchor with aKey's text (the key itself without a text loader).
    void Say(Platform::Transform* aAnchor, const TextLoader* aTextLoader, const std::string& aKey, float aDelay) const;

private:
    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    DialogueController* _dialogueController = nullptr;
};

} // namespace Vexmire
