/*
 * Brings together the healing component, the health it concerns, and the sound and effect presets
 * beside them, so one node serves both the healing and its feedback.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/combat/Healing.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Healths that heal.
class HealingNode : public Kelmont::KelNode<> {
public:
    Vexmire::Healing* Healing = nullptr;
    Vexmire::Health* Health = nullptr;
    Vexmire::SoundPreset* SoundPreset = nullptr;
    Vexmire::EffectPreset* EffectPreset = nullptr;

    // A component added above needs an entry here as well.
    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&HealingNode::Healing, &HealingNode::Health, &HealingNode::SoundPreset, &HealingNode::EffectPreset);
    }
};

} // namespace Vexmire
