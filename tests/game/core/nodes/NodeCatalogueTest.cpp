/*
 * Checks which entities the engine lists under the node types tested here, and when an entity
 * enters or leaves a list. Tests build entities from bare components, register them with AddEntity
 * and read the node lists; several then add or remove a component on a registered entity and
 * expect the lists to follow at once. One component, such as Health, can serve several node types,
 * so the tests also watch the nodes that should stay. One test leaves entities aside and looks
 * component types up by name.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "game/core/nodes/AimTargetNode.h"
#include "game/core/nodes/BulletImpulseNode.h"
#include "game/core/nodes/BulletNode.h"
#include "game/core/nodes/CacheableNode.h"
#include "game/core/nodes/CollectableNode.h"
#include "game/core/nodes/CreatureNode.h"
#include "game/core/nodes/CreatureVisionNode.h"
#include "game/core/nodes/DistanceActionNode.h"
#include "game/core/nodes/DragonNode.h"
#include "game/core/nodes/DropperNode.h"
#include "game/core/nodes/ExplosiveNode.h"
#include "game/core/nodes/HealingNode.h"
#include "game/core/nodes/HealthBarNode.h"
#include "game/core/nodes/HealthNode.h"
#include "game/core/nodes/MagnetNode.h"
#include "game/core/nodes/MagnetableNode.h"
#include "game/core/nodes/InstantSoundNode.h"
#include "game/core/nodes/MeleeDamageNode.h"
#include "game/core/nodes/MonsterNode.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/nodes/PointerNode.h"
#include "game/core/nodes/RagdollNode.h"
#include "game/core/nodes/ReviveOrbNode.h"
#include "game/core/nodes/SecretNode.h"
#include "game/core/nodes/SpawnNode.h"
#include "game/core/nodes/SpawnRagdollNode.h"
#include "game/core/nodes/TutorialNode.h"
#include "game/core/nodes/VisualStateNode.h"
#include "game/core/nodes/WayMapNode.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Vexmire;

namespace {

class NodeCatalogue : public EngineTest::EngineFixture {};

template <class T>
int Count() {
    return Kelmont::KelEngine::GetNodes<T>()->Count();
}

} // namespace

TEST_F(NodeCatalogue, ExplosiveBesideHealthGivesBothNodesAndRemovingItDropsOnlyItsOwn) {
    // The lists are fetched before the barrel exists and kept for the whole test, so they must be
    // live: later changes show up in them without another GetNodes call.
    const auto explosives = Kelmont::KelEngine::GetNodes<ExplosiveNode>();
    const auto healths = Kelmont::KelEngine::GetNodes<HealthNode>();
    const auto targets = Kelmont::KelEngine::GetNodes<AimTargetNode>();
    Kelmont::KelEntity& barrel = MakeEntity("Barrel");
    Health& health = barrel.Add<Health>();
    Kelmont::KelEngine::AddEntity(barrel);
    EXPECT_EQ(healths->Count(), 1);
    EXPECT_EQ(explosives->Count(), 0);

    // Adding to a registered entity matches it again at once. ExplosiveNode was short of this
    // component alone, as Health was there already, and the node must point at the entity's own
    // components.
    Explosive& explosive = barrel.Add<Explosive>();
    ASSERT_EQ(explosives->Count(), 1);
    EXPECT_EQ(healths->Count(), 1);
    EXPECT_EQ(targets->Count(), 0);
    EXPECT_EQ((*explosives)[0]->Explosive, &explosive);
    EXPECT_EQ((*explosives)[0]->Health, &health);
    EXPECT_EQ((*explosives)[0]->Entity, &barrel);

    barrel.Add<AimTarget>();
    EXPECT_EQ(targets->Count(), 1);

    // Health and AimTarget keep their nodes, since those do not depend on Explosive. The counts
    // are checked before EndFrame, so the removal has to act within the frame, and the health
    // count again after it, so that the frame's end takes nothing more.
    barrel.Remove(explosive);
    EXPECT_EQ(explosives->Count(), 0);
    EXPECT_EQ(healths->Count(), 1);
    EXPECT_EQ(targets->Count(), 1);
    EndFrame();
    EXPECT_EQ(healths->Count(), 1);
}

TEST_F(NodeCatalogue, ACreatureWithoutCacheableHasNoCreatureNode) {
    // Has what CreatureNode asks for except Cacheable, so the 0 below turns on that component
    // alone. The vision and health nodes ask for less and match already.
    Kelmont::KelEntity& zombie = MakeEntity("Zombie");
    zombie.Add<Kelmont::AI::KelAIAgent>();
    zombie.Add<Kelmont::FSM::FSMSystem>();
    zombie.Add<CreatureAnimation>();
    zombie.Add<Kelmont::KelEffectSpawner>();
    zombie.Add<CreatureInput>();
    zombie.Add<CharacterSense>();
    zombie.Add<Health>();
    zombie.Add<CreatureVision>();
    Kelmont::KelEngine::AddEntity(zombie);
    EXPECT_EQ(Count<CreatureNode>(), 0);
    EXPECT_EQ(Count<CreatureVisionNode>(), 1);
    EXPECT_EQ(Count<HealthNode>(), 1);

    Cacheable& cacheable = zombie.Add<Cacheable>();
    const auto creatures = Kelmont::KelEngine::GetNodes<CreatureNode>();
    ASSERT_EQ(creatures->Count(), 1);
    EXPECT_EQ((*creatures)[0]->Cacheable, &cacheable);
    EXPECT_EQ(Count<CacheableNode>(), 1);
    EXPECT_EQ((*creatures)[0]->State, zombie.Get<Kelmont::FSM::FSMSystem>());
    EXPECT_EQ((*creatures)[0]->AiAgent, zombie.Get<Kelmont::AI::KelAIAgent>());
}

TEST_F(NodeCatalogue, EveryNodeMatchesExactlyItsComponentList) {
    // One entity per node type with just the listed components, each found by its own node.
    Kelmont::KelEntity& bullet = MakeEntity("Bullet");
    bullet.Add<Bullet>();
    Kelmont::KelEntity& pushed = MakeEntity("Pushed");
    pushed.Add<Health>();
    pushed.Add<BulletImpulse>();
    Kelmont::KelEntity& pickup = MakeEntity("Pickup");
    pickup.Add<DistanceAction>();
    pickup.Add<Collectable>();
    pickup.Add<Magnetable>();
    Kelmont::KelEntity& door = MakeEntity("Door");
    // DistanceAction sits on the pickup and on the door, yet DistanceActionNode is expected once:
    // only the door pairs it with InteractiveBehaviour.
    door.Add<InteractiveBehaviour>();
    door.Add<DistanceAction>();
    Kelmont::KelEntity& dragon = MakeEntity("Dragon");
    // One entity serves DragonNode, HealthBarNode and MeleeDamageNode, and its Health adds one to
    // HealthNode.
    dragon.Add<DragonSense>();
    dragon.Add<Kelmont::Fsm::KelFsmAgent>();
    dragon.Add<HealthBarAnchor>();
    dragon.Add<Health>();
    dragon.Add<MeleeAttackReceiver>();
    Kelmont::KelEntity& dropper = MakeEntity("Dropper");
    dropper.Add<Dropper>();
    dropper.Add<Inventory>();
    // Magnet counts here because Inventory is beside it; the hero test shows that MagnetNode goes
    // when Inventory does.
    dropper.Add<Magnet>();
    Kelmont::KelEntity& pointer = MakeEntity("Pointer");
    pointer.Add<InteractivePointer>();
    Kelmont::KelEntity& ragdoll = MakeEntity("Ragdoll");
    ragdoll.Add<RagdollObject>();
    Kelmont::KelEntity& orb = MakeEntity("Orb");
    orb.Add<ReviveOrb>();
    Kelmont::KelEntity& spawn = MakeEntity("Spawn");
    spawn.Add<SpawnPoint>();
    spawn.Add<WayMap>();
    spawn.Add<TutorialView>();
    Kelmont::KelEntity& secret = MakeEntity("Secret");
    secret.Add<InteractiveSecret>();
    Kelmont::KelEntity& box = MakeEntity("Box");
    // Third carrier of Health after pushed and dragon, which gives the 3 expected for HealthNode.
    box.Add<Health>();
    box.Add<RagdollSpawner>();
    box.Add<VisualState>();
    box.Add<Platform::SpriteRenderer>();
    for (Kelmont::KelEntity* entity :
         {&bullet, &pushed, &pickup, &door, &dragon, &dropper, &pointer, &ragdoll, &orb, &spawn, &secret, &box}) {
        Kelmont::KelEngine::AddEntity(*entity);
    }
    // Each row holds a node name, the count found and the count expected. The counts are taken
    // while the array is filled, so the entities must be registered by now. The two zeros belong
    // to components no entity here has, AimTarget and CreatureVision.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"BulletNode", {Count<BulletNode>(), 1}},
        {"BulletImpulseNode", {Count<BulletImpulseNode>(), 1}},
        {"CollectableNode", {Count<CollectableNode>(), 1}},
        {"MagnetableNode", {Count<MagnetableNode>(), 1}},
        {"DistanceActionNode", {Count<DistanceActionNode>(), 1}},
        {"DragonNode", {Count<DragonNode>(), 1}},
        {"HealthBarNode", {Count<HealthBarNode>(), 1}},
        {"MeleeDamageNode", {Count<MeleeDamageNode>(), 1}},
        {"DropperNode", {Count<DropperNode>(), 1}},
        {"MagnetNode", {Count<MagnetNode>(), 1}},
        {"PointerNode", {Count<PointerNode>(), 1}},
        {"RagdollNode", {Count<RagdollNode>(), 1}},
        {"ReviveOrbNode", {Count<ReviveOrbNode>(), 1}},
        {"SpawnNode", {Count<SpawnNode>(), 1}},
        {"SecretNode", {Count<SecretNode>(), 1}},
        {"WayMapNode", {Count<WayMapNode>(), 1}},
        {"TutorialNode", {Count<TutorialNode>(), 1}},
        {"SpawnRagdollNode", {Count<SpawnRagdollNode>(), 1}},
        {"VisualStateNode", {Count<VisualStateNode>(), 1}},
        {"HealthNode", {Count<HealthNode>(), 3}},
        {"AimTargetNode", {Count<AimTargetNode>(), 0}},
        {"CreatureVisionNode", {Count<CreatureVisionNode>(), 0}},
    };
    for (const auto& [name, counts] : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row by name.
        EXPECT_EQ(counts.first, counts.second) << name;
    }
}

TEST_F(NodeCatalogue, ComponentTypesAreNamedInTheRegistry) {
    // Scenes name the components by their short names.
    for (const char* name :
         {"Health", "Explosive", "AimTarget", "PlayerInput", "CharacterSense", "Inventory", "Equipment", "Magnet", "SpawnPoint", "WayMap",
          "InteractiveBehaviour", "DistanceAction", "TutorialView", "KelAIAgent", "KelEffectSpawner", "RagdollSpawner", "ReviveOrb"}) {
        // The names carry no namespace: KelAIAgent is found without Kelmont::AI. ASSERT leaves the
        // test at the first unknown name, since the next line would dereference a null type.
        const Platform::TypeInfo* type = Platform::TypeInfo::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->IsA(Platform::TypeInfo::Get<Platform::SceneComponent>())) << name;
    }
}

TEST_F(NodeCatalogue, TheHeroHasAPlayerNodeOnlyWithAllFifteenComponents) {
    Kelmont::KelEntity& hero = MakeEntity("Hero");
    // Thirteen components go in before registration, SoundPreset follows as the fourteenth, and
    // the transform that the scene object already has makes fifteen.
    hero.Add<CharacterSense>();
    hero.Add<PlayerInput>();
    hero.Add<PlayerAiming>();
    hero.Add<PlayerLaserAiming>();
    hero.Add<MeleeAttackBroadcaster>();
    hero.Add<ProcedureAnimation>();
    hero.Add<ProcedureSkin>();
    hero.Add<Kelmont::FSM::FSMSystem>();
    hero.Add<Kelmont::KelEffectSpawner>();
    hero.Add<Inventory>();
    hero.Add<Equipment>();
    hero.Add<Health>();
    hero.Add<Magnet>();
    Kelmont::KelEngine::AddEntity(hero);
    const auto players = Kelmont::KelEngine::GetNodes<PlayerNode>();
    EXPECT_EQ(players->Count(), 0) << "no sound preset yet";
    SoundPreset& sound = hero.Add<SoundPreset>();
    ASSERT_EQ(players->Count(), 1);
    const PlayerNode& node = *(*players)[0];
    EXPECT_EQ(node.Transform, &hero.GetSceneObject().GetTransform());
    EXPECT_EQ(node.Sound, &sound);
    EXPECT_EQ(node.Magnet, hero.Get<Magnet>());
    EXPECT_EQ(node.Equipment, hero.Get<Equipment>());
    EXPECT_EQ(Count<MagnetNode>(), 1);
    EXPECT_EQ(Count<HealthNode>(), 1);

    // PlayerNode and MagnetNode both need Inventory, so one removal ends both, while HealthNode
    // stays. The node reference taken above is not read past this point, as the list has let go of
    // its node.
    hero.Remove<Inventory>();
    EXPECT_EQ(players->Count(), 0);
    EXPECT_EQ(Count<MagnetNode>(), 0);
    EXPECT_EQ(Count<HealthNode>(), 1);
}

TEST_F(NodeCatalogue, HealingMonsterAndInstantSoundNodes) {
    Kelmont::KelEntity& medkit = MakeEntity("Medkit");
    medkit.Add<Healing>();
    medkit.Add<Health>();
    medkit.Add<SoundPreset>();
    Kelmont::KelEntity& monster = MakeEntity("Monster");
    // Unlike the zombie above, the monster has Cacheable from the start; what keeps it out of
    // CreatureNode is the lack of FSM::FSMSystem. MonsterNode waits for Fsm::KelFsmAgent instead,
    // from a namespace that differs only in letter case.
    monster.Add<Cacheable>();
    monster.Add<Kelmont::AI::KelAIAgent>();
    monster.Add<CreatureAnimation>();
    monster.Add<Kelmont::KelEffectSpawner>();
    monster.Add<CreatureInput>();
    monster.Add<CharacterSense>();
    monster.Add<Health>();
    monster.Add<SoundPreset>();
    Kelmont::KelEntity& sound = MakeEntity("Sound");
    sound.Add<Kelmont::KelPoolable>();
    Kelmont::KelEngine::AddEntity(medkit);
    Kelmont::KelEngine::AddEntity(monster);
    Kelmont::KelEngine::AddEntity(sound);
    EXPECT_EQ(Count<HealingNode>(), 0) << "an effect preset is missing";
    EXPECT_EQ(Count<MonsterNode>(), 0) << "the property-driven machine is missing";
    EXPECT_EQ(Count<CreatureNode>(), 0) << "a monster has no state-ID machine";
    EXPECT_EQ(Count<InstantSoundNode>(), 0);

    // Each of the three registered entities now gets the one component it was short of, and its
    // node count goes from 0 to 1. HealthNode counts 2, the medkit and the monster.
    medkit.Add<EffectPreset>();
    monster.Add<Kelmont::Fsm::KelFsmAgent>();
    sound.Add<InstantSound>();
    EXPECT_EQ(Count<HealingNode>(), 1);
    EXPECT_EQ(Count<MonsterNode>(), 1);
    EXPECT_EQ(Count<InstantSoundNode>(), 1);
    EXPECT_EQ(Count<HealthNode>(), 2);
}
