/*
 * Collects the hero's components into one node, so code reaches movement, aiming, combat, items
 * and looks without separate lookups. It holds only pointers and a list of them, no state of its
 * own. Several components, such as Health, Inventory and Magnet, also appear in smaller node types
 * for code that handles them in general.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/FSMSystem.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/aiming/PlayerAiming.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackBroadcaster.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Magnet.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// The hero. Code that needs the hero takes the list's first node and does nothing while the list is empty.
class PlayerNode : public Kelmont::KelNode<> {
public:
    // The one engine component here; the others come from the game or its framework.
    Platform::Transform* Transform = nullptr;
    Vexmire::CharacterSense* Sense = nullptr;
    Vexmire::PlayerInput* Input = nullptr;
    Vexmire::PlayerAiming* Aiming = nullptr;
    Vexmire::PlayerLaserAiming* LaserAiming = nullptr;
    Vexmire::MeleeAttackBroadcaster* MeleeAttackBroadcaster = nullptr;
    Vexmire::ProcedureAnimation* Animation = nullptr;
    Vexmire::ProcedureSkin* Skin = nullptr;
    // The state machine type CreatureNode uses too, so code written for KelFsmAgent does not fit
    // the hero.
    Kelmont::FSM::FSMSystem* State = nullptr;
    Kelmont::KelEffectSpawner* EffectSpawner = nullptr;
    // Shorter than its type's name, while HealingNode and MonsterNode call the same component
    // SoundPreset.
    Vexmire::SoundPreset* Sound = nullptr;
    Vexmire::Inventory* Inventory = nullptr;
    Vexmire::Equipment* Equipment = nullptr;
    Vexmire::Health* Health = nullptr;
    Vexmire::Magnet* Magnet = nullptr;

    // Names all fifteen fields; one declared above but forgotten here would compile and keep its
    // null default as far as this list is concerned.
    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&PlayerNode::Transform, &PlayerNode::Sense, &PlayerNode::Input, &PlayerNode::Aiming,
                                      &PlayerNode::LaserAiming, &PlayerNode::MeleeAttackBroadcaster, &PlayerNode::Animation,
                                      &PlayerNode::Skin, &PlayerNode::State, &PlayerNode::EffectSpawner, &PlayerNode::Sound,
                                      &PlayerNode::Inventory, &PlayerNode::Equipment, &PlayerNode::Health, &PlayerNode::Magnet);
    }
};

} // namespace Vexmire
