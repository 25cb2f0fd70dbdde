/*
 * Checks the game's data types from two sides: the defaults that a freshly constructed preset
 * holds, and what loading the project's real data files yields. Tests on the fixture point the
 * asset root at the data folder with an empty cache, load presets by path, and then follow the
 * links between them, such as a pistol to its ammunition, bullet and sounds. Root and cache are
 * shared by the process, so a test that moves the root has to put it back. Enum numbers are pinned
 * too, since stored files depend on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/core/data/AchievementPreset.h"
#include "framework/tools/ToolsSettings.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/data/ImprovementPreset.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/data/StaticWeapon.h"
#include "game/core/data/ThingsDB.h"
#include "framework/localization/LocalizationAsset.h"
#include "platform/render/Atlas.h"
#include "tests/support/TestSupport.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;

namespace {

// Loads from the project's data folder (tests run from the source root).
class SampleData : public ::Testing::FreshStateTest {
protected:
    // The path is relative, so the working directory must be the source root. The cache is emptied
    // after the root is set, so nothing loaded earlier from another root can be handed out under
    // the same asset path.
    void SetUp() override {
        Platform::Assets::SetRoot("data");
        Platform::Assets::ClearCache();
        // The things' templates put their objects on named layers.
        Platform::ProjectSettings settings;
        // An ASSERT in SetUp stops the test body from running, so a missing settings file shows up
        // here and not as a string of layer errors later.
        ASSERT_TRUE(settings.Load("data/ProjectSettings.json"));
        settings.Apply();
    }
    // Drops the presets this test loaded, so the next test reads its own from disk.
    void TearDown() override { Platform::Assets::ClearCache(); }
};

} // namespace

TEST(ConfigPreset, DefaultsAreTheDocumentedOnes) {
    const ConfigPreset config;
    // Each row pairs the address of a field with its expected text, so one loop can check them
    // all. The pointers refer into config, which must outlive the table.
    const std::pair<const std::string*, const char*> names[] = {
        {&config.gameCameraName, "Main Camera"},
        {&config.uiCameraName, "Camera"},
        {&config.uiRootName, "UI Root"},
        {&config.moveHorizontal, "Horizontal"},
        {&config.moveVertical, "Vertical"},
        {&config.aimHorizontal, "Aim Horizontal"},
        {&config.aimVertical, "Aim Vertical"},
        {&config.moveLeft, "Move Left"},
        {&config.moveRight, "Move Right"},
        {&config.jump, "Jump"},
        {&config.fire, "Fire"},
        {&config.reload, "Reload"},
        {&config.activate, "Activate"},
        {&config.nextWeapon, "Next Weapon"},
        {&config.prevWeapon, "Prev Weapon"},
        {&config.elimination, "Elimination"},
        {&config.up, "Up"},
        {&config.right, "Right"},
        {&config.down, "Down"},
        {&config.left, "Left"},
        {&config.select, "Select"},
        {&config.back, "Back"},
        {&config.menu, "Menu"},
        {&config.prevTab, "Left Tab"},
        {&config.nextTab, "Right Tab"},
    };
    for (const auto& [field, expected] : names) {
        EXPECT_EQ(*field, expected);
    }
    EXPECT_FALSE(config.StripHtmlTags);
    EXPECT_EQ(config.EditorVerbosity, Verbosity::Normal);
    EXPECT_EQ(config.GameVerbosity, Verbosity::Normal);
    EXPECT_FALSE(config.forceDeviceType);
    EXPECT_TRUE(config.ShowCharacterSense);
    EXPECT_TRUE(config.ShowStageCache);
    EXPECT_TRUE(config.ShowWayMap);
    EXPECT_FALSE(config.AllowDragObjects);
}

// The override is switched on and set to a console, yet the answer must equal what the platform
// reports. On a machine that is not a console, a getter that honoured the override would fail
// here.
TEST(ConfigPreset, DeviceTypeIsThePlatformsNotTheAuthoringOverride) {
    ConfigPreset config;
    config.forceDeviceType = true;
    config.deviceType = Platform::DeviceType::Console;
    EXPECT_EQ(config.GetDeviceType(), Platform::Device::Type());
}

// The version is held as text, so the starting value is the string 0 and not a number.
TEST(BuildVersion, StartsAtZero) { EXPECT_EQ(Kelmont::Tools::BuildVersion().value, "0"); }

TEST(DataEnums, StoredValuesAreFixed) {
    // Saves and data files hold these numbers: a renumbering would corrupt them.
    const std::pair<int, int> cases[] = {
        {static_cast<int>(ThingKind::Pistol), 3},
        {static_cast<int>(ThingKind::PlasmaGun), 14},
        {static_cast<int>(ThingKind::Money), 24},
        {static_cast<int>(ThingCategory::Explosive), 6},
        {static_cast<int>(ThingGroup::Gamma), 3},
        {static_cast<int>(ThingRarity::Legendary), 3},
        {static_cast<int>(ConsumableKind::PistolAmmo), 4},
        {static_cast<int>(ConsumableKind::Money), 16},
        {static_cast<int>(CursorId::MachineGunAim), 8},
        {static_cast<int>(LaserAimingKind::Curve), 1},
        {static_cast<int>(ImprovementKind::ExtraLife), 3},
        {static_cast<int>(ChallengeId::OpenChests), 16},
        {static_cast<int>(ChallengeStatId::FoundSecret), 19},
        {static_cast<int>(FlyingThingKing::Bag), 5},
        {static_cast<int>(AchievementId::HolyBot), 13},
        {static_cast<int>(StatId::Headshot), 15},
        {static_cast<int>(Kelmont::Stats::StatKind::Add), 3},
        {static_cast<int>(Verbosity::Errors), 4},
    };
    // A failure prints both numbers but no enumerator name; the expected value leads back to its
    // row in the table.
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // Data files spell them by name.
    int64_t value = 0;
    // The empty enum value passed to DescribeEnum just selects the type to describe. ValueOf
    // reports through its result whether the name exists and writes the number to its second
    // argument.
    ASSERT_TRUE(DescribeEnum(ConsumableKind{}).ValueOf("GoldCoin", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(DescribeEnum(Verbosity{}).ValueOf("ErrorsAndWarnings", value));
    EXPECT_EQ(value, 3);
}

TEST_F(SampleData, TheThingsDatabaseHoldsTheSampleThings) {
    Platform::ScopedLogCapture log;
    // Asset paths are relative to the root and leave off the .asset.json ending, so this reads
    // from Data/Things inside the data folder.
    const auto db = Platform::Assets::Load<ThingsDB>("Data/Things/things_database");
    ASSERT_NE(db, nullptr);
    // The things name their icons and shop sprites; without a graphics device their pictures
    // stay empty textures, which says nothing about the data.
    for (const Platform::LogEntry& entry : log.Entries()) {
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for the prefix. Any other log entry, such as an unknown field or a missing file,
        // fails the test with its text.
        EXPECT_EQ(entry.text.rfind("[Texture] No graphics device is open", 0), 0u) << entry.text;
    }
    for (const char* name :
         {"suit_01", "helmet_01", "pistol_01", "ammo_pistol", "knife_01", "grenade_01", "coin_gold", "coin_silver", "coin_copper"}) {
        EXPECT_NE(db->Get(name), nullptr) << name;
    }
    const auto pistol = db->Get("pistol_01");
    // The lines below dereference the pistol, so the test must stop here if it is absent; the loop
    // above reports a missing name but carries on.
    ASSERT_NE(pistol, nullptr);
    EXPECT_TRUE(pistol->IsGun());
    EXPECT_EQ(pistol->category, ThingCategory::Weapon);
    EXPECT_EQ(pistol->fireWeapon.magazineCapacity, 6);
    EXPECT_EQ(pistol->fireWeapon.ammoKind, ConsumableKind::PistolAmmo);
    // Shared pointers compare by address, so this asks for the very same preset and not for one
    // with equal values. The link runs through the ammunition kind checked just above.
    EXPECT_EQ(db->GetAmmoBy(pistol.get()), db->Get("ammo_pistol"));
    EXPECT_EQ(db->Get("knife_01")->kind, ThingKind::Melee);
    EXPECT_EQ(db->Get("grenade_01")->kind, ThingKind::Explosive);
    // All three coins have the kind Money; the consumable kind is what tells them apart.
    EXPECT_EQ(db->Get(ThingKind::Money, ConsumableKind::GoldCoin), db->Get("coin_gold"));
    EXPECT_EQ(db->Get(ThingKind::Money, ConsumableKind::SilverCoin), db->Get("coin_silver"));
    EXPECT_EQ(db->Get(ThingKind::Money, ConsumableKind::CopperCoin), db->Get("coin_copper"));
    // The rectangles come from the sprite data, so their widths are known even though no texture
    // could be uploaded.
    EXPECT_EQ(pistol->icon->TextureRect().width, 48.0f);
    EXPECT_EQ(pistol->shop.sprite->TextureRect().width, 96.0f);
    ASSERT_NE(pistol->fireWeapon.bullet, nullptr);
    EXPECT_EQ(pistol->fireWeapon.bullet->Root().GetName(), "PistolBullet");
    ASSERT_NE(pistol->playroom.prefab, nullptr);
    std::string shot;
    // The sound is given back as the name of a pool, not as a template; shot receives it.
    EXPECT_TRUE(pistol->GetSound(SoundId::AttackPrimary, shot));
    EXPECT_EQ(shot, "ShotPistol");
    // The database and a direct load share the cached preset.
    EXPECT_EQ(db->Get(Platform::Assets::Load<ThingPreset>("Data/Things/pistol_01").get()), pistol);
}

TEST_F(SampleData, LevelsChallengesConfigAndAchievementsLoad) {
    Platform::ScopedLogCapture log;
    const auto levels = Platform::Assets::Load<LevelsPreset>("Data/levels_preset");
    const auto challenges = Platform::Assets::Load<ChallengesList>("Data/challenges_list");
    const auto config = Platform::Assets::Load<ConfigPreset>("Data/config_preset");
    const auto achievements = Platform::Assets::Load<AchievementsList>("Data/achievements_list");
    const auto version = Platform::Assets::Load<Kelmont::Tools::BuildVersion>("build_version");
    // These stop the test before the presets are dereferenced below, and they come before the log
    // check so that a missing file is reported by its variable.
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(challenges, nullptr);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(achievements, nullptr);
    ASSERT_NE(version, nullptr);
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    ASSERT_FALSE(levels->levels.empty());
    // The two lists are matched by index: the challenges for level i sit at position i, so a level
    // added to one file needs an entry in the other.
    EXPECT_EQ(challenges->challenges.size(), levels->levels.size()) << "one challenge preset per level";
    for (int i = 0; i < static_cast<int>(levels->levels.size()); ++i) {
        const auto preset = challenges->Get(i);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->challenges.size(), 3u) << "three stars per level";
    }
    // Both ends are tried, one before the first entry and one past the last; Get answers null for
    // each instead of reading outside the list.
    EXPECT_EQ(challenges->Get(-1), nullptr);
    EXPECT_EQ(challenges->Get(static_cast<int>(challenges->challenges.size())), nullptr);
    EXPECT_EQ(config->gameCameraName, "Main Camera");
    EXPECT_FALSE(achievements->achievements.empty());
}

// Every achievement once, with texts in every language and its icon in the achievements atlas.
TEST_F(SampleData, EveryAchievementHasItsTextsAndIcon) {
    const auto list = Platform::Assets::Load<AchievementsList>("Data/achievements_list");
    const auto texts = Platform::Assets::Load<Kelmont::LocalizationAsset>("Data/Texts/localization");
    // The atlas is loaded by its full path under the source folder, whereas the two presets above
    // go through the asset root.
    const auto icons = Platform::Atlas::Load(Testing::SourceDir() + "/data/UI/Atlases/Achievements");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(icons, nullptr);
    // An exact count, so adding or removing an achievement has to be matched here. With the
    // uniqueness check below it means fourteen different ids.
    ASSERT_EQ(list->achievements.size(), 14u);
    std::set<AchievementId> ids;
    for (const auto& preset : list->achievements) {
        ASSERT_NE(preset, nullptr);
        // insert returns false in second when the id is already in the set, which catches two
        // presets that share one achievement.
        EXPECT_TRUE(ids.insert(preset->achievementId).second) << preset->GetName() << " repeats its achievement";
        EXPECT_NE(preset->statId, StatId::None) << preset->GetName();
        EXPECT_TRUE(texts->HasKey(preset->title)) << preset->GetName() << ": " << preset->title;
        EXPECT_TRUE(texts->HasKey(preset->description)) << preset->GetName() << ": " << preset->description;
        // A title is a localization key of seven characters, not the text shown to the player.
        EXPECT_EQ(preset->title.size(), 7u) << preset->GetName();
        EXPECT_NE(icons->GetSprite(preset->iconSpriteName), nullptr) << preset->iconSpriteName;
        // A description that shows the condition has its place for it.
        if (preset->isInsertConditionToDesc) {
            // The placeholder is where the condition's number goes; without it in the text, the
            // value would have nowhere to appear.
            EXPECT_NE(texts->Get(preset->description).find("{0}"), std::string::npos) << preset->GetName();
        }
    }
}

// One file mixes two bad fields with a good one: Laser is no thing kind and "six" is no number,
// while priceAd is valid. The bad ones keep their defaults, and the good one between them must
// still be read.
TEST_F(SampleData, AMalformedPresetWarnsAndKeepsItsDefaults) {
    const Testing::TempDir root;
    std::filesystem::create_directories(root.Path() + "/Data/Things");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the load below opens the file.
    std::ofstream(root.Path() + "/Data/Things/broken.asset.json")
        << R"({"type": "ThingPreset", "fields": {"kind": "Laser", "priceAd": 3, "fireWeapon": {"magazineCapacity": "six"}}})";
    Platform::Assets::SetRoot(root.Path());
    std::shared_ptr<ThingPreset> broken;
    {
        // The capture ends with this block, while broken is declared outside it so that the checks
        // below can use it.
        Platform::ScopedLogCapture log;
        broken = Platform::Assets::Load<ThingPreset>("Data/Things/broken");
        // Counted before the missing database is requested, so the entries belong to the broken
        // preset: at least one for each bad field.
        EXPECT_GE(log.Entries().size(), 2u);
        EXPECT_EQ(Platform::Assets::Load<ThingsDB>("Data/Things/no_such_database"), nullptr);
    }
    // Restored ahead of the ASSERT, which leaves the function on failure and would otherwise keep
    // the root on the temporary folder. TearDown clears the cache but does not set the root.
    Platform::Assets::SetRoot("data");
    ASSERT_NE(broken, nullptr);
    // The name comes from the file name, as the JSON holds none.
    EXPECT_EQ(broken->GetName(), "broken");
    EXPECT_EQ(broken->kind, ThingKind::Random);
    EXPECT_EQ(broken->fireWeapon.magazineCapacity, 0);
    EXPECT_EQ(broken->priceAd, 3);
}
