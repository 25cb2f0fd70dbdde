/*
 * Checks that a hero's inventory, equipment and health come back unchanged from the JSON text kept
 * in the preferences store. The usual path is to build a hero on a scene object, let Store write
 * it through a SaveBox and SaveBoxLoader, and let Restore load the text into a second, fresh hero.
 * Other tests put hand-written text under the key to see what loading does with foreign versions,
 * broken syntax and missing members. Heroes are compared through plain lists of names and numbers,
 * because the two sides hold different item objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FreshStateTest.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SaveBox.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/core/saves/SaveDocument.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "platform/assets/Assets.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/player/items/ItemsFixture.h"

using namespace Vexmire;
using ItemsTest::Gun;
using ItemsTest::Thing;
using ItemsTest::ThingPtr;

namespace {

// The expected warning for an unreadable record spells this key out, so the two texts have to
// change together.
constexpr const char* kKey = "Level_01_slot_0";

// Borrowed pointers to the components of one scene object. Copying a Hero copies the pointers, so
// both copies act on the same components.
struct Hero {
    Inventory* inventory = nullptr;
    Equipment* equipment = nullptr;
    Health* health = nullptr;
};

// What a hero carries, as the tests compare it.
struct Entry {
    std::string preset;
    int magazine = 0;
    int quantity = 0;
    // Compares all three members, so lists of entries are equal only if order, magazine and
    // quantity agree as well as the names.
    friend bool operator==(const Entry&, const Entry&) = default;
};
// GoogleTest finds this operator through the argument's namespace and uses it in failure messages,
// where an entry then reads like `pistol_01 6/1`.
std::ostream& operator<<(std::ostream& aOut, const Entry& aEntry) {
    return aOut << aEntry.preset << " " << aEntry.magazine << "/" << aEntry.quantity;
}

// Keeps the order of Items() and takes preset names instead of pointers, so two heroes with
// separate item objects can be equal.
std::vector<Entry> Entries(const Inventory& aInventory) {
    std::vector<Entry> entries;
    for (const Inventory::ItemPtr& item : aInventory.Items())
        entries.push_back({item->preset->GetName(), item->magazine, item->quantity});
    return entries;
}

// The preset name in each slot, "" for an empty one.
std::vector<std::string> Slots(const Equipment& aEquipment) {
    // Empty slots are kept as "", so an index in the result is also the slot's index in the
    // equipment.
    std::vector<std::string> slots;
    for (int i = 0; i < aEquipment.Count(); ++i) {
        const Equipment::Slot* slot = aEquipment.At(i);
        slots.push_back(slot->IsEmpty() ? std::string() : slot->item->preset->GetName());
    }
    return slots;
}

// A stored hero save over a things database of sample things, in the harness's own preferences
// store, with the invariant number format.
class SaveBoxTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The expected documents spell fractions with a point, as in "2.5", so the number format
        // is fixed before a test writes anything.
        Platform::Culture::SetCurrent(Platform::Culture::Invariant());
        _db = std::make_shared<ThingsDB>();
        // Saved items are looked up here by name when a record is read. The raygun test depends on
        // its thing being left out of this list.
        _db->things = {suit, helmet, pistol, pistolAmmo, shotgun, shotgunAmmo, rifle, smg, knife, gold};
    }

    // Each call makes a new scene object, so a restored hero shares no component with the hero
    // that was stored.
    Hero MakeHero(const std::string& aName = "hero") {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        Hero hero;
        hero.inventory = &object.AddComponent<Inventory>();
        hero.equipment = &object.AddComponent<Equipment>();
        hero.health = &object.AddComponent<Health>();
        return hero;
    }
    // Store and Restore each take a new box, which leaves the stored text as the only way for hero
    // state to pass between them. The things database itself is shared by pointer.
    std::shared_ptr<SaveBox> NewBox() const {
        auto box = std::make_shared<SaveBox>();
        box->ThingsDB = _db;
        return box;
    }
    // Loads the record under kKey and reads it into a fresh hero, as a level start does.
    Hero Restore(const std::string& aKey = kKey) {
        Hero hero = MakeHero("restored");
        // The hero is read from the box that Load returns. With no stored text that box holds the
        // starting kit, so Restore on an unused key also yields an equipped hero.
        std::shared_ptr<SaveBox> box = SaveBoxLoader::Load(aKey, NewBox());
        box->Read(*hero.inventory, *hero.equipment).Read(*hero.health);
        return hero;
    }
    void Store(const Hero& aHero, const std::string& aKey = kKey) {
        std::shared_ptr<SaveBox> box = NewBox();
        // The expected document contains this scene name. The spawn point is left at the box's
        // default, which is written out too.
        box->sceneName = "Level_01";
        box->Write(*aHero.inventory, *aHero.equipment).Write(*aHero.health);
        SaveBoxLoader::Write(aKey, *box);
    }

    // Declared first, so it is constructed before the other members of this class and destroyed
    // after them.
    Platform::TestHarness _harness;
    std::shared_ptr<ThingsDB> _db;
    ThingPtr suit = Thing("suit_01", ThingKind::Suit, ThingCategory::Suit);
    ThingPtr helmet = Thing("helmet_01", ThingKind::Helmet, ThingCategory::Helmet);
    // A gun and its ammunition are tied together by naming the same ConsumableKind, here
    // PistolAmmo. The rifle and the smg name kinds for which this fixture has no ammunition.
    ThingPtr pistol = Gun("pistol_01", ThingKind::Pistol, 6, ConsumableKind::PistolAmmo);
    ThingPtr pistolAmmo = Thing("ammo_pistol", ThingKind::Ammo, ThingCategory::Misc, true, ConsumableKind::PistolAmmo);
    ThingPtr shotgun = Gun("shotgun_01", ThingKind::Shotgun, 2, ConsumableKind::ShotgunAmmo);
    ThingPtr shotgunAmmo = Thing("ammo_shotgun", ThingKind::Ammo, ThingCategory::Misc, true, ConsumableKind::ShotgunAmmo);
    ThingPtr rifle = Gun("rifle_01", ThingKind::AssaultRifle, 30, ConsumableKind::AssaultRifleAmmo);
    ThingPtr smg = Gun("smg_01", ThingKind::SubmachineGun, 25, ConsumableKind::SubmachineGunAmmo);
    ThingPtr knife = Thing("knife_01", ThingKind::Melee, ThingCategory::Weapon);
    ThingPtr gold = Thing("coin_gold", ThingKind::Money, ThingCategory::Misc, true, ConsumableKind::GoldCoin);
};

} // namespace

// A missing record is the normal first start, not an error. Load still returns a box, with the
// scene name "unknown", and reading it gives the hero four items.
TEST_F(SaveBoxTest, WithoutAStoredRecordTheHeroGetsTheStartingKit) {
    Platform::ScopedLogCapture log;
    std::shared_ptr<SaveBox> box = SaveBoxLoader::Load(kKey, NewBox());
    EXPECT_EQ(box->sceneName, "unknown");
    EXPECT_EQ(box->spawnPoint, "spawn_point");
    Hero hero = MakeHero();
    box->Read(*hero.inventory, *hero.equipment).Read(*hero.health);
    EXPECT_EQ(Entries(*hero.inventory),
              (std::vector<Entry>{{"suit_01", 0, 1}, {"helmet_01", 0, 1}, {"pistol_01", 6, 1}, {"ammo_pistol", 0, 18}}));
    // Indexes 0 to 3 are the weapon slots, 4 is the suit and 5 the helmet. The ammunition is
    // carried but takes no slot.
    EXPECT_EQ(Slots(*hero.equipment), (std::vector<std::string>{"pistol_01", "", "", "", "suit_01", "helmet_01", "", ""}));
    EXPECT_EQ(hero.equipment->CurrentSlot(), EquipSlotKind::Weapon1);
    EXPECT_TRUE(hero.equipment->HasWeapon());
    // Only two of the four weapon slots are open at the start; UnlockNextWeaponSlot opens the
    // others one by one.
    EXPECT_EQ(hero.equipment->AvailSlots(), 2);
    EXPECT_EQ(hero.health->Value(), 3.0f);
    EXPECT_EQ(hero.health->Total(), 3.0f);
    // The capture began before Load, so a warning from loading or from reading the kit fails the
    // test. Messages of other severities are allowed.
    for (const Platform::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.severity, Platform::LogSeverity::Warning) << entry.text;
    EXPECT_FALSE(Platform::Prefs::HasKey(kKey)) << "loading writes nothing";
}

// The whole text is compared, so member order, spacing and the spelling of numbers all count as
// part of the stored format.
TEST_F(SaveBoxTest, TheDocumentKeepsItsMembersInOrderAndFloatsThatAreNotWholeQuoted) {
    Hero hero = MakeHero();
    hero.equipment->EquipTo(EquipSlotKind::Weapon1, hero.inventory->Add(pistol, 1, 1.0f));
    hero.inventory->Add(pistolAmmo, 12, 1.0f);
    // Add leaves the magazine at 0, so the rounds are set by hand. GetByPreset returns the same
    // item that sits in Weapon1, and one change is enough for both.
    hero.inventory->GetByPreset(pistol)->magazine = 4;
    hero.health->SetTotal(3.0f).SetValue(2.5f);
    Store(hero);
    // The value 2.5 has a fraction and is stored as the string "2.5", while the total 3 is whole
    // and stays a bare number. All eight slots are listed, the empty ones as "".
    EXPECT_EQ(Platform::Prefs::GetString(kKey),
              R"({ "version": 1, "scene_name": "Level_01", "spawn_point": "spawn_point", )"
              R"("inventory": { "count": 2, "item_0": { "preset": "pistol_01", "magazine": 4, "quantity": 1 }, )"
              R"("item_1": { "preset": "ammo_pistol", "magazine": 0, "quantity": 12 } }, )"
              R"("equipment": { "avail_slots": 2, "current_slot": "Weapon1", "slots": [ "pistol_01", "", "", "", "", "", "", "" ] }, )"
              R"("health": { "value": "2.5", "total": 3 } })");
    Hero restored = Restore();
    // 2.5 has an exact binary form, so the text gives back the very same float and plain equality
    // is enough.
    EXPECT_EQ(restored.health->Value(), 2.5f);
    EXPECT_EQ(restored.health->Total(), 3.0f);
}

TEST_F(SaveBoxTest, FourAvailableSlotsRestoreFourWeaponsInTheirSlots) {
    Hero hero = MakeHero();
    // Two unlocks raise the open slots from 2 to 4, one for each gun below.
    hero.equipment->UnlockNextWeaponSlot();
    hero.equipment->UnlockNextWeaponSlot();
    // EquipToEmptySlot picks the slot itself. Going through the guns in this order puts the rifle
    // in the third slot, which the current weapon check relies on.
    for (const ThingPtr& gun : {pistol, shotgun, rifle, smg})
        EXPECT_TRUE(hero.equipment->EquipToEmptySlot(hero.inventory->Add(gun, 1, 1.0f)));
    hero.equipment->SetCurrentSlot(EquipSlotKind::Weapon3);
    Store(hero);
    Hero restored = Restore();
    EXPECT_EQ(restored.equipment->AvailSlots(), 4);
    EXPECT_EQ(Slots(*restored.equipment), (std::vector<std::string>{"pistol_01", "shotgun_01", "rifle_01", "smg_01", "", "", "", ""}));
    EXPECT_EQ(restored.equipment->CurrentSlot(), EquipSlotKind::Weapon3);
    EXPECT_EQ(restored.equipment->CurrentWeapon()->preset, rifle);
}

// Reading closes gaps among the weapons but takes the saved current slot literally. The shotgun
// saved at index 1 comes back at index 0 while Weapon2 stays current, so the hero starts with
// nothing in hand. The suit keeps index 4, as packing concerns weapons only.
TEST_F(SaveBoxTest, SavedWeaponsComeBackPackedFromTheFirstSlotWhileTheCurrentSlotKeepsItsName) {
    Hero hero = MakeHero();
    hero.equipment->EquipTo(EquipSlotKind::Weapon2, hero.inventory->Add(shotgun, 1, 1.0f));
    hero.equipment->EquipTo(EquipSlotKind::Suit, hero.inventory->Add(suit, 1, 1.0f));
    hero.equipment->SetCurrentSlot(EquipSlotKind::Weapon2);
    Store(hero);
    Hero restored = Restore();
    EXPECT_EQ(Slots(*restored.equipment), (std::vector<std::string>{"shotgun_01", "", "", "", "suit_01", "", "", ""}));
    EXPECT_EQ(restored.equipment->CurrentSlot(), EquipSlotKind::Weapon2);
    EXPECT_EQ(restored.equipment->CurrentWeapon(), nullptr) << "the current slot is the now empty Weapon2";
    // HasWeapon answers for the current slot. The shotgun in Weapon1 does not count while Weapon2
    // is selected.
    EXPECT_FALSE(restored.equipment->HasWeapon());
}

// The knife could go into the free Weapon2 and the suit has a slot of its own, yet both stay
// unequipped: the saved slot names decide what is worn, not the kind of item.
TEST_F(SaveBoxTest, AnItemInNoSavedSlotIsAddedButNotEquipped) {
    Hero hero = MakeHero();
    hero.equipment->EquipTo(EquipSlotKind::Weapon1, hero.inventory->Add(pistol, 1, 1.0f));
    hero.inventory->Add(knife, 1, 1.0f);
    hero.inventory->Add(suit, 1, 1.0f);
    Store(hero);
    Hero restored = Restore();
    EXPECT_EQ(Entries(*restored.inventory), (std::vector<Entry>{{"pistol_01", 0, 1}, {"knife_01", 0, 1}, {"suit_01", 0, 1}}));
    EXPECT_EQ(Slots(*restored.equipment), (std::vector<std::string>{"pistol_01", "", "", "", "", "", "", ""}));
}

TEST_F(SaveBoxTest, ARecordOfAnotherVersionOrUnreadableChangesNothingWithAWarning) {
    // The first two literals have no comma between them and join into one text, so the array holds
    // four documents: a foreign version, no version, a cut array and a bare number. The knife in
    // the first would show up in the inventory if a rejected record were read in part.
    const std::string documents[] = {
        "{\"version\": 2, \"inventory\": {\"count\": 1, \"item_0\": {\"preset\": \"knife_01\", \"quantity\": 1}}, \"health\": {\"value\": "
        "1}}",
        "{\"inventory\": {}}",
        "[1, 2",
        "7",
    };
    for (const std::string& document : documents) {
        Platform::Prefs::SetString(kKey, document);
        // A new capture for each document means that each one has to produce its own warning.
        Platform::ScopedLogCapture log;
        Hero hero = MakeHero();
        // 4 of 5 differs from the starting kit's 3 of 3, so health overwritten by the kit would be
        // noticed.
        hero.health->SetTotal(5.0f).SetValue(4.0f);
        hero.inventory->Add(pistol, 1, 1.0f);
        std::shared_ptr<SaveBox> box = SaveBoxLoader::Load(kKey, NewBox());
        EXPECT_TRUE(log.Contains("[SaveBoxLoader] Can't load save `Level_01_slot_0`.")) << document;
        // The empty scene name tells a rejected record from a missing one, which gives "unknown".
        // No starting kit is handed out here, and reading the box leaves the hero as it was.
        EXPECT_EQ(box->sceneName, "");
        EXPECT_EQ(box->spawnPoint, "spawn_point");
        box->Read(*hero.inventory, *hero.equipment).Read(*hero.health);
        EXPECT_EQ(Entries(*hero.inventory), (std::vector<Entry>{{"pistol_01", 0, 1}})) << document;
        // Eight empty names: the pistol was added to the inventory but never equipped.
        EXPECT_EQ(Slots(*hero.equipment), std::vector<std::string>(8));
        EXPECT_EQ(hero.health->Value(), 4.0f);
        EXPECT_EQ(hero.health->Total(), 5.0f);
        EXPECT_EQ(Platform::Prefs::GetString(SaveDocument::UnreadKey(kKey)), document) << "the text is kept";
    }
}

TEST_F(SaveBoxTest, KitsWrittenAndReadBackGiveTheSameHero) {
    struct Kit {
        const char* name;
        // The entries in the table leave the preset name empty, because the loop takes only the
        // magazine and the quantity from them and the name comes from the thing.
        std::vector<std::pair<ThingPtr, Entry>> items; // thing, magazine and quantity
        // Indexed together with items, so it needs at least as many elements.
        std::vector<EquipSlotKind> equipped;           // slot per item (None: carried only)
        int unlocks;
        EquipSlotKind current;
        float value, total;
    };
    // Weapons fill the slots from Weapon1 without a gap, since packing on reading would otherwise
    // move them and the slot lists would differ. The last kit has a value of 4.5 over a total of
    // 4, which must come back without being cut to the total. All the fractions are exact in
    // binary, so they can be compared for equality.
    const std::vector<Kit> kits = {
        {"empty hands", {}, {}, 0, EquipSlotKind::Weapon1, 3.0f, 3.0f},
        {"pistol and money",
         {{pistol, {"", 3, 1}}, {pistolAmmo, {"", 0, 40}}, {gold, {"", 0, 125}}},
         {EquipSlotKind::Weapon1, EquipSlotKind::None, EquipSlotKind::None},
         0,
         EquipSlotKind::Weapon1,
         0.75f,
         3.0f},
        {"three guns and armour",
         {{knife, {"", 0, 1}},
          {shotgun, {"", 2, 1}},
          {rifle, {"", 17, 1}},
          {suit, {"", 0, 1}},
          {helmet, {"", 0, 1}},
          {shotgunAmmo, {"", 0, 9}}},
         {EquipSlotKind::Weapon1, EquipSlotKind::Weapon2, EquipSlotKind::Weapon3, EquipSlotKind::Suit, EquipSlotKind::Helmet,
          EquipSlotKind::None},
         1,
         EquipSlotKind::Weapon2,
         5.25f,
         6.0f},
        {"over-healed, melee in hand", {{knife, {"", 0, 1}}}, {EquipSlotKind::Weapon1}, 2, EquipSlotKind::Weapon1, 4.5f, 4.0f},
    };
    for (const Kit& kit : kits) {
        Hero hero = MakeHero(kit.name);
        // Slots are opened before anything is equipped: the third kit uses Weapon3, and 2 open
        // slots plus 1 unlock make the 3 it needs.
        for (int i = 0; i < kit.unlocks; ++i)
            hero.equipment->UnlockNextWeaponSlot();
        for (size_t i = 0; i < kit.items.size(); ++i) {
            // The returned pointer is the inventory's own item, so the magazine set next is the
            // one that gets saved.
            const Inventory::ItemPtr item = hero.inventory->Add(kit.items[i].first, kit.items[i].second.quantity, 1.0f);
            item->magazine = kit.items[i].second.magazine;
            if (kit.equipped[i] != EquipSlotKind::None)
                hero.equipment->EquipTo(kit.equipped[i], item);
        }
        hero.equipment->SetCurrentSlot(kit.current);
        hero.health->SetTotal(kit.total).SetValue(kit.value);
        // Each kit replaces the record of the one before it under the same key.
        Store(hero);

        Hero restored = Restore();
        // The live hero is the reference here, because the table's entries carry no preset names.
        EXPECT_EQ(Entries(*restored.inventory), Entries(*hero.inventory)) << kit.name;
        EXPECT_EQ(Slots(*restored.equipment), Slots(*hero.equipment)) << kit.name;
        EXPECT_EQ(restored.equipment->AvailSlots(), hero.equipment->AvailSlots()) << kit.name;
        EXPECT_EQ(restored.equipment->CurrentSlot(), kit.current) << kit.name;
        EXPECT_EQ(restored.equipment->HasMelee(), hero.equipment->HasMelee()) << kit.name;
        EXPECT_EQ(restored.health->Value(), kit.value) << kit.name;
        EXPECT_EQ(restored.health->Total(), kit.total) << kit.name;
        // Equipped entries are entries of the restored inventory, not copies.
        for (int i = 0; i < restored.equipment->Count(); ++i) {
            const Equipment::Slot* slot = restored.equipment->At(i);
            if (!slot->IsEmpty()) {
                // Comparing pointers checks identity. With a copy in the slot, rounds fired from
                // the equipped gun would not change the entry that is saved.
                EXPECT_EQ(restored.inventory->GetByPreset(slot->item->preset), slot->item) << kit.name;
            }
        }
    }
}

// Saving needs only the thing's name, so a gun unknown to the database is stored without trouble;
// the lookup that fails happens on reading. The raygun's name still takes up index 0, which leaves
// the pistol at index 1, whereas an empty saved slot is closed up by packing.
TEST_F(SaveBoxTest, AnItemTheDatabaseDoesNotHoldIsSkippedWithAWarningNamingIt) {
    Hero hero = MakeHero();
    hero.equipment->EquipTo(EquipSlotKind::Weapon1,
                            hero.inventory->Add(Gun("raygun_09", ThingKind::EnergyGun, 8, ConsumableKind::EnergyGunAmmo), 1, 1.0f));
    hero.equipment->EquipTo(EquipSlotKind::Weapon2, hero.inventory->Add(pistol, 1, 1.0f));
    hero.inventory->Add(pistolAmmo, 7, 1.0f);
    Store(hero);
    // Starts after Store, so the warning found below comes from loading and reading.
    Platform::ScopedLogCapture log;
    Hero restored = Restore();
    EXPECT_TRUE(log.Contains("[SaveBox] The saved item `raygun_09` is not in the things database; it is skipped."));
    EXPECT_EQ(Entries(*restored.inventory), (std::vector<Entry>{{"pistol_01", 0, 1}, {"ammo_pistol", 0, 7}}));
    EXPECT_EQ(Slots(*restored.equipment), (std::vector<std::string>{"", "pistol_01", "", "", "", "", "", ""}))
        << "the pistol keeps the index it has in the saved slots";
}

// Slot names are matched with their case, so "weapon2" names no slot and becomes None, and the
// selection stays on Weapon1. The record also lists two slots instead of eight and gives the
// second item no magazine, and its items are still restored.
TEST_F(SaveBoxTest, ACurrentSlotNamingNoSlotKeepsTheCurrentSlotWithAWarning) {
    Platform::Prefs::SetString(kKey,
                               "{\"version\": 1, \"inventory\": {\"count\": 2, \"item_0\": {\"preset\": \"pistol_01\", \"magazine\": 2, "
                               "\"quantity\": 1}, \"item_1\": {\"preset\": \"shotgun_01\", \"quantity\": 1}}, \"equipment\": "
                               "{\"avail_slots\": 2, \"current_slot\": \"weapon2\", \"slots\": [\"pistol_01\", \"shotgun_01\"]}}");
    Platform::ScopedLogCapture log;
    Hero hero = MakeHero();
    // 2 of 3 differs from the starting kit's full health, so default health filled in for the
    // missing member would be noticed.
    hero.health->SetTotal(3.0f).SetValue(2.0f);
    SaveBoxLoader::Load(kKey, NewBox())->Read(*hero.inventory, *hero.equipment).Read(*hero.health);
    EXPECT_TRUE(log.Contains("[Equipment] Slot `None` not found! The current slot stays `Weapon1`."));
    EXPECT_EQ(hero.equipment->CurrentSlot(), EquipSlotKind::Weapon1);
    EXPECT_EQ(hero.equipment->CurrentWeapon()->preset, pistol);
    EXPECT_EQ(hero.equipment->CurrentWeapon()->magazine, 2);
    EXPECT_EQ(hero.health->Value(), 2.0f) << "a record without health leaves it";
}

// The comma is taken as a decimal sign even though the current format is the invariant one: "1,75"
// reads as 1.75, not as 175.
TEST_F(SaveBoxTest, NumbersWithADecimalCommaReadBack) {
    Platform::Prefs::SetString(kKey,
                               "{\"version\": 1, \"inventory\": {\"count\": 0}, \"health\": {\"value\": \"1,75\", \"total\": \"3,5\"}}");
    Hero hero = Restore();
    EXPECT_EQ(hero.health->Value(), 1.75f);
    EXPECT_EQ(hero.health->Total(), 3.5f);
}

TEST_F(SaveBoxTest, ALevelStartReadsTheRecordIntoTheFirstPlayerOnly) {
    // Clears the engine of entities left from earlier, so that the check for no hero holds.
    Kelmont::KelEngine::Shutdown();
    // Nothing is stored under the key, so this box holds the starting kit. The same box is used
    // again below, so the failed first call must leave it usable.
    std::shared_ptr<SaveBox> box = SaveBoxLoader::Load(kKey, NewBox());
    EXPECT_FALSE(box->ReadIntoFirstPlayer()) << "no hero yet";

    Platform::ScopedLogCapture log; // the hero's body parts have no set-up here
    // All components are added before the entity is registered. The assertion after that stops the
    // test unless they make up exactly one PlayerNode, since the later checks would mean nothing
    // without it.
    Platform::SceneObject& object = Platform::SceneObject::Create("Player");
    object.AddComponent<CharacterSense>();
    object.AddComponent<PlayerInput>();
    object.AddComponent<PlayerAiming>();
    object.AddComponent<PlayerLaserAiming>();
    object.AddComponent<MeleeAttackBroadcaster>();
    object.AddComponent<ProcedureAnimation>();
    object.AddComponent<ProcedureSkin>();
    object.AddComponent<Kelmont::FSM::FSMSystem>();
    object.AddComponent<Kelmont::KelEffectSpawner>();
    object.AddComponent<SoundPreset>();
    Inventory& inventory = object.AddComponent<Inventory>();
    Equipment& equipment = object.AddComponent<Equipment>();
    Health& health = object.AddComponent<Health>();
    object.AddComponent<Magnet>();
    Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
    ASSERT_EQ(Kelmont::KelEngine::GetNodes<PlayerNode>()->Count(), 1);

    EXPECT_TRUE(box->ReadIntoFirstPlayer());
    EXPECT_EQ(inventory.Count(), 4);
    EXPECT_TRUE(equipment.HasWeapon());
    EXPECT_EQ(health.Value(), 3.0f);
    EXPECT_EQ(health.Total(), 3.0f);
    // Takes the entity out of the engine again, so a later test does not find this player.
    Kelmont::KelEngine::Shutdown();
}

// Runs against the game's own things database instead of the sample things, so renaming or
// removing a thing of the starting kit there fails here. It is a plain TEST because it needs a
// harness with a data root, and that relative path depends on the working directory.
TEST(SaveBoxData, TheStartingKitNamesThingsOfTheGamesDatabase) {
    Platform::HarnessOptions options;
    options.dataRoot = "data";
    Platform::TestHarness harness(options);
    const auto db = Platform::Assets::Load<ThingsDB>("Data/Things/things_database");
    ASSERT_NE(db, nullptr);
    Platform::SceneObject& object = Platform::SceneObject::Create("hero");
    Inventory& inventory = object.AddComponent<Inventory>();
    Equipment& equipment = object.AddComponent<Equipment>();
    Platform::ScopedLogCapture log;
    auto box = std::make_shared<SaveBox>();
    box->ThingsDB = db;
    SaveBoxLoader::Load("Level_01_slot_0", box)->Read(inventory, equipment);
    EXPECT_EQ(inventory.Count(), 4);
    EXPECT_TRUE(equipment.HasWeapon());
    // 18 is the ammunition of the starting kit. The magazine is checked as full instead of against
    // a number, so the pistol's size may change in the data.
    EXPECT_EQ(equipment.GetSupply(), 18);
    EXPECT_TRUE(equipment.IsMagazineFull());
    // A kit item absent from the database would be reported under this tag.
    EXPECT_EQ(log.Count("[SaveBox]"), 0);
}
