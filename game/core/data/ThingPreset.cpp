/*
 * Answers lookups on a thing's asset data and describes its nested parts for serialization.
 * GetSound and GetEffect share one search that turns an id into a pool name, while GetHaptic runs
 * the same kind of search but returns pattern data. In all three the first row with the id
 * decides, and the output argument is overwritten on failure too, so a caller never keeps an old
 * result. The Describe functions list the fields part by part, and the outer one ties the parts
 * together.
 */
#include "game/core/data/ThingPreset.h"

PLATFORM_REGISTER_TYPE(Vexmire::ThingPreset)

namespace Vexmire {

float ThingPreset::RarityWeight() const {
    // A negative rarity becomes a very large size_t here, so the single upper-bound test below
    // rejects it as well.
    const auto index = static_cast<size_t>(rarity);
    // Epic, 2, reads 0.15; a value of 4 is past the four entries and gives 0 instead of reading
    // outside the array.
    return index < rarityWeights.size() ? rarityWeights[index] : 0.0f;
}

// Relies on the numeric order of ThingKind, both ends included: 3 to 14 pass, while Melee at 2 and
// Ammo at 15 do not.
bool ThingPreset::IsGun(ThingKind aKind) { return aKind >= ThingKind::Pistol && aKind <= ThingKind::PlasmaGun; }

namespace {

// Names the pooled object of the first row whose id matches: the template's root, as pools are named.
template <class Row, class Id>
bool TemplateName(const std::vector<Row>& aRows, Id Row::*aId, Id aWanted, std::string& aName) {
    for (const Row& row : aRows) {
        // The id is read through a member pointer, which lets one search serve row types whose id
        // members have different names.
        if (row.*aId != aWanted) {
            continue;
        }
        if (row.prefab == nullptr) {
            // Ends the search instead of trying later rows: if two rows share the id and the first
            // has no prefab, the result is false even when the second has one.
            break;
        }
        aName = row.prefab->Root().GetName();
        return true;
    }
    // Reached after a break as well as after the last row, so an empty list, an unknown id and a
    // missing prefab all end alike.
    aName.clear();
    return false;
}

} // namespace

// Sound rows keep their id in kind, where effect rows use effectId. The member's type and the
// wanted id must agree, since the template deduces Id from both.
bool ThingPreset::GetSound(SoundId aSoundId, std::string& aSoundName) const {
    return TemplateName(sounds, &SoundItem::kind, aSoundId, aSoundName);
}

bool ThingPreset::GetEffect(EffectId aEffectId, std::string& aEffectName) const {
    return TemplateName(effects, &EffectItem::effectId, aEffectId, aEffectName);
}

// Has its own loop because its rows hold a preset asset instead of a prefab, and the result is an
// item instead of a name.
bool ThingPreset::GetHaptic(HapticId aHapticId, HapticPresetData::Item& aPreset) const {
    for (const HapticItem& row : haptics) {
        if (row.hapticId != aHapticId) {
            continue;
        }
        if (row.preset == nullptr) {
            break; // a row whose pattern asset did not load plays nothing
        }
        aPreset = row.preset->GetPreset();
        return true;
    }
    // Replaces the whole item, so nothing the caller had in it survives a failed lookup.
    aPreset = HapticPresetData::Item{};
    // Set explicitly so that the pattern is number 0 whatever default the item's own initialiser
    // gives this member.
    aPreset.simpleHaptic = static_cast<Platform::HapticPattern>(0);
    return false;
}

void ThingPreset::RagdollItem::Describe(Platform::TypeBuilder<RagdollItem>& aType) {
    // Nested types set their name explicitly, qualified with the outer type, which keeps short
    // names such as Shop or Anim distinct.
    aType.Name("ThingPreset.RagdollItem");
    aType.Field("kind", &RagdollItem::kind).Serialized();
    aType.Field("sprite", &RagdollItem::sprite).Serialized();
    // The flag is stored beside the offset, so an offset of zero can be told apart from no offset
    // being applied.
    aType.Field("isApplyOffset", &RagdollItem::isApplyOffset).Serialized();
    aType.Field("offset", &RagdollItem::offset).Serialized();
}

void ThingPreset::Playroom::Describe(Platform::TypeBuilder<Playroom>& aType) {
    aType.Name("ThingPreset.Playroom");
    aType.Field("prefab", &Playroom::prefab).Serialized();
    aType.Field("dropForce", &Playroom::dropForce).Serialized();
    aType.Field("randomnessForce", &Playroom::randomnessForce).Serialized();
    aType.Field("dropTorque", &Playroom::dropTorque).Serialized();
    aType.Field("randomnessTorque", &Playroom::randomnessTorque).Serialized();
}

void ThingPreset::Shop::Describe(Platform::TypeBuilder<Shop>& aType) {
    aType.Name("ThingPreset.Shop");
    aType.Field("name", &Shop::name).Serialized();
    aType.Field("sprite", &Shop::sprite).Serialized();
    aType.Field("offset", &Shop::offset).Serialized();
    aType.Field("scale", &Shop::scale).Serialized();
    aType.Field("rotation", &Shop::rotation).Serialized();
    aType.Field("flipX", &Shop::flipX).Serialized();
}

void ThingPreset::Consumable::Describe(Platform::TypeBuilder<Consumable>& aType) {
    aType.Name("ThingPreset.Consumable");
    aType.Field("kind", &Consumable::kind).Serialized();
    aType.Field("quantity", &Consumable::quantity).Serialized();
}

void ThingPreset::EquipItem::Describe(Platform::TypeBuilder<EquipItem>& aType) {
    aType.Name("ThingPreset.EquipItem");
    aType.Field("slot", &EquipItem::slot).Serialized();
    aType.Field("skin", &EquipItem::skin).Serialized();
}

void ThingPreset::Equip::Describe(Platform::TypeBuilder<Equip>& aType) {
    aType.Name("ThingPreset.Equip");
    aType.Field("items", &Equip::items).Serialized();
}

void ThingPreset::AnimItem::Describe(Platform::TypeBuilder<AnimItem>& aType) {
    aType.Name("ThingPreset.AnimItem");
    aType.Field("id", &AnimItem::id).Serialized();
    aType.Field("name", &AnimItem::name).Serialized();
}

void ThingPreset::Anim::Describe(Platform::TypeBuilder<Anim>& aType) {
    aType.Name("ThingPreset.Anim");
    aType.Field("items", &Anim::items).Serialized();
    aType.Field("IsLeftHandFollow", &Anim::IsLeftHandFollow).Serialized();
}

void ThingPreset::FireWeapon::Describe(Platform::TypeBuilder<FireWeapon>& aType) {
    aType.Name("ThingPreset.FireWeapon");
    aType.Field("bullet", &FireWeapon::bullet).Serialized();
    aType.Field("shakeEffect", &FireWeapon::shakeEffect).Serialized();
    // Chosen per weapon, not derived from the thing's kind.
    aType.Field("ammoKind", &FireWeapon::ammoKind).Serialized();
    aType.Field("magazineCapacity", &FireWeapon::magazineCapacity).Serialized();
    aType.Field("reloadTime", &FireWeapon::reloadTime).Serialized();
    aType.Field("fireRate", &FireWeapon::fireRate).Serialized();
    aType.Field("bulletsPerShot", &FireWeapon::bulletsPerShot).Serialized();
    aType.Field("speed", &FireWeapon::speed).Serialized();
    aType.Field("speedRandomness", &FireWeapon::speedRandomness).Serialized();
    aType.Field("impulse", &FireWeapon::impulse).Serialized();
    aType.Field("impulseRandomness", &FireWeapon::impulseRandomness).Serialized();
    aType.Field("damage", &FireWeapon::damage).Serialized();
    aType.Field("spreadRandomness", &FireWeapon::spreadRandomness).Serialized();
    aType.Field("spamAttack", &FireWeapon::spamAttack).Serialized();
    aType.Field("mouseAimOffset", &FireWeapon::mouseAimOffset).Serialized();
    aType.Field("laserKind", &FireWeapon::laserKind).Serialized();
    aType.Field("lockLaserAimOnAttack", &FireWeapon::lockLaserAimOnAttack).Serialized();
    aType.Field("laserAimOffset", &FireWeapon::laserAimOffset).Serialized();
    aType.Field("spriteName", &FireWeapon::spriteName).Serialized();
    aType.Field("spriteSize", &FireWeapon::spriteSize).Serialized();
}

void ThingPreset::MeleeWeapon::Describe(Platform::TypeBuilder<MeleeWeapon>& aType) {
    aType.Name("ThingPreset.MeleeWeapon");
    aType.Field("allowMultipleDamage", &MeleeWeapon::allowMultipleDamage).Serialized();
    aType.Field("attackDelay", &MeleeWeapon::attackDelay).Serialized();
    aType.Field("blowForce", &MeleeWeapon::blowForce).Serialized();
    aType.Field("damage", &MeleeWeapon::damage).Serialized();
    aType.Field("spriteName", &MeleeWeapon::spriteName).Serialized();
    aType.Field("spriteSize", &MeleeWeapon::spriteSize).Serialized();
}

void ThingPreset::LightEffect::Describe(Platform::TypeBuilder<LightEffect>& aType) {
    aType.Name("ThingPreset.LightEffect");
    // Two flags give three cases: leave the light alone, set it on, or set it off. The value of
    // isOn matters only when isApply is true.
    aType.Field("isApply", &LightEffect::isApply).Serialized();
    aType.Field("isOn", &LightEffect::isOn).Serialized();
    aType.Field("offset", &LightEffect::offset).Serialized();
}

// The rarity is described but rarityWeights is not: the weights are compile-time constants shared
// by all things, so an asset selects a weight only through its rarity.
void ThingPreset::Describe(Platform::TypeBuilder<ThingPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("icon", &ThingPreset::icon).Serialized();
    aType.Field("kind", &ThingPreset::kind).Serialized();
    aType.Field("rarity", &ThingPreset::rarity).Serialized();
    aType.Field("category", &ThingPreset::category).Serialized();
    aType.Field("price", &ThingPreset::price).Serialized();
    // The field GetPrice returns; changing price alone leaves that result as it was.
    aType.Field("priceAd", &ThingPreset::priceAd).Serialized();
    aType.Field("defaultChance", &ThingPreset::defaultChance).Serialized();
    aType.Field("canStack", &ThingPreset::canStack).Serialized();
    aType.Field("randomKind", &ThingPreset::randomKind).Serialized();
    aType.Field("attackCursorId", &ThingPreset::attackCursorId).Serialized();
    aType.Field("reloadCursorId", &ThingPreset::reloadCursorId).Serialized();
    aType.Field("effects", &ThingPreset::effects).Serialized();
    aType.Field("sounds", &ThingPreset::sounds).Serialized();
    aType.Field("haptics", &ThingPreset::haptics).Serialized();
    aType.Field("ragdoll", &ThingPreset::ragdoll).Serialized();
    // From here on each field is a nested struct held by value, so every thing carries all of
    // these parts, even a gun its melee part; kind and category tell which ones apply.
    aType.Field("playroom", &ThingPreset::playroom).Serialized();
    aType.Field("shop", &ThingPreset::shop).Serialized();
    aType.Field("consumable", &ThingPreset::consumable).Serialized();
    aType.Field("equipment", &ThingPreset::equipment).Serialized();
    aType.Field("animation", &ThingPreset::animation).Serialized();
    aType.Field("fireWeapon", &ThingPreset::fireWeapon).Serialized();
    aType.Field("meleeWeapon", &ThingPreset::meleeWeapon).Serialized();
    aType.Field("lightEffect", &ThingPreset::lightEffect).Serialized();
}

} // namespace Vexmire
