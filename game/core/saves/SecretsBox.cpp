/*
 * Keeps the best results per level and the state of each secret. The setters for money and kills
 * only raise a value and those for time and revives only lower it, so replaying a level can't
 * worsen its record. Access by index goes through RecordArrays, as a loaded document may bring
 * arrays of other lengths than the constructor makes. An index outside them is ignored on writing
 * and gives a fallback on reading.
 */
#include "game/core/saves/SecretsBox.h"

#include "game/core/saves/RecordArrays.h"

namespace Vexmire {

// NoTime and NoRevives are the values a first result must be below to be stored, because their
// setters accept only lower ones.
SecretsBox::SecretsBox()
    : secrets(SecretCount, 0), money(LevelCount, 0), time(LevelCount, NoTime), revives(LevelCount, NoRevives), kills(LevelCount, 0) {}

SecretsBox& SecretsBox::SetSecret(int aSecretId, int aValue) {
    // No comparison here: the given value replaces the old one, even a higher one.
    if (RecordArrays::Has(secrets, aSecretId))
        secrets[static_cast<size_t>(aSecretId)] = aValue;
    return *this;
}

// The -1 sets an unknown id apart from a secret still at its initial 0.
int SecretsBox::GetSecret(int aSecretId) const { return RecordArrays::At(secrets, aSecretId, -1); }

// Adds the stored values, so it equals the number of secrets found only while each is 0 or 1.
int SecretsBox::GetTotalFoundedSecrets() const { return RecordArrays::Sum(secrets); }

int SecretsBox::GetTotalSecrets() const { return static_cast<int>(secrets.size()); }

SecretsBox& SecretsBox::SetMoney(int aLevelIndex, int aValue) {
    // After 120, a result of 90 changes nothing and 150 is stored.
    if (RecordArrays::Has(money, aLevelIndex) && aValue > money[static_cast<size_t>(aLevelIndex)])
        money[static_cast<size_t>(aLevelIndex)] = aValue;
    return *this;
}

SecretsBox& SecretsBox::SetKills(int aLevelIndex, int aValue) {
    if (RecordArrays::Has(kills, aLevelIndex) && aValue > kills[static_cast<size_t>(aLevelIndex)])
        kills[static_cast<size_t>(aLevelIndex)] = aValue;
    return *this;
}

SecretsBox& SecretsBox::SetTime(int aLevelIndex, float aValue) {
    if (RecordArrays::Has(time, aLevelIndex) && aValue < time[static_cast<size_t>(aLevelIndex)])
        time[static_cast<size_t>(aLevelIndex)] = aValue;
    return *this;
}

SecretsBox& SecretsBox::SetRevives(int aLevelIndex, int aValue) {
    if (RecordArrays::Has(revives, aLevelIndex) && aValue < revives[static_cast<size_t>(aLevelIndex)]) {
        revives[static_cast<size_t>(aLevelIndex)] = aValue;
    }
    return *this;
}

int SecretsBox::GetMoneyFor(int aLevelIndex) const { return RecordArrays::At(money, aLevelIndex, 0); }
int SecretsBox::GetKillsFor(int aLevelIndex) const { return RecordArrays::At(kills, aLevelIndex, 0); }
// Gives 0 for an index outside the array, but NoTime for a level that has no result yet.
float SecretsBox::GetTimeFor(int aLevelIndex) const { return RecordArrays::At(time, aLevelIndex, 0.0f); }

int SecretsBox::GetTotalMoney() const { return RecordArrays::Sum(money); }
int SecretsBox::GetTotalKills() const { return RecordArrays::Sum(kills); }
int SecretsBox::GetTotalRevives() const { return RecordArrays::Sum(revives); }

float SecretsBox::GetTotalTime() const {
    float sum = 0.0f;
    for (const float value : time)
        sum += value;
    return sum;
}

void SecretsBox::Describe(Platform::TypeBuilder<SecretsBox>& aType) {
    // The Json names are the keys in stored documents. A C++ field can be renamed freely, but a
    // changed key no longer matches existing saves.
    aType.Field("version", &SecretsBox::version).Json("version");
    aType.Field("secrets", &SecretsBox::secrets).Json("secrets");
    aType.Field("money", &SecretsBox::money).Json("money");
    aType.Field("time", &SecretsBox::time).Json("time");
    aType.Field("revives", &SecretsBox::revives).Json("revives");
    aType.Field("kills", &SecretsBox::kills).Json("kills");
}

} // namespace Vexmire
