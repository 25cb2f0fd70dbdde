/*
 * Chooses between action and idle music from the number of creatures on screen. Execute passes the
 * frame time and a count to Advance, which owns the timers and flags and calls the player. The
 * count comes from a node list that is taken in AddedToEngine and given back in RemovedFromEngine;
 * without it the count is 0.
 */
#include "game/core/music/MusicSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "game/core/music/MusicPlayer.h"
#include "game/creatures/CreatureVision.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER_TYPE(Vexmire::MusicSystem)

namespace Vexmire {

void MusicSystem::Describe(Platform::TypeBuilder<MusicSystem>& aType) { aType.Field("MusicPlayer", &MusicSystem::musicPlayer).Inject(); }

void MusicSystem::AddedToEngine() { _visionNodes = Kelmont::KelEngine::GetNodes<Kelmont::KelNode<CreatureVision>>(); }

void MusicSystem::RemovedFromEngine() {
    if (_visionNodes)
        Kelmont::KelEngine::ReleaseNodes(*_visionNodes);
    _visionNodes.reset();
}

void MusicSystem::Execute() {
    // Advance subtracts this same dt, so the test below predicts exactly which frames will look at
    // the count; the 0 passed on other frames is not used.
    const float dt = Platform::Time::DeltaTime();
    // Counting walks every creature; do it only on the frames that check.
    Advance(dt, _checkInterval - dt <= 0.0f ? CountOnScreen() : 0);
}

int MusicSystem::CountOnScreen() const {
    if (!_visionNodes)
        return 0;
    int count = 0;
    for (int i = 0; i < _visionNodes->Count(); ++i) {
        const CreatureVision* vision = (*_visionNodes)[i]->Component1;
        if (vision != nullptr && vision->IsOnScreen)
            ++count;
    }
    return count;
}

void MusicSystem::Advance(float aDeltaTime, int aOnScreen) {
    if (musicPlayer == nullptr)
        return;
    _checkInterval -= aDeltaTime;
    if (_checkInterval <= 0.0f) {
        _checkInterval = kCheckInterval;
        if (_isActionMode && aOnScreen == 0) {
            // Cleared at once, though the player is told only when the delay ends. A creature seen
            // meanwhile therefore finds the flag false and takes the branch below.
            _isActionMode = false;
            _isDelayBeforeIdle = true;
            _delayBeforeIdle = musicPlayer->delayBeforeIdle;
        } else if (!_isActionMode && aOnScreen >= musicPlayer->countToAction) {
            _isActionMode = true;
            _isDelayBeforeIdle = false;
            if (!musicPlayer->IsActionMode())
                musicPlayer->ActionMode();
        }
    }
    // Runs in the same call that starts the delay, so that frame already counts: a 2 s delay with
    // a 0.1 s frame leaves 1.9 s.
    if (_isDelayBeforeIdle) {
        _delayBeforeIdle -= aDeltaTime;
        if (_delayBeforeIdle <= 0.0f) {
            _isDelayBeforeIdle = false;
            musicPlayer->IdleMode();
        }
    }
}

} // namespace Vexmire
