/*
 * Follows things from death to ragdoll and on to the ragdoll's fading out. Each thing's spawner
 * lists templates by facing, from which ready copies are put in a shared pool; when health reaches
 * 0, the spawn system takes a copy in the next engine run, and the ragdoll system then ages and
 * fades it. The fixture wires both systems and a ticker to a harness, so a test kills a thing,
 * steps at least one frame and then inspects the pool's copies. The last two tests check the
 * hero's money arithmetic without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/DropperNode.h"
#include "game/core/scenarios/Service.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureEquipment.h"
#include "game/creatures/CreatureSkin.h"
#include "game/creatures/RagdollFragment.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollPlayer.h"
#include "game/creatures/RagdollPool.h"
#include "game/creatures/RagdollSpawner.h"
#include "game/creatures/RagdollSystem.h"
#include "game/creatures/SpawnRagdollSystem.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "game/progress/AwesomeService.h"
#include "platform/assets/Template.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Platform::SceneObject;

namespace {

// Runs the engine's systems once a frame, as the game's ticker does.
class EngineTicker : public Platform::SceneComponent {
public:
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

// For a coin, aValue is its worth, stored in the consumable's quantity: gold made with 10 counts
// as 10 units of money. Stacking is on so that many units fit in one inventory entry.
std::shared_ptr<ThingPreset> MakeThing(const std::string& aName, ThingKind aKind, ConsumableKind aConsumable = ConsumableKind::None,
                                       int aValue = 0) {
    auto thing = std::make_shared<ThingPreset>();
    thing->SetName(aName);
    thing->kind = aKind;
    thing->canStack = true;
    thing->consumable.kind = aConsumable;
    thing->consumable.quantity = aValue;
    return thing;
}

// A world of things that die and the two ragdoll systems, ten frames a second.
class RagdollWorld : public ::Testing::FreshStateTest {
public:
    struct Part {
        std::string name;
        RagdollPart part;
        float mass = 1.0f;
    };

    void SetUp() override {
        Platform::HarnessOptions options;
        // A tenth of a second per frame makes frame counts readable as time: 80 steps are 8
        // seconds.
        options.frameSeconds = 0.1;
        harness = std::make_unique<Platform::TestHarness>(options);
        // One pool is shared by the ragdoll system and the spawner of each thing built below, so
        // the tests can read the copies through this pointer.
        pool = std::make_shared<RagdollPool>();
        services = &Kelmont::KelEngine::Add<Service>(200);
        services->Create<AwesomeService>();
        spawnSystem = &Kelmont::KelEngine::Add<SpawnRagdollSystem>(SpawnRagdollSystem::kPriority);
        ragdollSystem = &Kelmont::KelEngine::Add<RagdollSystem>(RagdollSystem::kPriority);
        ragdollSystem->RagdollPool = pool;
        things = std::make_shared<ThingsDB>();
        spawnSystem->ThingsDB = things;
        AddDropperPool();
        // Stepping the harness reaches the engine's systems through this component; without it a
        // death would stay unprocessed.
        SceneObject::Create("Ticker").AddComponent<EngineTicker>();
    }
    void TearDown() override {
        // The counter is static and outlives the world. A test that runs the engine's clean-up
        // leaves it low, while the sorting test expects to start from 100.
        RagdollObject::DisplayIndex = 100;
        harness.reset();
    }

    static void AddDropperPool() {
        std::unique_ptr<SceneObject> root = SceneObject::CreateDetached(RagdollObject::kDropperName);
        // The prefab is built detached and inactive, so it serves as a model to copy and not as a
        // live dropper.
        root->SetActive(false);
        root->AddComponent<Kelmont::KelPoolable>();
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Dropper>();
        root->AddComponent<Inventory>();
        Kelmont::KelPoolPreset::Item item;
        item.prefab = std::make_shared<Platform::Template>(std::move(root));
        // DroppersTaken subtracts from this same 4; change both together.
        item.initialSize = 4;
        Kelmont::KelPool::Add(item);
    }
    // The container's count is what is still waiting in the pool, so the difference from the
    // initial size is the number handed out. Tests that loop over cases compare it before and
    // after, as earlier cases may have taken some.
    static int DroppersTaken() { return 4 - Kelmont::KelPool::GetContainer(RagdollObject::kDropperName)->Count(); }

    /// A ragdoll template named aName whose children are the parts, each with a body and an
    /// effect table; a child named "Loose" without a fragment when asked.
    static std::shared_ptr<Platform::Template> RagdollTemplate(const std::string& aName, const std::vector<Part>& aParts,
                                                               bool aHero = false, bool aLooseChild = false) {
        std::unique_ptr<SceneObject> root = SceneObject::CreateDetached(aName);
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Platform::SortingGroup>();
        auto& ragdoll = root->AddComponent<RagdollObject>();
        // The hero's ragdoll must stay on the ground, so it is the one built without automatic
        // hiding.
        ragdoll.autoHide = !aHero;
        RagdollPlayer* player = aHero ? &root->AddComponent<RagdollPlayer>() : nullptr;
        for (const Part& part : aParts) {
            std::unique_ptr<SceneObject> child = SceneObject::CreateDetached(part.name);
            auto& renderer = child->AddComponent<Platform::SpriteRenderer>();
            auto& body = child->AddComponent<Platform::Body2DComponent>();
            body.mass = part.mass;
            // Without gravity a piece moves only when something pushes it, which keeps the speeds
            // in the melee test exact.
            body.gravityScale = 0.0f;
            child->AddComponent<Kelmont::KelEntity>();
            auto& spawner = child->AddComponent<Kelmont::KelEffectSpawner>();
            // One effect, under the name that the zombie's head entry asks the body to play.
            spawner.effects.resize(1);
            spawner.effects[0].name = "fx_blood";
            auto& fragment = child->AddComponent<RagdollFragment>();
            fragment.part = part.part;
            fragment.enableSkin = true;
            if (player != nullptr)
                player->fragments.push_back({part.name, part.part, &renderer, &child->GetTransform()});
            // Adopted last, once the child is complete. Moving the unique_ptr does not move the
            // object, so the renderer and transform pointers listed for the hero stay valid.
            root->AdoptChild(std::move(child));
        }
        if (aLooseChild)
            root->AdoptChild(SceneObject::CreateDetached("Loose"));
        return std::make_shared<Platform::Template>(std::move(root));
    }

    /// The zombie's ragdoll: head, body, helmet, shield, bomb, listed for the Green skin; the head
    /// plays blood on the body; the helmet drops `helmet_01` at aHelmetChance.
    std::shared_ptr<Platform::Template> ZombieRagdoll(float aHelmetChance) {
        // The order of these parts matters, since the fragments are looked up by child index
        // below: 0 head, 1 body, 2 helmet, 3 shield, 4 bomb.
        auto tmpl = RagdollTemplate("ZombieRagdoll", {{"Head", RagdollPart::Head},
                                                      {"Body", RagdollPart::Body},
                                                      {"Helmet", RagdollPart::Helmet},
                                                      {"Shield", RagdollPart::Shield},
                                                      {"Bomb", RagdollPart::Bomb}});
        const SceneObject& root = tmpl->Root();
        auto& ragdoll = *root.GetComponent<RagdollObject>();
        auto fragmentOf = [&root](size_t aIndex) { return root.Children()[aIndex]->GetComponent<RagdollFragment>(); };
        helmet = MakeThing("helmet_01", ThingKind::Helmet);
        // Each entry holds a fragment, the effects it plays on other fragments, its skins, whether
        // it drops, the chance and the thing dropped. The body has no entry of its own and appears
        // just as the target of the head's blood.
        ragdoll.fragments = {
            {fragmentOf(0), {{fragmentOf(1), "fx_blood"}}, RagdollSkinMask::Green, false, 0.0f, nullptr},
            {fragmentOf(2), {}, RagdollSkinMask::Green, true, aHelmetChance, helmet},
            {fragmentOf(3), {}, RagdollSkinMask::Green, false, 0.0f, nullptr},
            {fragmentOf(4), {}, RagdollSkinMask::Green, false, 0.0f, nullptr},
        };
        return tmpl;
    }

    /// A living thing of that kind at aX in the engine, its spawner listing the templates per
    /// direction. Creatures get an animated body (container "Rig") and a green skin.
    SceneObject& Thing(const std::string& aName, GameObjectKind aKind,
                       const std::vector<std::pair<RagdollDirection, std::shared_ptr<Platform::Template>>>& aRagdolls, float aX = 0.0f,
                       bool aHelmet = false) {
        SceneObject& thing = SceneObject::Create(aName);
        // Kept inactive until the spawner has its pool and its templates and the creature its rig
        // and skin, so that waking finds them in place.
        thing.SetActive(false);
        thing.GetTransform().SetPosition({aX, 1.0f, 0.0f});
        thing.AddComponent<Kelmont::KelEntity>();
        auto& health = thing.AddComponent<Health>();
        health.kind = aKind;
        health.maxHealthRange = {10.0f, 10.0f};
        auto& spawner = thing.AddComponent<RagdollSpawner>();
        spawner.RagdollPool = pool;
        // Each listed direction brings one ready copy into the pool, even when two directions
        // share a template. Tests rely on this when they index the pool: a hero with two facings
        // fills items 0 and 1.
        for (const auto& [direction, prefab] : aRagdolls)
            spawner.ragdolls.push_back({direction, prefab});
        if (aKind == GameObjectKind::Creature) {
            // Created before the helmet piece, so the rig is child 0; the headshot test reads it
            // by that index.
            SceneObject& rig = SceneObject::Create("Rig", &thing.GetTransform());
            auto& animation = thing.AddComponent<CreatureAnimation>();
            animation.animationContainer = &rig.GetTransform();
            // Facing right, so a creature's death asks for the Right template; the missing
            // direction test depends on it.
            animation.toLeft = false;
            auto& skin = thing.AddComponent<CreatureSkin>();
            skin.skins = {{RagdollSkinMask::Green, "green", true}};
            if (aHelmet) {
                SceneObject& piece = SceneObject::Create("HelmetPiece", &thing.GetTransform());
                // The helmet has a health of its own, 5, apart from the creature's 10, and it is
                // filled here because the creature's own reset below is called on another
                // component.
                piece.AddComponent<Health>().maxHealthRange = {5.0f, 5.0f};
                piece.GetComponent<Health>()->Reset();
                skin.equipment.emplace_back(&piece.AddComponent<CreatureHelmet>());
            }
        }
        thing.SetActive(true);
        // Fills the health from the 10 to 10 range before the entity enters the engine, so the
        // thing is alive when the systems first see it.
        health.Reset();
        Kelmont::KelEngine::AddEntity(*thing.GetComponent<Kelmont::KelEntity>());
        return thing;
    }

    // Just writes the health. The ragdoll appears when the spawn system next runs, so a test must
    // step a frame before looking for it.
    static void Kill(SceneObject& aThing) { aThing.GetComponent<Health>()->SetValue(0.0f); }

    // Gives null for an index past the end, for a copy already destroyed and for an object without
    // the ragdoll component. It does not look at isAvail, so a copy still waiting is returned too;
    // the headshot test uses that to listen to the body's effects before the death.
    static RagdollObject* TakenRagdoll(const RagdollPool& aPool, size_t aIndex) {
        if (aIndex >= aPool.Items().size())
            return nullptr;
        SceneObject* object = aPool.Items()[aIndex].gameObject.Get();
        return object != nullptr ? object->GetComponent<RagdollObject>() : nullptr;
    }
    // Looks at direct children only and gives null when no name matches.
    static SceneObject* ChildOf(const RagdollObject& aRagdoll, const std::string& aName) {
        for (const auto& child : aRagdoll.GetSceneObject().Children()) {
            if (child->GetName() == aName)
                return child.get();
        }
        return nullptr;
    }

    std::unique_ptr<Platform::TestHarness> harness;
    std::shared_ptr<RagdollPool> pool;
    std::shared_ptr<ThingsDB> things;
    std::shared_ptr<ThingPreset> helmet;
    Service* services = nullptr;
    SpawnRagdollSystem* spawnSystem = nullptr;
    RagdollSystem* ragdollSystem = nullptr;
};

// A helmeted zombie killed by a headshot: its body hides, the head goes with blood played on the
// body, the helmet drops by its chance (as a thing through a dropper, or stays on), and the
// shield and bomb it does not carry are hidden. The kill and the headshot are counted.
TEST_F(RagdollWorld, AHelmetedZombieKilledByAHeadshotLosesItsHeadAndDropsItsHelmetByChance) {
    struct Case {
        const char* name;
        float chance;
        bool dropped;
    };
    for (const Case& c : {Case{"certain drop", 1.0f, true}, Case{"no chance", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        Platform::ScopedLogCapture log;
        SceneObject& zombie = Thing("Zombie", GameObjectKind::Creature, {{RagdollDirection::Right, ZombieRagdoll(c.chance)}}, 0.0f, true);
        harness->Step(1);
        ASSERT_TRUE(zombie.GetComponent<CreatureSkin>()->HasHelmet());
        // The newest item is the ready copy of the zombie just made; the case before may have left
        // its own in the pool.
        RagdollObject& ragdoll = *TakenRagdoll(*pool, pool->Items().size() - 1);
        std::vector<std::string> played;
        // Subscribed before the kill, because the blood plays in the same frame in which the
        // ragdoll appears.
        ChildOf(ragdoll, "Body")
            ->GetComponent<Kelmont::KelEffectSpawner>()
            ->EventEffectPlayed.Add([&played](const std::string& aName, const Platform::Vec3&) { played.push_back(aName); });
        // Both cases run in one world, so droppers and kills are measured as differences from
        // here.
        const int droppersBefore = DroppersTaken();
        const int killsBefore = services->Get<AwesomeService>()->Kills();

        // Set before the next step, in which the death is processed and the headshot counted.
        zombie.GetComponent<Health>()->Headshot = true;
        Kill(zombie);
        harness->Step(1);

        EXPECT_TRUE(zombie.GetComponent<RagdollSpawner>()->IsRagdollSpawned);
        EXPECT_FALSE(zombie.Children()[0]->IsActiveSelf()); // the animated body
        EXPECT_TRUE(ragdoll.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(ragdoll.CurrentSkin(), RagdollSkinMask::Green);
        EXPECT_FALSE(ChildOf(ragdoll, "Head")->IsActiveSelf());
        EXPECT_EQ(played, std::vector<std::string>{"fx_blood"});
        EXPECT_FALSE(ChildOf(ragdoll, "Shield")->IsActiveSelf());
        EXPECT_FALSE(ChildOf(ragdoll, "Bomb")->IsActiveSelf());
        EXPECT_TRUE(ChildOf(ragdoll, "Body")->IsActiveSelf());
        // A helmet that drops as a thing must vanish from the ragdoll, or it would be seen twice;
        // with no chance it stays on the head's ragdoll and no dropper is taken.
        EXPECT_EQ(ChildOf(ragdoll, "Helmet")->IsActiveSelf(), !c.dropped);
        EXPECT_EQ(DroppersTaken() - droppersBefore, c.dropped ? 1 : 0);
        if (c.dropped) {
            // The dropper is found through the engine's nodes, which also shows that its entity
            // was added. The loop keeps the last node it meets.
            const Inventory* dropped = nullptr;
            auto droppers = Kelmont::KelEngine::GetNodes<DropperNode>();
            for (int k = 0; k < droppers->Count(); ++k)
                dropped = (*droppers)[k]->Inventory;
            ASSERT_NE(dropped, nullptr);
            ASSERT_EQ(dropped->Count(), 1);
            EXPECT_EQ(dropped->Items()[0]->preset->GetName(), "helmet_01");
            EXPECT_EQ(dropped->Items()[0]->quantity, 1);
            EXPECT_TRUE(dropped->GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
        }
        EXPECT_EQ(services->Get<AwesomeService>()->Kills() - killsBefore, 1);
        Platform::Destroy(&zombie);
        // Lets the destruction finish before the next case builds its zombie.
        harness->Step(1);
    }
    // Unlike the kills, this is a total: one headshot from each of the two cases.
    EXPECT_EQ(services->Get<AwesomeService>()->Headshots(), 2);
}

// Two zombies of a kind bring two ready copies; their deaths take them. A third death of the
// kind (a pooled zombie coming back) finds none: a verbose line, and a new copy is made.
TEST_F(RagdollWorld, AThirdDeathOfAKindMakesANewCopyWithAVerboseLine) {
    // The line looked for below is written at verbose level, so the level is raised before any
    // death.
    Kelmont::K::verbosity = Verbosity::Verbose;
    // Both zombies share this template and face right, so their copies are of one kind.
    auto tmpl = ZombieRagdoll(0.0f);
    SceneObject& first = Thing("Zombie A", GameObjectKind::Creature, {{RagdollDirection::Right, tmpl}});
    SceneObject& second = Thing("Zombie B", GameObjectKind::Creature, {{RagdollDirection::Right, tmpl}}, 3.0f);
    ASSERT_EQ(pool->Items().size(), 2U);
    Platform::ScopedLogCapture log;
    Kill(first);
    Kill(second);
    harness->Step(1);
    EXPECT_EQ(pool->Items().size(), 2U);
    EXPECT_FALSE(pool->Items()[0].isAvail);
    EXPECT_FALSE(pool->Items()[1].isAvail);
    EXPECT_FALSE(log.Contains("not found in the Pool!"));

    // Both resets are needed for a second death: the health must rise above 0 again, and the
    // spawner must forget that it already made its ragdoll.
    first.GetComponent<Health>()->Reset();
    first.GetComponent<RagdollSpawner>()->Reset();
    // One frame alive separates the two deaths.
    harness->Step(1);
    Kill(first);
    harness->Step(1);
    EXPECT_EQ(pool->Items().size(), 3U);
    EXPECT_TRUE(log.Contains("Ragdoll kind `Right` for `Zombie A` object not found in the Pool!"));
    EXPECT_TRUE(log.Contains("[RagdollSpawner]"));
    RagdollObject* third = TakenRagdoll(*pool, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->GetSceneObject().IsActiveSelf());
    // The new copy is added to the pool as already taken, so no other death can pick it.
    EXPECT_FALSE(pool->Items()[2].isAvail);
}

// A fresh melee blow pushes every fragment by 1 % of the blow per unit of its mass (so light and
// heavy parts gain the same speed); a blow older than 0.15 s does not push.
TEST_F(RagdollWorld, AFreshMeleeBlowPushesTheRagdollAndAnOldOneDoesNot) {
    struct Case {
        const char* name;
        float secondsAgo;
        float speed; // along x after one fixed step
    };
    const float step = Platform::Time::FixedDeltaTime();
    // The blow of 100 gives a push of 100 x 0.01 = 1 per unit of mass; over one fixed step that
    // adds a speed equal to the step's length.
    for (const Case& c : {Case{"0.1 s ago", 0.1f, 100.0f * 0.01f * step}, Case{"0.2 s ago", 0.2f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Masses 1 and 4 show that the push grows with the mass: without that, the lid would gain
        // a quarter of the plank's speed.
        auto tmpl = RagdollTemplate("CrateRagdoll", {{"Plank", RagdollPart::Default, 1.0f}, {"Lid", RagdollPart::Default, 4.0f}});
        SceneObject& crate = Thing("Crate", GameObjectKind::Object, {{RagdollDirection::Default, tmpl}});
        harness->Step(3);
        Health& health = *crate.GetComponent<Health>();
        health.Impulse = {100.0f, 0.0f};
        // If the clock stands at 0.3 s, the death is processed at 0.4 s; the two blows are then
        // dated 0.3 s and 0.2 s, on either side of the 0.15 s limit.
        health.MeleeHitTime = static_cast<float>(Platform::Time::SinceStart()) + 0.1f - c.secondsAgo; // the next frame's time
        Kill(crate);
        harness->Step(2); // the frame of the death, then the physics steps of the next
        RagdollObject& ragdoll = *TakenRagdoll(*pool, pool->Items().size() - 1);
        ASSERT_EQ(ragdoll.Fragments().size(), 2U);
        // Every fragment must show the same speed, whatever its mass.
        for (RagdollFragment* fragment : ragdoll.Fragments())
            EXPECT_NEAR(fragment->Body()->Velocity().x, c.speed, 1e-4f) << fragment->GetName();
        Platform::Destroy(&crate);
    }
}

// A thing without a template for its facing warns once and is not tried again.
TEST_F(RagdollWorld, AMissingDirectionWarnsOnceAndIsNotTriedAgain) {
    Platform::ScopedLogCapture log;
    // The zombie faces right but lists a template for the left only.
    SceneObject& zombie = Thing("Zombie", GameObjectKind::Creature, {{RagdollDirection::Left, ZombieRagdoll(0.0f)}});
    Kill(zombie);
    // The zombie stays dead for all five frames, so a retry would raise the counts above 1.
    harness->Step(5);
    EXPECT_EQ(log.Count("Can't find the ragdoll kind `Right` for `Zombie` object."), 1);
    EXPECT_EQ(log.Count("Can't create ragdoll of `Zombie`!"), 1);
    // The flag means that the death has been dealt with, not that a ragdoll exists; it is what
    // holds back another attempt.
    EXPECT_TRUE(zombie.GetComponent<RagdollSpawner>()->IsRagdollSpawned);
    // The left copy is not used as a substitute.
    EXPECT_TRUE(pool->Items()[0].isAvail);
}

// Things at 0 health that are immortal by design, or still alive, make no ragdoll.
TEST_F(RagdollWorld, TheLivingAndTheImmortalMakeNoRagdoll) {
    SceneObject& alive =
        Thing("Alive", GameObjectKind::Object, {{RagdollDirection::Default, RagdollTemplate("A", {{"P", RagdollPart::Body}})}});
    SceneObject& immortal =
        Thing("Immortal", GameObjectKind::Object, {{RagdollDirection::Default, RagdollTemplate("B", {{"P", RagdollPart::Body}})}});
    // A quarter is the smallest step of scaled health, so this is as near to death as a living
    // thing gets.
    alive.GetComponent<Health>()->SetValue(0.25f);
    // Set before the health goes to 0, so the spawn system never sees a mortal thing at 0.
    immortal.GetComponent<Health>()->isImmortal = true;
    Kill(immortal);
    harness->Step(2);
    EXPECT_FALSE(alive.GetComponent<RagdollSpawner>()->IsRagdollSpawned);
    EXPECT_FALSE(immortal.GetComponent<RagdollSpawner>()->IsRagdollSpawned);
    EXPECT_TRUE(pool->Items()[0].isAvail);
    EXPECT_TRUE(pool->Items()[1].isAvail);
}

// Seeded: a ragdoll lies 4 to 6 s, fades over 1 s (its alpha falling), then switches off with its
// children's entities out of the engine; its own entity leaves when the fade starts.
TEST_F(RagdollWorld, ARagdollLiesFourToSixSecondsThenFadesOverOneAndLeaves) {
    SceneObject& crate = Thing("Crate", GameObjectKind::Object,
                               {{RagdollDirection::Default, RagdollTemplate("CrateRagdoll", {{"Plank", RagdollPart::Body}})}});
    Kill(crate);
    harness->Step(1);
    RagdollObject& ragdoll = *TakenRagdoll(*pool, 0);
    // Drawn at random per ragdoll, so the timing checks below use the value read here and not a
    // fixed one.
    const float life = ragdoll.LifeTime;
    EXPECT_GE(life, 4.0f);
    EXPECT_LE(life, 6.0f);
    // The pointer stays usable to the end of the test, because a faded copy is switched off and
    // not destroyed.
    Kelmont::KelEntity& plank = *ragdoll.GetSceneObject().Children()[0]->GetComponent<Kelmont::KelEntity>();
    EXPECT_TRUE(ragdoll.Entity()->IsAddedToEngine());
    EXPECT_TRUE(plank.IsAddedToEngine());

    const double spawned = Platform::Time::SinceStart();
    // The limit of 100 frames is 10 s, well past the longest life of 6 s.
    ASSERT_TRUE(harness->StepUntil([&ragdoll] { return ragdoll.IsDisabled; }, 100));
    // The tolerance is one frame of 0.1 s plus a little for rounding, since the end of a life is
    // noticed only on a frame.
    EXPECT_NEAR(Platform::Time::SinceStart() - spawned, life, 0.11);
    EXPECT_FALSE(ragdoll.Entity()->IsAddedToEngine());
    // The object must stay active after its entity has left, or the fade could not be seen.
    EXPECT_TRUE(ragdoll.GetSceneObject().IsActiveSelf());
    // Five frames are half of the one second fade, so the alpha should be near 0.5, give or take a
    // frame.
    harness->Step(5);
    EXPECT_NEAR(ragdoll.Alpha(), 0.5f, 0.11f);
    EXPECT_NEAR(ragdoll.Fragments()[0]->Alpha(), ragdoll.Alpha(), 1e-5f);
    // Eleven frames in all, 1.1 s, which is just past the end of the fade.
    harness->Step(6);
    EXPECT_FALSE(ragdoll.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(plank.IsAddedToEngine());
}

// Copies take sorting orders 100, 101, … as they wake; after the level's clean-up every copy is
// destroyed and the next ones count from 0.
TEST_F(RagdollWorld, SortingOrdersCountFromAHundredAndFromZeroAfterACleanUp) {
    auto tmpl = RagdollTemplate("CrateRagdoll", {{"Plank", RagdollPart::Body}});
    SceneObject& a = Thing("Crate A", GameObjectKind::Object, {{RagdollDirection::Default, tmpl}});
    SceneObject& b = Thing("Crate B", GameObjectKind::Object, {{RagdollDirection::Default, tmpl}});
    Kill(a);
    Kill(b);
    harness->Step(1);
    std::vector<int> orders;
    for (size_t i = 0; i < 2; ++i)
        orders.push_back(TakenRagdoll(*pool, i)->GetComponent<Platform::SortingGroup>()->SortingOrder());
    // Sorted because the test does not care which of the two copies woke first, only that the
    // numbers follow on.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<int>{100, 101}));

    // A Ref reads null once its object is destroyed, where a plain pointer would dangle. It is
    // taken now because the clean-up empties the list.
    Platform::Ref<SceneObject> copy = pool->Items()[0].gameObject;
    Kelmont::KelEngine::Cleanup();
    EXPECT_TRUE(pool->Items().empty());
    EXPECT_EQ(RagdollObject::DisplayIndex, 0);
    // The destruction takes effect by the next frame, so the handle is checked after a step.
    harness->Step(1);
    EXPECT_EQ(copy.Get(), nullptr);

    // The template outlives the clean-up, so a new thing can make copies from it again.
    SceneObject& c = Thing("Crate C", GameObjectKind::Object, {{RagdollDirection::Default, tmpl}});
    Kill(c);
    harness->Step(1);
    EXPECT_EQ(TakenRagdoll(*pool, 0)->GetComponent<Platform::SortingGroup>()->SortingOrder(), 0);
}

// A ragdoll child without a fragment is left out with a warning naming the template.
TEST_F(RagdollWorld, AChildWithoutAFragmentIsLeftOutWithAWarning) {
    Platform::ScopedLogCapture log;
    // The last argument adds the child without a fragment.
    SceneObject& crate = Thing("Crate", GameObjectKind::Object,
                               {{RagdollDirection::Default, RagdollTemplate("CrateRagdoll", {{"Plank", RagdollPart::Body}}, false, true)}});
    Kill(crate);
    harness->Step(1);
    EXPECT_TRUE(log.Contains("The ragdoll `CrateRagdoll` has a child `Loose` without a RagdollFragment"));
    RagdollObject& ragdoll = *TakenRagdoll(*pool, 0);
    EXPECT_EQ(ragdoll.Fragments().size(), 1U);
    // Fading must still reach the fragments that were kept.
    ragdoll.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(ragdoll.Fragments()[0]->Alpha(), 0.5f);
}

// The hero: his ragdoll lies (no auto-hide), wears his equipment's sprites, takes the camera,
// and 15 % of his money falls as coins through a dropper. After `Reset` he makes a second one.
TEST_F(RagdollWorld, TheDeadHerosRagdollTakesTheCameraAndHisCoinsAndResetAllowsASecond) {
    auto gold = MakeThing("coin_gold", ThingKind::Money, ConsumableKind::GoldCoin, 10);
    auto silver = MakeThing("coin_silver", ThingKind::Money, ConsumableKind::SilverCoin, 5);
    auto copper = MakeThing("coin_copper", ThingKind::Money, ConsumableKind::CopperCoin, 1);
    things->things = {gold, silver, copper};
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.AddComponent<Platform::Camera>();
    auto& follow = cameraObject.AddComponent<Platform::CameraFollow2D>();
    follow.updateMode = Platform::CameraUpdate2D::Manual;
    // The spawn system puts its target on this camera when the hero dies, so it has to be set
    // beforehand.
    spawnSystem->FollowCamera = &follow;

    auto tmpl = RagdollTemplate("HeroRagdoll", {{"Head", RagdollPart::Head}, {"Body", RagdollPart::Body}}, true);
    // Two facings give two ready copies from one template. The hero falls to the right, so item 0
    // is taken and item 1 stays unused.
    SceneObject& hero = Thing("Hero", GameObjectKind::Player, {{RagdollDirection::Right, tmpl}, {RagdollDirection::Left, tmpl}});
    auto& inventory = hero.AddComponent<Inventory>();
    inventory.Add(copper, 190, 1.0f);
    auto& equipment = hero.AddComponent<Equipment>();
    auto hat = MakeThing("helmet_01", ThingKind::Helmet);
    // The hat names a sprite for the head part, which is matched with the ragdoll's fragment of
    // the same part.
    hat->ragdoll.push_back(
        {RagdollPart::Head, std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{0.0f, 0.0f, 10.0f, 10.0f}), false, {}});
    // The hat is not money, so it does not enter the money count checked below.
    equipment.EquipTo(EquipSlotKind::Helmet, inventory.Add(hat, 1, 1.0f));

    Kill(hero);
    harness->Step(1);
    RagdollObject& first = *TakenRagdoll(*pool, 0);
    ASSERT_TRUE(first.GetSceneObject().IsActiveSelf());
    auto* player = first.GetComponent<RagdollPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->fragments[0].spriteRenderer.Get()->GetSprite(), hat->ragdoll[0].sprite);
    ASSERT_EQ(follow.Targets().size(), 1U);
    EXPECT_EQ(follow.Targets()[0].target.Get(), player->Body());
    // 15 % of 190 is 28.5, which becomes 29. By worth that makes 20 in gold, 5 in silver and 4 in
    // copper, all in a single dropper.
    EXPECT_EQ(inventory.GetQuantityBy(ThingKind::Money), 190 - 29);
    EXPECT_EQ(DroppersTaken(), 1);
    // Eight seconds; a ragdoll that hides itself would have started to fade after six at the
    // latest.
    harness->Step(80); // far beyond any lifetime
    EXPECT_TRUE(first.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(first.IsDisabled);

    // As for a creature coming back, the spawner and the health are both reset and a frame passes
    // before the second death.
    hero.GetComponent<RagdollSpawner>()->Reset();
    hero.GetComponent<Health>()->Reset();
    harness->Step(1);
    Kill(hero);
    harness->Step(1);
    // Both ready copies were the hero's two facings; the second death to the right takes a new one.
    ASSERT_EQ(pool->Items().size(), 3U);
    EXPECT_FALSE(pool->Items()[2].isAvail);
    EXPECT_TRUE(TakenRagdoll(*pool, 2)->GetSceneObject().IsActiveSelf());
}

// The share of money the hero drops, in single precision with halves to even.
TEST(SpawnRagdollMoney, FifteenPercentRoundedInSinglePrecisionHalvesToEven) {
    struct Case {
        int money;
        int drop;
    };
    // 10 gives 1.5, a half that goes to the even 2; 30 gives 4.5 and goes to 4. 190 would give 28
    // by the same rule, but 0.15 in single precision is slightly too large and the product lands
    // just above 28.5, so it rounds to 29.
    for (const Case& c : {Case{10, 2}, Case{30, 4}, Case{3, 0}, Case{190, 29}, Case{0, 0}}) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(SpawnRagdollSystem::MoneyDrop(c.money), c.drop);
    }
}

// Coins move gold, then silver, then copper, each on what the previous left; what no coin can
// pay stays with the hero; a coin worth 0 is skipped, not divided by.
TEST(SpawnRagdollMoney, CoinsMoveLargestFirstAndTheRemainderStays) {
    struct Case {
        const char* name;
        std::vector<int> values; // gold, silver, copper
        int drop;
        std::vector<int> moved; // worth given per coin kind, gold first
        int left;
    };
    // In the first row 27 pays two gold (20), one silver (5) and two copper (2). In the second, 18
    // leaves 3 after gold and silver; one copper worth 2 fits and 1 stays over.
    const std::vector<Case> cases = {
        {"10/5/1 and 27", {10, 5, 1}, 27, {20, 5, 2}, 0},
        {"10/5/2 and 18", {10, 5, 2}, 18, {10, 5, 2}, 1},
        {"a worthless silver", {10, 0, 1}, 17, {10, 0, 7}, 0},
        {"no gold in the database", {-1, 5, 1}, 12, {0, 10, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ScopedLogCapture log;
        ThingsDB db;
        std::vector<std::shared_ptr<ThingPreset>> coins;
        const ConsumableKind kinds[] = {ConsumableKind::GoldCoin, ConsumableKind::SilverCoin, ConsumableKind::CopperCoin};
        for (size_t i = 0; i < 3; ++i) {
            coins.push_back(MakeThing("coin_" + std::to_string(i), ThingKind::Money, kinds[i], c.values[i]));
            // A value of -1 keeps the coin out of the database. A worthless coin with 0 does go
            // in, so that it is met and skipped with its warning. The coins list keeps all three
            // for the lookups below.
            if (c.values[i] >= 0)
                db.things.push_back(coins.back());
        }
        std::unique_ptr<SceneObject> hero = SceneObject::CreateDetached("Hero");
        auto& from = hero->AddComponent<Inventory>();
        // The hero holds copper alone, yet gold and silver can arrive at the dropper: the amount
        // is taken from his money as a whole, whatever the kind of coin.
        from.Add(coins[2], 100, 1.0f);
        std::unique_ptr<SceneObject> dropper = SceneObject::CreateDetached("Dropper");
        auto& to = dropper->AddComponent<Inventory>();

        EXPECT_EQ(SpawnRagdollSystem::MoveMoney(db, c.drop, from, to), c.left);
        for (size_t i = 0; i < 3; ++i) {
            auto entry = to.GetByPreset(coins[i]);
            // An entry's quantity is worth and not a number of coins, so two gold coins of 10 read
            // as 20. A kind that was not moved has no entry and counts as 0.
            EXPECT_EQ(entry != nullptr ? entry->quantity : 0, c.moved[i]) << "coin " << i;
        }
        // What could not be paid is not taken: with 18 asked and 1 left, the hero keeps 100 - 17 =
        // 83.
        EXPECT_EQ(from.GetQuantityBy(ThingKind::Money), 100 - (c.drop - c.left));
        EXPECT_EQ(log.Contains("is worth 0; it is not dropped."), c.values[1] == 0);
    }
}

} // namespace
