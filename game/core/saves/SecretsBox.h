#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The secrets found (ids are global across the levels) and each level's best records. Saved as
/// "secrets_slot_0" by SecretsBoxLoader. Setters ignore an index outside their array; getters
/// give a fixed value there. Array lengths follow the stored document.
struct SecretsBox {
    static constexpr int SecretCount = 23;      // secret ids of a fresh record
    static constexpr int LevelCount = 11;       // levels of a fresh record
    static constexpr float NoTime = 9999999.0f; // seconds; the time of an unplayed level
    static constexpr int32_t NoRevives = 99999; // the revives of an unplayed level

    int32_t version = 1;
    std::vector<int32_t> secrets; // per secret id: 1 = found
    std::vector<int32_t> money;   // per level: the most money held at its end
    std::vector<float> time;      // per level: the shortest time, seconds
    std::vector<int32_t> revives; // per level: the fewest revives
    std::vector<int32_t> kills;   // per level: the most kills

    SecretsBox();

    SecretsBox& SetSecret(int aSecretId, int aValue);
    /// -1 for an id outside the array.
    [[nodiscard]] int GetSecret(int aSecretId) const;
    [[nodiscard]] int GetTotalFoundedSecrets() const;
    [[nodiscard]] int GetTotalSecrets() const;

    /// Keep the larger of the stored and the new value.
    SecretsBox& SetMoney(int aLevelIndex, int aValue);
    SecretsBox& SetKills(int aLevelIndex, int aValue);
    /// Keep the smaller.
    SecretsBox& SetTime(int aLevelIndex, float aValue);
    SecretsBox& SetRevives(int aLevelIndex, int aValue);

    /// 0 for a level outside the array.
    [[nodiscard]] int GetMoneyFor(int aLevelIndex) const;
    [[nodiscard]] int GetKillsFor(int aLevelIndex) const;
    [[nodiscard]] float GetTimeFor(int aLevelIndex) const;

    /// Sums over every level (unplayed levels count with their fresh values).
    [[nodiscard]] int GetTotalMoney() const;
    [[nodiscard]] int GetTotalKills() const;
    [[nodiscard]] int GetTotalRevives() const;
    [[nodiscard]] float GetTotalTime() const;

    static void Describe(Platform::TypeBuilder<SecretsBox>& aType);
};

} // namespace Vexmire
