/*
 * Exercises supply and hero spawning against a live game world: points are placed in a level,
 * triggered by name or by direct call, and judged by the entities, camera targets and counters
 * left behind. The fixture builds the world, the spawn system and a camera before each test, and
 * its point-building helper wires new points to that camera and to the current templates.
 * Templates must therefore be set before a point is built. The table-driven test shares one
 * fixture object and rebuilds the world after each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/creatures/SpawnPoint.h"
#include "game/creatures/SpawnPointSystem.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/core/LogSink.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// Shared by the points' chest mask and the hand-placed chest below; the two must agree or the
// overlap case would test nothing.
constexpr int kChestLayer = 13;

class SpawnPointTest : public HeroWorld {
public: // the cases below reach the fixture through a reference
    using HeroWorld::Step;
    // Order matters: the base world comes first, and the camera object must exist before the
    // manager, which is given only its name.
    void SetUp() override {
        HeroWorld::SetUp();
        spawns = &Kelmont::KelEngine::Add<SpawnPointSystem>(SpawnPointSystem::kPriority);
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<Platform::Camera>();
        follow = &cameraObject.AddComponent<Platform::CameraFollow2D>();
        follow->updateMode = Platform::CameraUpdate2D::Manual;
        camera = std::make_unique<CameraManager>("Main Camera");
        level = &SceneObject::Create("Contents");
    }
    // The manager is released while the world it was built on still stands; only then is the base
    // torn down.
    void TearDown() override {
        camera.reset();
        HeroWorld::TearDown();
    }

    // The shipped hero template, and a chest template.
    static std::shared_ptr<Platform::Template> HeroTemplate() { return Platform::Assets::Load<Platform::Template>("Prefabs/Hero"); }
    // Built detached, so the original never stands in the scene as a chest. Count needs both the
    // entity component and this exact name to find the copies. No collider is added, so a dropped
    // copy cannot act as an obstacle to later drops.
    static std::shared_ptr<Platform::Template> ChestTemplate() {
        std::unique_ptr<SceneObject> chest = SceneObject::CreateDetached("SupplyChest");
        chest->AddComponent<Kelmont::KelEntity>();
        return std::make_shared<Platform::Template>(std::move(chest));
    }
    // Builds the point while its object is inactive, so activation and registration happen only
    // once every field is set. aTune runs after the defaults and can override any of them,
    // including the templates, which are copied here: changing the fixture's templates later does
    // not reach an existing point.
    SpawnPoint& Point(const std::string& aName, Vec3 aAt, const std::function<void(SpawnPoint&)>& aTune = {}) {
        SceneObject& object = SceneObject::Create(aName, &level->GetTransform());
        object.SetActive(false);
        object.GetTransform().SetPosition(aAt);
        object.AddComponent<Kelmont::KelEntity>();
        SpawnPoint& point = object.AddComponent<SpawnPoint>();
        point.isActive = true;
        point.cameraManager = camera.get();
        point.playerPrefab = heroTemplate;
        point.supplyPrefab = chestTemplate;
        point.chestMask.Add(kChestLayer);
        if (aTune)
            aTune(point);
        object.SetActive(true);
        Kelmont::KelEngine::AddEntity(object);
        return point;
    }
    // Counts registered entities by exact object name, skipping null entries in the list. It is
    // static, so the captureless lambdas below can call it without a fixture reference.
    static int Count(const std::string& aName) {
        int count = 0;
        for (Kelmont::KelEntity* entity : Kelmont::KelEngine::Entities())
            if (entity != nullptr && entity->GetSceneObject().GetName() == aName)
                ++count;
        return count;
    }

    SpawnPointSystem* spawns = nullptr;
    Platform::CameraFollow2D* follow = nullptr;
    std::unique_ptr<CameraManager> camera;
    SceneObject* level = nullptr;
    // Null until a test loads it, so cases without a hero need not load the asset. SetUp does not
    // clear it, so in the case table it stays loaded for later cases.
    std::shared_ptr<Platform::Template> heroTemplate;
    std::shared_ptr<Platform::Template> chestTemplate = ChestTemplate();
};

} // namespace

TEST_F(SpawnPointTest, ThePointNamedInTheSaveSpawnsTheHeroThereUnderTheCamera) {
    heroTemplate = HeroTemplate();
    // The offset is added to the point's position: 4 + 0.5 = 4.5 and 1 + 0.25 = 1.25, as checked
    // below.
    SpawnPoint& entry = Point("spawn_point", {4.0f, 1.0f, 0.0f}, [](SpawnPoint& aPoint) { aPoint.spawnPoints = {{0.5f, 0.25f}}; });
    SpawnPoint& other = Point("checkpoint", {9.0f, 1.0f, 0.0f});
    spawns->ActivateSpawnPoint("spawn_point");
    auto heroes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    ASSERT_EQ(heroes->Count(), 1);
    PlayerNode& hero = *(*heroes)[0];
    EXPECT_EQ(hero.Transform->GetSceneObject().GetName(), "Hero");
    // The hero becomes a child of the level, a sibling of the point rather than its child.
    EXPECT_EQ(hero.Transform->Parent(), &level->GetTransform());
    EXPECT_FLOAT_EQ(hero.Transform->Position().x, 4.5f);
    EXPECT_FLOAT_EQ(hero.Transform->Position().y, 1.25f);
    ASSERT_EQ(follow->Targets().size(), 1u);
    EXPECT_TRUE(camera->IsInfluence());
    EXPECT_TRUE(entry.IsActive);
    EXPECT_FALSE(other.IsActive);
    EXPECT_EQ(entry.SpawnCount(), 1);
}

TEST_F(SpawnPointTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(SpawnPointTest&)> run;
    };
    const Case cases[] = {
        {"no offsets: the hero appears at the point itself",
         [](SpawnPointTest& t) {
             t.heroTemplate = t.HeroTemplate();
             SpawnPoint& point = t.Point("p", {2.0f, 3.0f, 0.0f});
             point.SpawnCharacter();
             auto heroes = Kelmont::KelEngine::GetNodes<PlayerNode>();
             ASSERT_EQ(heroes->Count(), 1);
             EXPECT_FLOAT_EQ((*heroes)[0]->Transform->Position().x, 2.0f);
             EXPECT_FLOAT_EQ((*heroes)[0]->Transform->Position().y, 3.0f);
         }},
        {"two points of one name: a hero at each, both active",
         [](SpawnPointTest& t) {
             t.heroTemplate = t.HeroTemplate();
             SpawnPoint& a = t.Point("twin", {0.0f, 0.0f, 0.0f});
             SpawnPoint& b = t.Point("twin", {5.0f, 0.0f, 0.0f});
             t.spawns->ActivateSpawnPoint("twin");
             // Activation by name does not stop at the first match, and each hero becomes its own
             // camera target.
             EXPECT_EQ(Kelmont::KelEngine::GetNodes<PlayerNode>()->Count(), 2);
             EXPECT_TRUE(a.IsActive && b.IsActive);
             EXPECT_EQ(t.follow->Targets().size(), 2u);
         }},
        {"a chest 0.1 from the supply spot: nothing dropped, nothing counted",
         [](SpawnPointTest& t) {
             // The supply offset is added on top of the spawn offset: 0 + 1 + 1 puts the spot at x
             // = 2.0, so the chest at 2.1 is 0.1 away.
             SpawnPoint& point = t.Point("p", {0.0f, 0.0f, 0.0f}, [](SpawnPoint& aPoint) {
                 aPoint.spawnPoints = {{1.0f, 0.0f}};
                 aPoint.supplyPoints = {{1.0f, 0.0f}};
             });
             SceneObject& standing = SceneObject::Create("OldChest");
             standing.SetLayer(kChestLayer);
             standing.SetTag("Chest");
             standing.GetTransform().SetPosition({2.1f, 0.0f, 0.0f});
             // The box spans x 2.075 to 2.125 and does not cover the spot itself, so the check has
             // to search an area around it.
             standing.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.05f, 0.05f});
             // Lets physics take in the new collider before the drop looks for it.
             t.Step();
             point.DropExtraSupply(0);
             EXPECT_EQ(Count("SupplyChest"), 0);
             // A refused drop does not use up the supply, which is why the same index succeeds
             // once the tag changes.
             EXPECT_EQ(point.SuppliesSpawned(), 0);
             standing.SetTag("Untagged"); // another object there does not stop it
             point.DropExtraSupply(0);
             EXPECT_EQ(Count("SupplyChest"), 1);
         }},
        {"at most maxSuppliesChests chests however often",
         [](SpawnPointTest& t) {
             SpawnPoint& point = t.Point("p", {0.0f, 0.0f, 0.0f}, [](SpawnPoint& aPoint) {
                 aPoint.spawnPoints = {{0.0f, 0.0f}, {3.0f, 0.0f}};
                 aPoint.supplyPoints = {{1.0f, 0.0f}, {1.0f, 0.0f}};
             });
             // Asks for indices 0, 1, 0, 1, 0; the two spots lie at x = 1 and x = 4, and only two
             // chests result.
             for (int i = 0; i < 5; ++i)
                 point.DropExtraSupply(i % 2);
             point.DropExtraSupply(2); // outside the offsets
             point.DropExtraSupply(-1);
             EXPECT_EQ(Count("SupplyChest"), 2);
             EXPECT_FALSE(point.HasSupplyChest());
         }},
        {"an entry point counts respawns only after its first spawn",
         [](SpawnPointTest& t) {
             t.heroTemplate = t.HeroTemplate();
             SpawnPoint& entry = t.Point("entry", {0.0f, 0.0f, 0.0f}, [](SpawnPoint& aPoint) { aPoint.isEntry = true; });
             SpawnPoint& plain = t.Point("plain", {9.0f, 0.0f, 0.0f});
             // The first spawn at an entry point leaves the flag unset; the respawn after it sets
             // it. A plain point sets it on a respawn without any earlier spawn.
             entry.SpawnCharacter();
             EXPECT_FALSE(entry.IsSpawnedAny());
             SceneObject& hero = (*Kelmont::KelEngine::GetNodes<PlayerNode>())[0]->Transform->GetSceneObject();
             entry.RespawnCharacter(hero, false);
             EXPECT_TRUE(entry.IsSpawnedAny());
             EXPECT_FALSE(plain.IsSpawnedAny());
             plain.RespawnCharacter(hero, true);
             EXPECT_TRUE(plain.IsSpawnedAny());
         }},
        {"Activate on a once-only point activates it, then it is off",
         [](SpawnPointTest& t) {
             SpawnPoint& first = t.Point("a", {0.0f, 0.0f, 0.0f});
             SpawnPoint& once = t.Point("b", {4.0f, 0.0f, 0.0f}, [](SpawnPoint& aPoint) { aPoint.isOnce = true; });
             // IsActive is the current state, whereas isActive is the setting that permits
             // activation. Marking the first point shows that activating another takes the state
             // away from it.
             first.IsActive = true;
             EXPECT_TRUE(once.CallAction(nullptr, "Activate", ""));
             EXPECT_TRUE(once.IsActive);
             EXPECT_FALSE(first.IsActive);
             EXPECT_FALSE(once.isActive);
             first.IsActive = true;
             // With isActive now false the call is refused, and the refusal must leave the
             // currently active point alone.
             EXPECT_FALSE(once.CallAction(nullptr, "Activate", ""));
             EXPECT_TRUE(first.IsActive);
             EXPECT_EQ(once.Ports(), (std::vector<std::string>{"Default", "Activate"}));
         }},
        {"missing templates and a non-entity warn naming the point and do nothing",
         [](SpawnPointTest& t) {
             // Offsets are filled in so that index 0 is valid and the drop fails on the missing
             // template, not on the range.
             SpawnPoint& bare = t.Point("bare_point", {0.0f, 0.0f, 0.0f}, [](SpawnPoint& aPoint) {
                 aPoint.playerPrefab = nullptr;
                 aPoint.supplyPrefab = nullptr;
                 aPoint.spawnPoints = {{0.0f, 0.0f}};
                 aPoint.supplyPoints = {{1.0f, 0.0f}};
             });
             Platform::ScopedLogCapture log;
             bare.SpawnCharacter();
             bare.DropExtraSupply(0);
             SceneObject& prop = SceneObject::Create("prop");
             bare.RespawnCharacter(prop, false);
             // One warning per call: no hero template, no chest template, and a respawn target
             // without an entity component.
             EXPECT_EQ(log.Count("bare_point"), 3);
             EXPECT_EQ(bare.SpawnCount(), 0);
             EXPECT_EQ(bare.SuppliesSpawned(), 0);
             EXPECT_EQ(Kelmont::KelEngine::GetNodes<PlayerNode>()->Count(), 0);
         }},
    };
    // A fatal assertion inside a lambda leaves only that lambda, so the world is still rebuilt and
    // the remaining cases run. The last SetUp is paired with the framework's own TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        TearDown();
        SetUp();
    }
}
