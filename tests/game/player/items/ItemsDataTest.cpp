/*
 * Writes a coin preset and a barrel template as JSON into a temporary folder, loads the template
 * through a harness rooted there, and makes two objects from it. The first object is compared with
 * the JSON values, then its money is spent to see whether the second one's entry stays whole. The
 * files have to be written before the template is loaded, and the load itself must log nothing
 * under [Assets].
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/player/combat/Health.h"
#include "game/player/items/Inventory.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;

// Designers fill a loot holder's inventory and a breakable's health in template files; every copy
// of the template gets entries of its own.
TEST(ItemsData, TemplatesNameHealthFieldsAndInventoryEntriesAndCopiesOwnTheirEntries) {
    // Declared before the harness, so it is destroyed after it and the folder outlives the harness
    // that reads from it.
    Testing::TempDir root;
    std::filesystem::create_directories(root.Path() + "/Things");
    std::ofstream(root.Path() + "/Things/coin.asset.json")
        << R"({"type": "ThingPreset", "fields": {"kind": "Money", "canStack": true, "consumable": {"kind": "GoldCoin"}}})";
    std::ofstream(root.Path() + "/Barrel.prefab.json") << R"({"objects": [{"id": 1, "name": "Barrel", "components": [
        {"type": "Health", "fields": {"maxHealthRange": [2, 2], "kind": "Object", "creatureGroup": "Object", "enemies": 6, "damage": 0.5}},
        {"type": "Inventory", "fields": {"dropLoot": false, "dropInterval": 0.25,
            "items": [{"preset": {"asset": "Things/coin"}, "quantity": 5, "chance": 0.5, "group": "Beta"}]}}]}]})";
    Platform::HarnessOptions options;
    options.dataRoot = root.Path();
    Platform::TestHarness harness(options);
    Platform::ScopedLogCapture log;
    const auto barrel = Platform::Assets::Load<Platform::Template>("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(log.Count("[Assets]"), 0);

    Platform::SceneObject& first = Platform::Instantiate(barrel->Root());
    Platform::SceneObject& second = Platform::Instantiate(barrel->Root());
    const Health& health = *first.GetComponent<Health>();
    // Both ends of maxHealthRange are 2, so any pick between them gives exactly 2 and no tolerance
    // is needed.
    EXPECT_EQ(health.Value(), 2.0f);
    EXPECT_EQ(health.creatureGroup, CreatureGroup::Object);
    EXPECT_TRUE(health.IsEnemy(CreatureGroup::Player));
    EXPECT_TRUE(health.IsEnemy(CreatureGroup::Zombie));
    EXPECT_EQ(health.damage, 0.5f);

    Inventory& loot = *first.GetComponent<Inventory>();
    EXPECT_FALSE(loot.dropLoot);
    EXPECT_EQ(loot.dropInterval, 0.25f);
    ASSERT_EQ(loot.Count(), 1);
    EXPECT_EQ(loot.Items()[0]->preset->GetName(), "coin");
    EXPECT_EQ(loot.Items()[0]->quantity, 5);
    EXPECT_EQ(loot.Items()[0]->chance, 0.5f);
    EXPECT_EQ(loot.Items()[0]->group, ThingGroup::Beta);
    EXPECT_EQ(loot.GetQuantityBy(ThingKind::Money), 5);

    Inventory& other = *second.GetComponent<Inventory>();
    // Five is the entry's whole quantity, so the entry itself goes and the count falls to 0; a
    // shared entry would empty the other inventory too.
    loot.TakeMoney(5);
    EXPECT_EQ(loot.Count(), 0);
    ASSERT_EQ(other.Count(), 1) << "the copies do not share entries";
    EXPECT_EQ(other.Items()[0]->quantity, 5);
}
