/*
 * Ties level objects to the challenge service: one component reports the time left under a limit
 * and settles the challenge when called, the other tests its chosen challenge only when called.
 * The time component fetches its two services in OnStart, and its later methods use them only when
 * both were found. Both CallAction methods first ask Activity::MayAct and finish through
 * Activity::Accepted with the same rule, so a refused call touches no service.
 */
#include "game/level/InteractiveChallenges.h"

#include "framework/log/K.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "platform/core/Time.h"

namespace Vexmire {

void InteractiveTimeChallenge::OnStart() {
    InteractiveBehaviour::OnStart();
    _challengesService = LevelServices::Find<ChallengesService>();
    _trackService = LevelServices::Find<TrackService>();
    if (_challengesService == nullptr || _trackService == nullptr)
        Kelmont::K::Warning("[InteractiveTimeChallenge] No challenges or track service; `" + GetName() + "` counts nothing down.");
    if (_trackService != nullptr)
        _trackService->Timer().Reset();
    _updateDelay = FirstReport;
}

void InteractiveTimeChallenge::OnFrame() {
    if (!isActive || _challengesService == nullptr || _trackService == nullptr)
        return;
    // The wait runs first, so the services are read only when a report is due.
    _updateDelay -= Platform::Time::DeltaTime();
    if (_updateDelay > 0.0f)
        return;
    const float elapsed = _trackService->GetRawTime();
    const float limit = _challengesService->GetConditionValue(ChallengeId::FinishStageLessThanTime);
    if (limit <= 0.0f)
        return; // the level has no such challenge; the test repeats every frame
    // With a limit of 60 and 45.5 seconds elapsed this gives 14.5; past the limit it is negative
    // and is passed on unclamped.
    const float left = limit - elapsed;
    _challengesService->Track(ChallengeStatId::FinishStageLessThanTime, Platform::Vec3{0.0f, 0.0f, 0.0f}, -90.0f, 0.0f, left);
    // The wait is set afresh, not added to, so a frame's overshoot is dropped: at -0.02 the next
    // report still waits a full second.
    _updateDelay = ReportInterval;
    if (left <= 0.0f)
        SetActivity(!isOnce);
}

bool InteractiveTimeChallenge::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/,
                                          const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    // The comparison is strict: a run time equal to the limit does not complete the challenge. A
    // null service skips the test, yet the call still counts as accepted.
    if (_challengesService != nullptr && _trackService != nullptr &&
        _trackService->GetRawTime() < _challengesService->GetConditionValue(ChallengeId::FinishStageLessThanTime))
        _challengesService->SetCompletionValue(ChallengeId::FinishStageLessThanTime, true);
    return Activity::Accepted(*this, ActivityRule::Standard);
}

void InteractiveTimeChallenge::Describe(Platform::TypeBuilder<InteractiveTimeChallenge>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveTimeChallenge");
}

bool InteractiveCheckChallenge::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/,
                                           const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    if (challenge == ChallengeId::FinishByFireLessThanShots) {
        if (auto* challenges = LevelServices::Find<ChallengesService>();
            challenges != nullptr && challenges->GetGoalValue(challenge) < challenges->GetConditionValue(challenge))
            challenges->SetCompletionValue(challenge, true);
    } else {
        // A value without a registered name gives null, and the warning then shows its number.
        const std::string* name = DescribeEnum(challenge).NameOf(static_cast<int64_t>(challenge));
        Kelmont::K::Warning("Check for challenge `" + (name != nullptr ? *name : std::to_string(static_cast<int>(challenge))) +
                                "` not implemented yet.",
                            "InteractiveCheckChallenge");
    }
    return Activity::Accepted(*this, ActivityRule::Standard);
}

void InteractiveCheckChallenge::Describe(Platform::TypeBuilder<InteractiveCheckChallenge>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveCheckChallenge");
    aType.Field("challenge", &InteractiveCheckChallenge::challenge).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveTimeChallenge)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveCheckChallenge)
