/*
 * Holds a thing's health value and total, and draws both at wake. OnWake saves the authored damage
 * and calls Reset, which picks a range, draws a total from it through GetHealthFromRange and fills
 * the value through SetValue, so even the initial fill notifies EventHealthChanged handlers.
 */
#include "game/player/combat/Health.h"

#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/MathFunctions.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::Health)

namespace Vexmire {

Health& Health::SetValue(float aValue) {
    if (aValue == _healthValue)
        return *this;
    const float previous = _healthValue;
    // Stored before the event, so handlers calling Value() already read the new number; the old
    // one reaches them only as an argument.
    _healthValue = aValue;
    EventHealthChanged.Invoke(*this, previous, aValue);
    if (_healthValue < previous)
        IsInjured = true;
    return *this;
}

void Health::OnWake() {
    // Must come before Reset, which may replace damage with the parent's; ResetMelee would
    // otherwise restore the inherited figure.
    _initialDamage = damage;
    if (center.Get() == nullptr)
        center = &GetTransform();
    Reset();
}

// Without a parent Health the design has no range to draw from: after the assertion the own range
// is used, so the thing still gets a usable total.
void Health::Reset() {
    const Platform::Vec2* range = &maxHealthRange;
    if (getFromParent) {
        Platform::SceneObject* parent = GetSceneObject().Parent();
        Health* source = parent != nullptr ? parent->GetComponent<Health>() : nullptr;
        Kelmont::K::Assert(source == nullptr, "`" + GetSceneObject().GetName() + "` can't find the `Health` component in the parent.",
                           "Health", this);
        if (source != nullptr) {
            // Only the direct parent is asked, and its own getFromParent is not followed. The
            // damage copied is the parent's current one, including a weapon's if ApplyMeleeFrom
            // has changed it.
            range = &source->maxHealthRange;
            damage = source->damage;
        }
    }
    const float health = GetHealthFromRange(*range);
    SetValue(health);
    SetTotal(health);
}

float Health::GetHealthFromRange(const Platform::Vec2& aRange) {
    if (Kelmont::KelMath::Equal(aRange.x, aRange.y))
        return aRange.x;
    // Four steps make one unit: bounds 2 and 3.5 give 6 steps, and a draw of 3 yields 2 + 0.75 =
    // 2.75.
    const int steps = Platform::Math::RoundToInt((aRange.y - aRange.x) * 4.0f);
    return aRange.x + static_cast<float>(Kelmont::KelRandom::Range(0, steps)) * 0.25f;
}

void Health::Describe(Platform::TypeBuilder<Health>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Health");
    aType.Field("maxHealthRange", &Health::maxHealthRange).Serialized();
    aType.Field("getFromParent", &Health::getFromParent).Serialized();
    aType.Field("center", &Health::center).Serialized();
    aType.Field("isImmortal", &Health::isImmortal).Serialized();
    aType.Field("kind", &Health::kind).Serialized();
    aType.Field("creatureGroup", &Health::creatureGroup).Serialized();
    aType.Field("friends", &Health::friends).Serialized();
    aType.Field("enemies", &Health::enemies).Serialized();
    aType.Field("eliminateStatTrack", &Health::eliminateStatTrack).Serialized();
    aType.Field("eliminateChallengeStat", &Health::eliminateChallengeStat).Serialized();
    aType.Field("damage", &Health::damage).Serialized();
}

} // namespace Vexmire
