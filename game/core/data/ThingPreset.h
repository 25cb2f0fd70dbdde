#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/data/ThingEnums.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/HapticPresetData.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/RagdollPart.h"
#include "game/player/body/AnimationId.h"
#include "game/player/body/SkinSlot.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Template.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/Sprite.h"

namespace Vexmire {

/// One thing (item) of the game: a data asset (`*.asset.json` of type "ThingPreset") whose asset
/// name is its identity. Saves store that name and `ThingsDB::Get(name)` finds it again.
class ThingPreset : public Platform::Asset {
public:
    /// A sprite the thing puts on one part of a ragdoll.
    struct RagdollItem {
        RagdollPart kind = RagdollPart::Default;
        std::shared_ptr<Platform::Sprite> sprite;
        bool isApplyOffset = false;
        Platform::Vec3 offset;
        static void Describe(Platform::TypeBuilder<RagdollItem>& aType);
    };

    /// How the thing lies in the world.
    struct Playroom {
        std::shared_ptr<Platform::Template> prefab; // the world object
        float dropForce = 0.0f;
        float randomnessForce = 0.0f;
        float dropTorque = 0.0f;
        float randomnessTorque = 0.0f;
        static void Describe(Platform::TypeBuilder<Playroom>& aType);
    };

    /// How a vending machine shows the thing.
    struct Shop {
        std::string name; // text key of the shown name
        std::shared_ptr<Platform::Sprite> sprite;
        Platform::Vec3 offset;
        float scale = 0.0f;
        float rotation = 0.0f; // degrees
        bool flipX = false;
        static void Describe(Platform::TypeBuilder<Shop>& aType);
    };

    struct Consumable {
        ConsumableKind kind = ConsumableKind::None;
        int32_t quantity = 0; // for a coin, its value
        static void Describe(Platform::TypeBuilder<Consumable>& aType);
    };

    /// One skin change while the thing is equipped.
    struct EquipItem {
        SkinSlot slot = SkinSlot::Head;
        std::string skin;
        static void Describe(Platform::TypeBuilder<EquipItem>& aType);
    };
    struct Equip {
        std::vector<EquipItem> items;
        static void Describe(Platform::TypeBuilder<Equip>& aType);
    };

    /// The rig animation the hero plays for one of its animations while holding the thing.
    struct AnimItem {
        AnimationId id = AnimationId::IdleMain;
        std::string name;
        static void Describe(Platform::TypeBuilder<AnimItem>& aType);
    };
    struct Anim {
        std::vector<AnimItem> items;
        bool IsLeftHandFollow = false;
        static void Describe(Platform::TypeBuilder<Anim>& aType);
    };

    struct FireWeapon {
        std::shared_ptr<Platform::Template> bullet;
        std::string shakeEffect; // camera shake preset name
        ConsumableKind ammoKind = ConsumableKind::None;
        int32_t magazineCapacity = 0;
        float reloadTime = 0.0f; // seconds
        float fireRate = 0.0f;
        int32_t bulletsPerShot = 0;
        float speed = 0.0f;
        float speedRandomness = 0.0f;
        float impulse = 0.0f;
        float impulseRandomness = 0.0f;
        float damage = 0.0f;
        float spreadRandomness = 0.0f;
        bool spamAttack = false;
        float mouseAimOffset = 0.0f;
        LaserAimingKind laserKind = LaserAimingKind::Linear;
        bool lockLaserAimOnAttack = false;
        Platform::Vec3 laserAimOffset;
        std::string spriteName; // HUD sprite
        Platform::Vec2 spriteSize;
        static void Describe(Platform::TypeBuilder<FireWeapon>& aType);
    };

    struct MeleeWeapon {
        bool allowMultipleDamage = false;
        float attackDelay = 0.0f; // seconds
        Platform::Vec3 blowForce;
        float damage = 0.0f;
        std::string spriteName; // HUD sprite
        Platform::Vec2 spriteSize;
        static void Describe(Platform::TypeBuilder<MeleeWeapon>& aType);
    };

    /// The state of the hero's light while the thing is held.
    struct LightEffect {
        bool isApply = false; // the thing sets the light
        bool isOn = false;
        Platform::Vec3 offset; // the light's local position
        static void Describe(Platform::TypeBuilder<LightEffect>& aType);
    };

    /// Drop weights by `ThingRarity`.
    static constexpr std::array<float, 4> rarityWeights = {1.0f, 0.35f, 0.15f, 0.01f};

    std::shared_ptr<Platform::Sprite> icon; // inventory icon
    ThingKind kind = ThingKind::Random;
    ThingRarity rarity = ThingRarity::Common;
    ThingCategory category = ThingCategory::Misc;
    int32_t price = 0;                        // not what `GetPrice` returns
    int32_t priceAd = 0;                      // what `GetPrice` returns
    float defaultChance = 0.0f;               // authoring value only
    bool canStack = false;                    // repeated gains add to one inventory item
    ThingKind randomKind = ThingKind::Random; // what a `Random` thing resolves to
    CursorId attackCursorId = CursorId::Default;
    CursorId reloadCursorId = CursorId::Default;
    std::vector<EffectItem> effects; // template names are pool names
    std::vector<SoundItem> sounds;   // template names are pool names
    std::vector<HapticItem> haptics;
    std::vector<RagdollItem> ragdoll;
    Playroom playroom;
    Shop shop;
    Consumable consumable;
    Equip equipment;
    Anim animation;
    FireWeapon fireWeapon;
    MeleeWeapon meleeWeapon;
    LightEffect lightEffect;

    /// The drop weight of the thing's rarity; 0 for a rarity out of range.
    [[nodiscard]] float RarityWeight() const;
    /// True for the gun kinds, `Pistol` to `PlasmaGun`.
    [[nodiscard]] bool IsGun() const { return IsGun(kind); }
    [[nodiscard]] static bool IsGun(ThingKind aKind);
    [[nodiscard]] int32_t GetPrice() const { return priceAd; }

    /// The pooled sound of the first row of that id: its template's name into aSoundName, and
    /// true. Otherwise aSoundName is cleared and the result is false (also for a row without a
    /// template).
    bool GetSound(SoundId aSoundId, std::string& aSoundName) const;
    /// The same over `effects`.
    bool GetEffect(EffectId aEffectId, std::string& aEffectName) const;
    /// The first row of that id: its pattern's item for this device into aPreset, and true.
    /// Otherwise (also for a row without pattern data) an all-zero item and false.
    bool GetHaptic(HapticId aHapticId, HapticPresetData::Item& aPreset) const;

    static void Describe(Platform::TypeBuilder<ThingPreset>& aType);
};

} // namespace Vexmire
