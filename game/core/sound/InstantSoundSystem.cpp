/*
 * Runs the clock of pooled one-shot sounds and sends finished ones home. Execute walks the
 * engine's live node list, Advance steps one sound, and the IsStopped flag carries the result from
 * InstantSound to the return into the pool.
 */
#include "game/core/sound/InstantSoundSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/nodes/InstantSoundNode.h"
#include "game/core/sound/InstantSound.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER_TYPE(Vexmire::InstantSoundSystem)

namespace Vexmire {

void InstantSoundSystem::AddedToEngine() { _soundNodes = Kelmont::KelEngine::GetNodes<InstantSoundNode>(); }

void InstantSoundSystem::RemovedFromEngine() {
    // The engine is told first, while the list still exists to be passed.
    if (_soundNodes)
        Kelmont::KelEngine::ReleaseNodes(*_soundNodes);
    _soundNodes.reset();
}

bool InstantSoundSystem::Advance(InstantSound& aSound, float aDeltaTime) {
    if (aSound.IsPlaying()) {
        // With 0.05 s left and steps of 0.02 s the rest goes 0.03, 0.01, -0.01, and the third step
        // stops the sound.
        aSound.SetDuration(aSound.Duration() - aDeltaTime);
        if (aSound.Duration() <= 0.0f)
            aSound.Stop();
    }
    // Also true for a sound that never started, since Release sets the flag without playing.
    if (!aSound.IsStopped)
        return false;
    // Cleared here so that one stop leads to one return.
    aSound.IsStopped = false;
    return true;
}

void InstantSoundSystem::Execute() {
    if (!_soundNodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    // Last to first: a return takes the node out of the list, which moves only later nodes.
    for (int i = _soundNodes->Count() - 1; i >= 0; --i) {
        InstantSoundNode* node = (*_soundNodes)[i];
        if (node == nullptr || node->InstantSound == nullptr || node->Poolable == nullptr)
            continue;
        if (Advance(*node->InstantSound, dt))
            node->Poolable->ReturnToPool();
    }
}

} // namespace Vexmire
