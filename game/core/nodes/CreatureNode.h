/*
 * Bundles the parts needed to run a creature: its caching, AI agent, input, senses, animation,
 * effects and health, together with its state machine. The set is close to MonsterNode's, but the
 * two node types are unrelated and differ in the state machine they hold.
 */
#pragma once
#include "framework/ai/KelAIAgent.h"
#include "framework/core/KelNode.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/FSMSystem.h"
#include "game/core/stage/Cacheable.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Zombies and turrets.
class CreatureNode : public Kelmont::KelNode<> {
public:
    Vexmire::Cacheable* Cacheable = nullptr;
    Kelmont::AI::KelAIAgent* AiAgent = nullptr;
    // This is the FSM::FSMSystem that PlayerNode also uses, not the Fsm::KelFsmAgent of
    // MonsterNode and DragonNode.
    Kelmont::FSM::FSMSystem* State = nullptr;
    Vexmire::CreatureAnimation* Animation = nullptr;
    Kelmont::KelEffectSpawner* EffectSpawner = nullptr;
    Vexmire::CreatureInput* Input = nullptr;
    Vexmire::CharacterSense* Sense = nullptr;
    Vexmire::Health* Health = nullptr;

    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&CreatureNode::Cacheable, &CreatureNode::AiAgent, &CreatureNode::State, &CreatureNode::Animation,
                                      &CreatureNode::EffectSpawner, &CreatureNode::Input, &CreatureNode::Sense, &CreatureNode::Health);
    }
};

} // namespace Vexmire
