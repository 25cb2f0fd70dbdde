#include "game/progress/PhraseService.h"

#include "platform/core/Random.h"

namespace Vexmire {

void PhraseService::ShowRandomPhrase(PhraseGroup aGroup, float aChance, float aDelay) {
    if (!_isEnabled)
        return;
    float& accumulated = _chances[static_cast<size_t>(aGroup)];
    if (Platform::Random::Shared().Value() <= aChance + accumulated) {
        accumulated = 0.0f;
        if (_onPhrase)
            _onPhrase(aGroup, aDelay);
    } else {
        accumulated += ChanceStep;
    }
}

} // namespace Vexmire
