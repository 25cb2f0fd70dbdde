/*
 * Turns health changes into sprite changes. Each pass compares a node's health with the value last
 * seen, derives a frame from the ratio, and touches the renderer and presets only when the frame
 * differs. Both remembered values live in the node's `VisualState`, so the system itself keeps
 * nothing per object.
 */
#include "game/player/combat/VisualStateSystem.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/utils/KelMath.h"
#include "game/core/nodes/VisualStateNode.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"

namespace Vexmire {

void VisualStateSystem::AddedToEngine() { _nodes = Kelmont::KelEngine::GetNodes<VisualStateNode>(); }

void VisualStateSystem::RemovedFromEngine() {
    if (_nodes)
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    _nodes.reset();
}

// Computed in float and limited before any conversion to int, so an infinite ratio (a total of 0)
// or a huge one never overflows.
int VisualStateSystem::FrameFor(float aValue, float aTotal, int aCount) {
    // With 4 sprites, 50 of 100 gives floor(2.0) = 2 and 20 of 100 gives floor(0.8) = 0; full
    // health gives 4, which the limit below brings to 3.
    const float frame = std::floor(aValue / aTotal * static_cast<float>(aCount));
    // Negated on purpose: NaN fails every ordering test, so it ends here together with zero and
    // negative frames.
    if (!(frame > 0.0f))
        return 0;
    if (frame >= static_cast<float>(aCount - 1))
        return aCount - 1;
    return static_cast<int>(frame);
}

void VisualStateSystem::Execute() {
    if (!_nodes)
        return;
    _nodes->Walk([](VisualStateNode& aNode) {
        VisualState& state = *aNode.VisualState;
        const float value = aNode.Health->Value();
        // `PrevHealth` starts at -1, so the first pass goes on; full health then gives the last
        // index, already marked as shown, and plays nothing.
        if (Kelmont::KelMath::Equal(state.PrevHealth, value) || state.sprites.empty())
            return;
        const int frame = FrameFor(value, aNode.Health->Total(), static_cast<int>(state.sprites.size()));
        if (frame != state.PrevFrame) {
            aNode.SpriteRenderer->SetSprite(state.sprites[static_cast<size_t>(frame)]);
            state.PrevFrame = frame;
            const Platform::Vec3 position = aNode.Entity->Position();
            if (state.HasEffectPreset())
                state.EffectPreset->MakeEffect(EffectId::StateChanged, position, 0.0f);
            if (state.HasSoundPreset())
                state.SoundPreset->MakeSound(SoundId::StateChanged, position);
        }
        state.PrevHealth = value;
    });
}

} // namespace Vexmire
