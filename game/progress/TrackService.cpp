#include "game/progress/TrackService.h"

namespace Vexmire {

void TrackService::Track(Id aId, int aValue) {
    switch (aId) {
    case Id::KillEnemy: _enemiesKilled += aValue; break;
    case Id::SecretFound: _secretsFound += aValue; break;
    case Id::Revive: revives += aValue; break;
    case Id::CollectMoney: _moneyCollected = aValue; break;
    case Id::FloorReached: _floorReached = aValue; break;
    }
}

} // namespace Vexmire
