/*
 * Bundles the parts needed to run a monster: caching, AI agent, input, senses, animation, effects,
 * health and sounds, together with an agent-based state machine. It repeats CreatureNode's set
 * with two differences, so a change to the shared components usually concerns both headers.
 */
#pragma once
#include "framework/ai/KelAIAgent.h"
#include "framework/core/KelNode.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsmagent/KelFsmAgent.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/stage/Cacheable.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Monsters run by a property-driven state machine.
class MonsterNode : public Kelmont::KelNode<> {
public:
    Vexmire::Cacheable* Cacheable = nullptr;
    Kelmont::AI::KelAIAgent* AiAgent = nullptr;
    // The same agent type as in DragonNode; CreatureNode's field of this name has a different,
    // unrelated type.
    Kelmont::Fsm::KelFsmAgent* State = nullptr;
    Vexmire::CreatureAnimation* Animation = nullptr;
    Kelmont::KelEffectSpawner* EffectSpawner = nullptr;
    Vexmire::CreatureInput* Input = nullptr;
    Vexmire::CharacterSense* Sense = nullptr;
    Vexmire::Health* Health = nullptr;
    // CreatureNode has no counterpart to this field.
    Vexmire::SoundPreset* SoundPreset = nullptr;

    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&MonsterNode::Cacheable, &MonsterNode::AiAgent, &MonsterNode::State, &MonsterNode::Animation,
                                      &MonsterNode::EffectSpawner, &MonsterNode::Input, &MonsterNode::Sense, &MonsterNode::Health,
                                      &MonsterNode::SoundPreset);
    }
};

} // namespace Vexmire
