#pragma once
#include "framework/core/KelEvent.h"
#include "game/core/data/AchievementEnums.h"
#include "game/core/data/ChallengeEnums.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/combat/CreatureGroup.h"
#include "game/player/combat/GameObjectKind.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// The one damage model of the game, carried by the hero, creatures, breakable props, explosive
/// charges and grenades. Every change of the value goes through `SetValue`, which raises
/// `EventHealthChanged`. Damage is never clamped: the value may go below 0 (the combat systems
/// test for 0 or below) or above the total. The kill-cause flags are how the damage systems tell
/// the ragdoll spawn and the statistics how a thing died; nothing here clears them.
class Health : public Platform::SceneComponent {
public:
    /// (health, previous value, new value).
    using HealthChanged = Kelmont::KelEvent<Health&, float, float>;

    // --- designer fields ---
    Platform::Vec2 maxHealthRange;             // lower and upper bound of the total drawn at reset
    bool getFromParent = false;                // range and melee damage from the parent object's Health
    Platform::Ref<Platform::Transform> center; // where effects, drops and aiming aim; own transform when unset
    bool isImmortal = false;                   // bullets and melee blows do not hurt it
    GameObjectKind kind = GameObjectKind::Object;
    CreatureGroup creatureGroup = CreatureGroup::None;              // the group this thing belongs to
    CreatureGroup friends = CreatureGroup::None;                    // mask of groups treated as friends
    CreatureGroup enemies = CreatureGroup::None;                    // mask of groups treated as enemies
    StatId eliminateStatTrack = StatId::None;                       // achievement statistic counted at elimination
    ChallengeStatId eliminateChallengeStat = ChallengeStatId::None; // challenge statistic counted at elimination
    float damage = 1.0f;                                            // damage of the owner's melee blow

    // --- runtime state the combat systems set and read ---
    bool Immortal = false;      // per-shot guard: a killing hit whose push is still pending
    bool Headshot = false;      // the killing bullet hit the head
    Platform::Vec2 ImpactPoint; // point of the last melee hit
    Platform::Vec2 Impulse;     // push of the last melee hit
    float MeleeHitTime = 0.0f;  // game time of the last melee hit, seconds
    bool IsKilledFromExplosion = false;
    bool IsKilledFromMelee = false;
    bool IsKilledFromHeadBlow = false;
    bool IsInjured = false; // the value has gone down at least once

    HealthChanged EventHealthChanged;

    [[nodiscard]] float Value() const { return _healthValue; }
    /// Nothing when aValue equals the current value exactly. Otherwise stores it, raises
    /// `EventHealthChanged` and sets `IsInjured` when the value then stored (a handler may have
    /// changed it) is below the previous one.
    Health& SetValue(float aValue);
    [[nodiscard]] float Total() const { return _healthTotal; }
    Health& SetTotal(float aTotal) {
        _healthTotal = aTotal;
        return *this;
    }
    /// Draws the total from the range (the parent's with `getFromParent`) and fills the value: the
    /// value is set first, so `EventHealthChanged` handlers still see the old total. The per-shot
    /// guard, the kill causes and `IsInjured` stay as they are.
    void Reset();
    /// A total drawn in quarter steps between the bounds, both included; the lower bound when they
    /// are equal within 0.00001.
    [[nodiscard]] static float GetHealthFromRange(const Platform::Vec2& aRange);
    /// The owner's melee blow takes the weapon's damage.
    void ApplyMeleeFrom(const ThingPreset::MeleeWeapon& aWeapon) { damage = aWeapon.damage; }
    /// The melee damage as authored.
    void ResetMelee() { damage = _initialDamage; }
    [[nodiscard]] bool IsEnemy(CreatureGroup aGroup) const { return HasCommonBit(aGroup, enemies); }
    [[nodiscard]] bool IsFriend(CreatureGroup aGroup) const { return HasCommonBit(aGroup, friends); }
    [[nodiscard]] static bool IsCreatureInGroup(CreatureGroup aA, CreatureGroup aB) { return HasCommonBit(aA, aB); }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<Health>& aType);

private:
    float _healthTotal = 0.0f;
    float _healthValue = 0.0f;
    float _initialDamage = 1.0f; // `damage` as authored, for ResetMelee
};

} // namespace Vexmire
