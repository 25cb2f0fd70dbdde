#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"

namespace Vexmire {

struct SecretsBox;

/// A secret place. A call shows the secret banner and counts the secret for the run; a secret with
/// an id of 0 or more also sets its flag in the shared secrets record "secrets_slot_0" the first
/// time it is found (saving the record off the frame) and reports the total of found secrets to
/// the achievements. No ports or arguments: every call acts the same.
class InteractiveSecret : public InteractiveBehaviour {
public:
    int secretId = 0; // the slot in the found flags; a negative id records nothing

    /// The base start-up, then the process-wide secrets record.
    void OnStart() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    /// Saves the record: serialised from a copy on a worker, stored and flushed on the main thread.
    void SaveDataAsync();

    static void Describe(Platform::TypeBuilder<InteractiveSecret>& aType);

private:
    std::shared_ptr<SecretsBox> _secretsBox; // the cached record every secret shares
};

} // namespace Vexmire
