#pragma once
#include <string>
#include <vector>

#include "game/core/data/ChallengeEnums.h"
#include "game/level/InteractiveBehaviour.h"

namespace Vexmire {

class ChallengesService;
class TrackService;

/// The countdown of the level's challenge FinishStageLessThanTime. On start it resets the run
/// timer (the level start starts it later); while active it reports the seconds left to the
/// challenge's stat 0.5 s after start and then every second, and once none are left it turns
/// inactive when `isOnce`. A call (as a rule at the level's end) completes the challenge while the
/// run time is still under the limit. No ports or arguments.
class InteractiveTimeChallenge : public InteractiveBehaviour {
public:
    static constexpr float FirstReport = 0.5f;    // seconds after start
    static constexpr float ReportInterval = 1.0f; // seconds between reports

    /// The base start-up, the services and the timer reset.
    void OnStart() override;
    void OnFrame() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    [[nodiscard]] float UpdateDelay() const { return _updateDelay; }

    static void Describe(Platform::TypeBuilder<InteractiveTimeChallenge>& aType);

private:
    ChallengesService* _challengesService = nullptr; // the Service scenario's, taken at start
    TrackService* _trackService = nullptr;           // the Service scenario's, taken at start
    float _updateDelay = FirstReport;                // seconds to the next report
};

/// Checks one challenge when called. Only FinishByFireLessThanShots is decided here: it completes
/// while the shots fired are fewer than its limit. Any other challenge is reported as not
/// implemented. No ports or arguments.
class InteractiveCheckChallenge : public InteractiveBehaviour {
public:
    ChallengeId challenge = ChallengeId::FindWeapon;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    static void Describe(Platform::TypeBuilder<InteractiveCheckChallenge>& aType);
};

} // namespace Vexmire
