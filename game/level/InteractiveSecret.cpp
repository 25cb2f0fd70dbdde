/*
 * Reveals a secret place when called: it tells the HUD, counts the find for the run, and keeps a
 * lasting flag for a numbered secret. The flags live in a record loaded in OnStart, or by the
 * first accepted call if that comes sooner.
 */
#include "game/level/InteractiveSecret.h"

#include "game/core/saves/SecretsBoxLoader.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/IngameController.h"

namespace Vexmire {

void InteractiveSecret::OnStart() {
    InteractiveBehaviour::OnStart();
    _secretsBox = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey);
}

bool InteractiveSecret::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    if (!_secretsBox) // called before it started
        _secretsBox = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey);
    if (IngameController* hud = LevelServices::Screen<IngameController>())
        hud->ShowSecretPlace();
    // Goes up by 1 on each accepted call, even when the flag was already set in the record.
    if (auto* track = LevelServices::Find<TrackService>())
        track->Track(TrackService::Id::SecretFound, 1);
    if (secretId >= 0) {
        // Only the change from 0 writes and saves, so finding a known secret again costs no save.
        if (_secretsBox->GetSecret(secretId) == 0) {
            _secretsBox->SetSecret(secretId, 1);
            SaveDataAsync();
        }
        // Reported after the flag is set, so a new find is part of the total. It is a total and
        // not an increment, so repeating it for a known secret is intended to carry the same
        // number.
        if (auto* achievements = LevelServices::Find<AchievementsService>())
            achievements->Track(StatId::SecretFound, static_cast<float>(_secretsBox->GetTotalFoundedSecrets()));
    }
    return Activity::Accepted(*this, ActivityRule::Standard);
}

void InteractiveSecret::SaveDataAsync() {
    // Nothing is saved until a record has been loaded.
    if (_secretsBox)
        (void)SecretsBoxLoader::SaveAsync(SecretsBoxLoader::SaveKey, *_secretsBox);
}

void InteractiveSecret::Describe(Platform::TypeBuilder<InteractiveSecret>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveSecret");
    aType.Field("secretId", &InteractiveSecret::secretId).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveSecret)
