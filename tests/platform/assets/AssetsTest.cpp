/*
 * Exercises asset, template and scene loading with a few reflected types and JSON files written to
 * a temporary data root. The Describe functions give the field names that the JSON uses, and the
 * registration macros let files name the types. Each test loads something through Assets,
 * SceneFile or SceneManager and inspects the objects that come out, while ScopedLogCapture
 * collects the warnings that bad input must cause. Asynchronous requests finish on a harness step,
 * so those tests step a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Platform;

namespace AssetsTestTypes {

enum class Loot { None, Coins, Ammo };
// The unnamed parameter just selects the overload for Loot. The static local keeps the returned
// reference valid, and its list holds the names a file may use, so "Gems" in the odd asset is
// refused.
inline const EnumInfo& DescribeEnum(Loot) {
    static const auto info = EnumInfo::Make<Loot>("Loot", {{"None", Loot::None}, {"Coins", Loot::Coins}, {"Ammo", Loot::Ammo}});
    return info;
}

// Never registered itself: it is used as a value inside the other types, where its fields are
// reached by paths such as "drop.count" or "drops[0].loot".
struct Drop {
    Loot loot = Loot::None;
    int count = 0;
    static void Describe(TypeBuilder<Drop>& aType) {
        aType.Field("loot", &Drop::loot).Serialized();
        aType.Field("count", &Drop::count).Serialized();
    }
};

struct LootTable : Asset {
    std::string title;
    std::vector<Drop> drops;
    float chance = 0.0f;
    static void Describe(TypeBuilder<LootTable>& aType) {
        aType.Base<Asset>();
        aType.Field("title", &LootTable::title).Serialized();
        aType.Field("drops", &LootTable::drops).Serialized();
        aType.Field("chance", &LootTable::chance).Serialized();
    }
};

// Serves as the wrong type to ask for when a path holds a LootTable.
struct OtherAsset : Asset {
    static void Describe(TypeBuilder<OtherAsset>& aType) { aType.Base<Asset>(); }
};

// Its described fields cover the kinds of value a file can set: a number, a vector, a raw
// component pointer, references to an object and to a component, a shared asset and a nested
// struct.
struct Crate : SceneComponent {
    float health = 10.0f;
    Vec3 offset;
    Transform* lid = nullptr;
    Ref<SceneObject> owner;
    Ref<Crate> partner; // another crate: {"ref": id, "index": n} picks among an object's crates
    std::shared_ptr<LootTable> table;
    Drop drop;
    bool wokeWithHealth = false;
    // Holds the health seen by OnWake, which shows whether values were filled in before the wake.
    // It starts at -1, a value none of the files use, and is not described, so files cannot set
    // it.
    float healthAtWake = -1.0f;
    void OnWake() override { healthAtWake = health; }
    static void Describe(TypeBuilder<Crate>& aType) {
        aType.Base<SceneComponent>();
        aType.Field("health", &Crate::health).Serialized();
        aType.Field("offset", &Crate::offset).Serialized();
        aType.Field("lid", &Crate::lid).Serialized();
        aType.Field("owner", &Crate::owner).Serialized();
        aType.Field("partner", &Crate::partner).Serialized();
        aType.Field("table", &Crate::table).Serialized();
        aType.Field("drop", &Crate::drop).Serialized();
    }
};

} // namespace AssetsTestTypes

// The macro takes the qualified C++ names, while the files say plain "LootTable" or "Crate".
PLATFORM_REGISTER_TYPE(AssetsTestTypes::LootTable)
PLATFORM_REGISTER_TYPE(AssetsTestTypes::OtherAsset)
PLATFORM_REGISTER_TYPE(AssetsTestTypes::Crate)

using namespace AssetsTestTypes;

namespace {

class AssetsTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        HarnessOptions options;
        harness = std::make_unique<TestHarness>(options);
        root = harness->TemporaryDir() + "/data";
        Assets::SetRoot(root);
        // The second drop leaves out its count, which then stays at the member's default of 0.
        Write(
            "Data/loot.asset.json",
            R"({"type": "LootTable", "fields": {"title": "Chest", "chance": 0.25, "drops": [{"loot": "Coins", "count": 3}, {"loot": "Ammo"}]}})");
        // Cut off in the middle of an object, so it cannot be parsed at all.
        Write("Data/broken.asset.json", R"({"type": "LootTable", "fields": {)");
        // Valid JSON with three wrong values: text for a number, a field that does not exist and
        // an enum name that is not listed.
        Write("Data/odd.asset.json", R"({"type": "LootTable", "fields": {"chance": "high", "nothing": 1, "drops": [{"loot": "Gems"}]}})");
        // A "ref" is the id of an object in the same file, and the field's type decides what it
        // yields: "lid" gets the Transform of object 2, "owner" gets object 1 itself. The offset
        // gives two numbers for a three-part vector.
        Write("Prefabs/Crate.prefab.json", R"({"objects": [
            {"id": 1, "name": "Crate", "layer": 3, "components": [{"type": "Crate", "fields": {
                "health": 20, "offset": [1, 2], "lid": {"ref": 2}, "owner": {"ref": 1}, "table": {"asset": "Data/loot"}}}]},
            {"id": 2, "parent": 1, "name": "Lid", "transform": {"position": [0, 1, 0], "rotation": 90}}
        ]})");
        // Ids count per file, so the scene's 1 and 2 do not clash with those inside the crate
        // template. An override without a path applies to the root of the instance, and "Lid"
        // names the child below it. Secret is active itself but sits under the inactive Vault.
        Write("Scenes/Level.scene.json", R"({"objects": [
            {"id": 1, "name": "Contents"},
            {"id": 2, "parent": 1, "template": "Prefabs/Crate", "name": "Crate A",
             "overrides": [{"component": "Crate", "field": "health", "value": 55},
                           {"path": "Lid", "component": "Transform", "field": "localScale", "value": [2, 2, 1]}]},
            {"id": 3, "name": "Vault", "active": false},
            {"id": 4, "parent": 3, "name": "Secret", "components": [{"type": "Crate", "fields": {"owner": {"ref": 1}}}]}
        ]})");
    }
    // The harness goes first and takes its temporary folder along; then the global asset root
    // returns to its usual value.
    void TearDown() override {
        harness.reset();
        Assets::SetRoot("data");
    }
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Files::WriteText(root + "/" + aPath, aText)); }

    std::unique_ptr<TestHarness> harness;
    std::string root;
};

} // namespace

TEST_F(AssetsTest, LoadsADataAssetByPathAndCachesIt) {
    std::shared_ptr<LootTable> table = Assets::Load<LootTable>("Data/loot");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->title, "Chest");
    EXPECT_FLOAT_EQ(table->chance, 0.25f);
    ASSERT_EQ(table->drops.size(), 2u);
    EXPECT_EQ(table->drops[0].loot, Loot::Coins);
    EXPECT_EQ(table->drops[0].count, 3);
    EXPECT_EQ(table->drops[1].loot, Loot::Ammo);
    EXPECT_EQ(table->Path(), "Data/loot");
    // Equal pointers show that the second load returned the cached object instead of reading the
    // file into a new one.
    EXPECT_EQ(Assets::Load<LootTable>("Data/loot"), table);
}

TEST_F(AssetsTest, AMissingOrMalformedFileWarnsNamingItAndYieldsNone) {
    // Covers a file that is not there, one that cannot be parsed and a path that climbs out of the
    // data root. Each must yield null.
    const struct {
        const char* path;
        const char* warningNames;
    } cases[] = {
        {"Data/missing", "Data/missing"},
        {"Data/broken", "Data/broken.asset.json"},
        {"../outside", "../outside"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(Assets::Load<LootTable>(c.path), nullptr) << c.path;
        // A failed load logs exactly one warning. This is asserted because the next lines read
        // entry 0.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.path;
        EXPECT_EQ(capture.Entries()[0].severity, LogSeverity::Warning);
        EXPECT_TRUE(capture.Contains(c.warningNames)) << capture.Entries()[0].text;
    }
    ScopedLogCapture capture;
    // The file itself loads well, but its object is a LootTable, so the request for another type
    // yields null and the warning tells the actual type.
    EXPECT_EQ(Assets::Load<OtherAsset>("Data/loot"), nullptr);
    EXPECT_TRUE(capture.Contains("is a LootTable"));
}

TEST_F(AssetsTest, BadFieldValuesWarnNamingFileAndFieldAndKeepTheirDefaults) {
    ScopedLogCapture capture;
    std::shared_ptr<LootTable> table = Assets::Load<LootTable>("Data/odd");
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->chance, 0.0f);
    // The element with the bad name is still added to the list, with its loot left at None.
    ASSERT_EQ(table->drops.size(), 1u);
    EXPECT_EQ(table->drops[0].loot, Loot::None);
    EXPECT_TRUE(capture.Contains("odd.asset.json`, field `chance`: expects a number"));
    EXPECT_TRUE(capture.Contains("field `nothing`"));
    EXPECT_TRUE(capture.Contains("field `drops[0].loot`: expects a name of Loot"));
}

TEST_F(AssetsTest, InstantiateWakesTheCopyAtOnceRemapsItsOwnReferencesAndKeepsAssets) {
    std::shared_ptr<Template> crate = Assets::Load<Template>("Prefabs/Crate");
    ASSERT_NE(crate, nullptr);
    const Crate* original = crate->Root().GetComponent<Crate>();
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->IsAwake()); // templates sleep

    // An override holds path, component, field and value. The empty path means the copy's root,
    // and "drop.count" steps into the nested struct. Health is 10 by default, 20 in the template
    // and 42 here, so a wake before the overrides would have recorded 20.
    SceneObject& copy = Instantiate(*crate, nullptr, false, {{"", "Crate", "health", 42}, {"", "Crate", "drop.count", 7}});
    Crate* component = copy.GetComponent<Crate>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsAwake());
    EXPECT_FLOAT_EQ(component->healthAtWake, 42.0f); // the override came before the wake
    EXPECT_EQ(component->drop.count, 7);
    EXPECT_EQ(copy.GetName(), "Crate");
    EXPECT_EQ(copy.GetLayer(), 3);
    Transform* lid = copy.GetTransform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(component->lid, lid); // its own child, not the template's
    EXPECT_EQ(component->owner.Get(), &copy);
    EXPECT_EQ(component->table, original->table); // the asset is shared
    // Rules out that the comparison above passed on two null tables.
    EXPECT_NE(component->table, nullptr);
    EXPECT_NEAR(lid->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(component->offset.y, 2.0f);

    ScopedLogCapture capture;
    // One override names a child that does not exist, the other an unknown field. Each is skipped
    // with its own warning, hence the count of 2, and the copy is still made.
    Instantiate(*crate, nullptr, false, {{"Nowhere", "Crate", "health", 1}, {"", "Crate", "colour", 1}});
    EXPECT_EQ(capture.Count("the override is skipped"), 2);
}

TEST_F(AssetsTest, AnAdditiveLoadHoldsAtNineTenthsUntilActivation) {
    // Progress is 0 on request and 0.9 after one frame, where it stays for as long as activation
    // is withheld, however many frames pass. Until then the scene's objects cannot be found.
    std::shared_ptr<SceneOperation> load = SceneManager::LoadSceneAsync("Level");
    load->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    harness->Step(1);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    harness->Step(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneManager::FindActive("Contents"), nullptr);

    bool completed = false;
    // The callback writes to a local variable by reference, so it has to run before the test ends;
    // the step below completes the load and calls it.
    load->OnCompleted([&](SceneOperation&) { completed = true; });
    load->SetAllowActivation(true);
    harness->Step(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    SceneObject* contents = SceneManager::FindActive("Contents");
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(SceneManager::FindActive("Secret"), nullptr); // under an inactive parent
    Transform* instance = contents->GetTransform().Find("Crate A");
    ASSERT_NE(instance, nullptr);
    Crate* crate = instance->GetSceneObject().GetComponent<Crate>();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->IsAwake());
    // The scene's override of 55 wins over the 20 in the template.
    EXPECT_FLOAT_EQ(crate->health, 55.0f);
    EXPECT_FLOAT_EQ(instance->Find("Lid")->LocalScale().x, 2.0f);
    EXPECT_EQ(crate->lid, instance->Find("Lid")); // remapped inside the instance
    EXPECT_EQ(load->GetScene()->Name(), "Level");

    // The Ref turns null when its object is destroyed, so it can be asked after the unload, when
    // the raw pointer contents would dangle.
    Ref<SceneObject> ref(contents);
    std::shared_ptr<SceneOperation> unload = SceneManager::UnloadSceneAsync("Level");
    harness->Step(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(SceneManager::GetScene("Level"), nullptr);
}

TEST_F(AssetsTest, AMissingSceneFailsTheOperationWithAWarning) {
    ScopedLogCapture capture;
    std::shared_ptr<SceneOperation> load = SceneManager::LoadSceneAsync("Nowhere");
    harness->Step(1);
    EXPECT_TRUE(load->IsDone());
    // A failed operation also counts as done, so code that waits for IsDone does not wait forever
    // and must ask Failed to tell the outcomes apart.
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture.Contains("Scenes/Nowhere.scene.json"));
}

TEST_F(AssetsTest, SceneFilesWarnAboutUnknownTypesAndBadReferencesAndGoOn) {
    // Holds five mistakes: an unknown component type, a reference to a missing id, a boolean for a
    // number, a missing parent and an unknown layer name. None of them stops the load.
    Write("Scenes/Bad.scene.json", R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "NoSuchComponent"}, {"type": "Crate", "fields": {"lid": {"ref": 9}, "health": true}}]},
        {"id": 2, "parent": 7, "name": "Orphan", "layer": "NoLayer"}
    ]})");
    ScopedLogCapture capture;
    std::unique_ptr<Scene> scene = SceneFile::LoadScene("Bad");
    ASSERT_NE(scene, nullptr);
    // Orphan's parent 7 does not exist, so it is kept as a second root beside A.
    EXPECT_EQ(scene->Roots().size(), 2u);
    EXPECT_TRUE(capture.Contains("object `A`: unknown component type `NoSuchComponent`"));
    EXPECT_TRUE(capture.Contains("no object has id 9"));
    EXPECT_TRUE(capture.Contains("field `Crate.health`: expects a number"));
    EXPECT_TRUE(capture.Contains("object `Orphan`, field `parent`"));
    EXPECT_TRUE(capture.Contains("object `Orphan`, field `layer`"));
}

TEST_F(AssetsTest, AReferenceWithAnIndexPicksAmongAnObjectsComponentsOfItsType) {
    // The index counts the components of the referenced type on the object, from 0, and is 0 when
    // left out. First therefore gets the crate with health 1 and Second the one with health 2.
    // Index 2 is past the last crate, and -1 is below the accepted range.
    Write("Scenes/Pairs.scene.json", R"({"objects": [
        {"id": 1, "name": "Stack", "components": [{"type": "Crate", "fields": {"health": 1}}, {"type": "Crate", "fields": {"health": 2}}]},
        {"id": 2, "name": "First", "components": [{"type": "Crate", "fields": {"partner": {"ref": 1}}}]},
        {"id": 3, "name": "Second", "components": [{"type": "Crate", "fields": {"partner": {"ref": 1, "index": 1}}}]},
        {"id": 4, "name": "Beyond", "components": [{"type": "Crate", "fields": {"partner": {"ref": 1, "index": 2}}}]},
        {"id": 5, "name": "Negative", "components": [{"type": "Crate", "fields": {"partner": {"ref": 1, "index": -1}}}]}
    ]})");
    ScopedLogCapture capture;
    std::unique_ptr<Scene> scene = SceneFile::LoadScene("Pairs");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Roots().size(), 5u);
    // Takes the position among the roots, not the id: position 1 is the object with id 2.
    auto partner = [&](size_t aRoot) { return scene->Roots()[aRoot]->GetComponent<Crate>()->partner.Get(); };
    ASSERT_NE(partner(1), nullptr);
    ASSERT_NE(partner(2), nullptr);
    EXPECT_EQ(partner(1)->health, 1.0f);
    EXPECT_EQ(partner(2)->health, 2.0f);
    EXPECT_EQ(partner(3), nullptr);
    EXPECT_EQ(partner(4), nullptr);
    // Comes from index 2, which is a permitted number but finds no third crate; the range message
    // below comes from -1.
    EXPECT_TRUE(capture.Contains("object 1 (`Stack`) has nothing of the referenced type"));
    EXPECT_TRUE(capture.Contains("\"index\": 0..1000"));
}

TEST_F(AssetsTest, LoadsByAddressAsynchronouslyOnTheMainThread) {
    std::shared_ptr<Object> delivered;
    std::shared_ptr<AssetRequest> request =
        Assets::LoadAsync("Data/loot", [&](const std::shared_ptr<Object>& aAsset) { delivered = aAsset; });
    // Nothing is delivered inside the call itself; the request completes during the next step.
    EXPECT_FALSE(request->IsDone());
    harness->Step(1);
    ASSERT_TRUE(request->IsDone());
    // The callback receives a plain Object, so the type is checked with a cast.
    EXPECT_NE(dynamic_cast<LootTable*>(delivered.get()), nullptr);
    EXPECT_EQ(Assets::Load<LootTable>("Data/loot").get(), delivered.get()); // cached

    ScopedLogCapture capture;
    // The callback can be left out. A missing asset still completes the request, with a null
    // result and a warning.
    std::shared_ptr<AssetRequest> missing = Assets::LoadAsync("Data/none");
    harness->Step(1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_TRUE(capture.Contains("Data/none"));
}

TEST_F(AssetsTest, ReachesTexturesAndAtlasesByResourcePath) {
    Image image(4, 2);
    image.At(3, 1)[0] = 200;
    image.At(3, 1)[3] = 255;
    Write("Sprites/sheet.texture.json", R"({"pixelsPerUnit": 32})");
    ASSERT_TRUE(PngFile::Write(root + "/Sprites/sheet.png", image));
    // The two rectangles split the 4x2 picture into a left and a right half, each 2 pixels wide.
    Write("Sprites/sheet.atlas.json", R"({"sprites": [{"name": "left", "rect": [0, 0, 2, 2]}, {"name": "right", "rect": [2, 0, 2, 2]}]})");
    std::shared_ptr<Atlas> atlas = Assets::Load<Atlas>("Sprites/sheet"); // the atlas comes before its picture
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    EXPECT_NE(atlas->GetSprite("right"), nullptr);
    // The atlas and the picture share one path, so the extension is given to pick the picture.
    std::shared_ptr<Object> texture = Assets::LoadObject("Sprites/sheet", ".png");
    ASSERT_NE(std::dynamic_pointer_cast<Texture2D>(texture), nullptr);

    ScopedLogCapture capture;
    // Plain text under a picture's name: the file is found but cannot be decoded, so the load
    // yields null and the warning names it.
    Write("Sprites/bad.png", "not a png");
    EXPECT_EQ(Assets::Load<Texture2D>("Sprites/bad"), nullptr);
    EXPECT_TRUE(capture.Contains("bad.png"));
}
