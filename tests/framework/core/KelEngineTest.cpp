/*
 * Drives the static KelEngine through the shared EngineFixture: entities are made outside the
 * engine, put in and taken out directly or by walking a scene hierarchy, and the result is read
 * back from the entity list, the node lists and each entity's own added flag. The tests compare
 * whole name lists, so they fix the order of the entities as well as their membership. Cases that
 * destroy scene objects call EndFrame before checking, because destruction is held back until
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/framework/core/EngineFixture.h"

using namespace Kelmont;
using namespace EngineTest;

namespace {

class KelEngineTest : public EngineFixture {};

// Compares addresses, not names, so it can be asked from inside an event handler about the very
// entity being added.
bool InEngine(const KelEntity& aEntity) {
    const auto& entities = KelEngine::Entities();
    return std::find(entities.begin(), entities.end(), &aEntity) != entities.end();
}

// Dereferences each element unchecked, so it relies on Entities() showing no empty slots even
// straight after a removal.
std::vector<std::string> EngineNames() {
    std::vector<std::string> names;
    for (KelEntity* entity : KelEngine::Entities()) {
        names.push_back(entity->GetSceneObject().GetName());
    }
    return names;
}

} // namespace

TEST_F(KelEngineTest, AddEntityMakesNodesBeforeListingTheEntityAndRaisingTheEvent) {
    // The list is asked for before the entity is added, so that its event can be hooked up in time
    // to see the node arrive.
    auto nodes = KelEngine::GetNodes<HealthNode>();
    KelEntity& entity = MakeEntity("hero");
    entity.Add<Health>();
    std::vector<std::string> seen;
    nodes->EventNodeAdded.Add([&](HealthNode* aNode) {
        seen.push_back(std::string("node listed=") + (InEngine(*aNode->Entity) ? "yes" : "no") +
                       " added=" + (aNode->Entity->IsAddedToEngine() ? "yes" : "no"));
    });
    entity.EventAddedToEngine.Add([&](KelEntity* aEntity) {
        seen.push_back(std::string("event listed=") + (InEngine(*aEntity) ? "yes" : "no") + " nodes=" + std::to_string(nodes->Count()));
    });
    KelEngine::AddEntity(entity);
    // The node handler runs while the entity is neither listed nor flagged. The entity's own event
    // comes last, with the entity listed and its one node counted, so only handlers of that event
    // may rely on the finished state.
    EXPECT_EQ(seen, (std::vector<std::string>{"node listed=no added=no", "event listed=yes nodes=1"}));
    EXPECT_TRUE(entity.IsAddedToEngine());
}

TEST_F(KelEngineTest, EntitiesThatComeAndGoKeepTheEntityListAndTheirNodeListsTight) {
    // As pooled things do: added and removed every frame, the lists only walked, never indexed.
    auto nodes = KelEngine::GetNodes<HealthNode>();
    std::vector<KelEntity*> pooled;
    for (const char* name : {"a", "b", "c", "d"}) {
        KelEntity& entity = MakeEntity(name);
        entity.Add<Health>();
        pooled.push_back(&entity);
    }
    KelEntity& stays = MakeEntity("stays");
    stays.Add<Health>();
    KelEngine::AddEntity(stays);
    for (int cycle = 0; cycle < 50; ++cycle) {
        for (KelEntity* entity : pooled)
            KelEngine::AddEntity(*entity);
        // Counting visits, not asking for Count(), shows that the holes left by the previous cycle
        // are not visited: four pooled entities and the one that stays make five.
        int walked = 0;
        nodes->Walk([&](HealthNode&) { ++walked; });
        EXPECT_EQ(walked, 5);
        for (KelEntity* entity : pooled)
            KelEngine::RemoveEntity(*entity);
        // Ten is twice the five entities. If removed entities kept their slots, the list would
        // grow by four each cycle and reach 201 after fifty.
        EXPECT_LE(KelEngine::EntitySlotCount(), 10) << "cycle " << cycle;
        // The walk above closed the node list up to its five nodes, and the removals since then
        // add no slots.
        EXPECT_LE(nodes->SlotCount(), 5) << "cycle " << cycle;
    }
    EXPECT_EQ(KelEngine::EntitiesCount(), 1);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"stays"}));
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ(nodes->FirstOrNull()->Entity, &stays);
}

TEST_F(KelEngineTest, SecondAddOfTheSameEntityIsRefused) {
    KelEntity& entity = MakeEntity("twice");
    KelEngine::AddEntity(entity);
    // The capture starts after the first add, so the one message counted below belongs to the
    // second.
    Platform::ScopedLogCapture log;
    KelEngine::AddEntity(entity);
    EXPECT_EQ(KelEngine::EntitiesCount(), 1);
    EXPECT_EQ(log.Count("already in the engine"), 1);
}

TEST_F(KelEngineTest, RemoveEntityOfAnEntityNotInTheEngineStillRaisesTheEvent) {
    KelEntity& entity = MakeEntity("stranger");
    int removed = 0;
    entity.EventRemovedFromEngine.Add([&](KelEntity*) { ++removed; });
    // The removed event is raised without regard to membership, so a handler can't take it as
    // proof that the entity was ever listed.
    KelEngine::RemoveEntity(entity);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(entity.IsAddedToEngine());
}

TEST_F(KelEngineTest, EntitiesKeepTheOrderOfAddingAcrossRemovals) {
    std::vector<KelEntity*> entities;
    for (const char* name : {"a", "b", "c", "d"}) {
        entities.push_back(&MakeEntity(name));
        KelEngine::AddEntity(*entities.back());
    }
    // An entity that returns goes to the back: a b c d becomes a c d, then a c d b, and without c
    // it ends as a d b.
    KelEngine::RemoveEntity(*entities[1]);
    KelEngine::AddEntity(*entities[1]);
    KelEngine::RemoveEntity(*entities[2]);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"a", "d", "b"}));
    EXPECT_EQ(KelEngine::EntitiesCount(), 3);
    // After the list closed up, each entity is still found where it now stands.
    KelEngine::RemoveEntity(*entities[3]);
    KelEngine::RemoveEntity(*entities[1]);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"a"}));
    // The last entity leaves through the destruction of its object, with no RemoveEntity call.
    Platform::Destroy(&entities[0]->GetSceneObject());
    EndFrame();
    EXPECT_EQ(KelEngine::EntitiesCount(), 0);
}

TEST_F(KelEngineTest, HierarchyAddSkipsSwitchedOffSubtreesAndDisallowedEntities) {
    // Contents
    //   a            entity
    //   off          entity, own flag off
    //     offChild   entity (skipped with its parent)
    //   group        no entity
    //     deep       entity
    //     deepOff    entity, own flag off
    //       deepest  entity
    //   shy          entity, allowToAddFromHierachy false
    Platform::SceneObject& contents = MakeObject("Contents");
    // The root carries an entity of its own, which the walk takes in before those of its children.
    contents.AddComponent<KelEntity>();
    MakeEntity("a", &contents);
    KelEntity& off = MakeEntity("off", &contents);
    MakeEntity("offChild", &off.GetSceneObject());
    off.GetSceneObject().SetActive(false);
    Platform::SceneObject& group = MakeObject("group", &contents);
    MakeEntity("deep", &group);
    KelEntity& deepOff = MakeEntity("deepOff", &group);
    MakeEntity("deepest", &deepOff.GetSceneObject());
    deepOff.GetSceneObject().SetActive(false);
    KelEntity& shy = MakeEntity("shy", &contents);
    shy.allowToAddFromHierachy = false;

    // The walk stops at a switched-off child, so offChild and deepest are not reached although
    // their own flags are on. An object without an entity, such as group, is still descended into.
    KelEngine::AddEntitiesFromHierarchy("Contents");
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Contents", "a", "deep"}));

    KelEngine::AddEntity(shy);
    EXPECT_TRUE(shy.IsAddedToEngine()) << "a direct add ignores the allow flag";
    KelEngine::RemoveEntitiesFromHierarchy("Contents");
    EXPECT_TRUE(EngineNames().empty());
    EXPECT_FALSE(shy.IsAddedToEngine()) << "the removal walk ignores the allow flag";
}

TEST_F(KelEngineTest, HierarchyRootItselfIsWalkedWhateverItsOwnFlag) {
    Platform::SceneObject& root = MakeObject("root");
    MakeEntity("child", &root);
    root.SetActive(false);
    // The flag is tested on children as the walk meets them, not on the root the caller names. The
    // child is added under a switched-off root, so what counts is its own flag and not whether it
    // is active in the scene.
    KelEngine::AddEntitiesFromHierarchy(root.GetTransform());
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"child"}));
}

TEST_F(KelEngineTest, MissingHierarchyRootIsReportedAndChangesNothing) {
    // With an entity in the engine but no root to find, a failed removal that touched anything
    // else would show in the count.
    KelEntity& bystander = MakeEntity("bystander");
    KelEngine::AddEntity(bystander);
    Platform::ScopedLogCapture log;
    KelEngine::AddEntitiesFromHierarchy("Contents");
    KelEngine::RemoveEntitiesFromHierarchy("Contents");
    EXPECT_EQ(log.Count("Can't find `Contents` object on scene."), 2);
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 2) << "each report asks for a debug break";
    EXPECT_EQ(KelEngine::EntitiesCount(), 1);
}

TEST_F(KelEngineTest, TeardownRemovesEntitiesWhoseObjectsWereSwitchedOffAfterBeingAdded) {
    Platform::SceneObject& contents = MakeObject("Contents");
    KelEntity& door = MakeEntity("door", &contents);
    Platform::SceneObject& room = MakeObject("room", &contents);
    KelEntity& lamp = MakeEntity("lamp", &room);
    KelEntity& never = MakeEntity("never", &room);
    never.allowToAddFromHierachy = false;
    KelEngine::AddEntitiesFromHierarchy("Contents");
    // Only door and lamp got in; the allow flag kept never out.
    ASSERT_EQ(KelEngine::EntitiesCount(), 2);
    door.GetSceneObject().SetActive(false);
    room.SetActive(false);
    int neverRemoved = 0;
    never.EventRemovedFromEngine.Add([&](KelEntity*) { ++neverRemoved; });

    // Unlike adding, removal has to go into switched-off children, or door and lamp would stay in
    // the engine. There it must check membership first, since RemoveEntity raises the event even
    // for an entity that was never added.
    KelEngine::RemoveEntitiesFromHierarchy(contents.GetTransform());
    EXPECT_EQ(KelEngine::EntitiesCount(), 0);
    EXPECT_FALSE(door.IsAddedToEngine());
    EXPECT_FALSE(lamp.IsAddedToEngine());
    EXPECT_EQ(neverRemoved, 0) << "below a switched-off child only entities in the engine are touched";
}

TEST_F(KelEngineTest, DestroyedObjectTakesItsEntityOutOfTheEngine) {
    auto nodes = KelEngine::GetNodes<HealthNode>();
    Platform::SceneObject& parent = MakeObject("parent");
    KelEntity& child = MakeEntity("child", &parent);
    child.Add<Health>();
    KelEntity& sleeper = MakeEntity("sleeper", &parent);
    sleeper.GetSceneObject().SetActive(false); // never woke: no destroyed callback, the destructor does it
    // The parent has no entity itself, so the two counted are its children, the switched-off
    // sleeper included. Only child has Health, hence the single node.
    KelEngine::AddEntity(parent, true);
    ASSERT_EQ(KelEngine::EntitiesCount(), 2);
    ASSERT_EQ(nodes->Count(), 1);
    Platform::Destroy(&parent);
    EXPECT_EQ(KelEngine::EntitiesCount(), 2) << "destruction waits for the end of the frame";
    EndFrame();
    EXPECT_EQ(KelEngine::EntitiesCount(), 0);
    EXPECT_EQ(nodes->Count(), 0);
}

TEST_F(KelEngineTest, AddEntityWithChildrenAddsInactiveOnesToo) {
    Platform::SceneObject& parent = MakeObject("parent");
    parent.AddComponent<KelEntity>();
    KelEntity& hidden = MakeEntity("hidden", &parent);
    hidden.allowToAddFromHierachy = false;
    hidden.GetSceneObject().SetActive(false);
    KelEngine::AddEntity(parent, false);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"parent"}));
    // The parent is already in the engine: it is not listed twice, and that does not stop the call
    // from reaching its child. Neither the child's inactive object nor its allow flag holds it
    // back.
    KelEngine::AddEntity(parent.GetTransform(), true);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"parent", "hidden"}));
}

TEST_F(KelEngineTest, ShutdownRemovesSystemsEntitiesAndFamilies) {
    KelEntity& entity = MakeEntity("e");
    KelEngine::AddEntity(entity);
    (void)KelEngine::GetNodes<HealthNode>();
    // A scenario is added as a system here, so shutdown has to clear a nested one too.
    KelEngine::Add<KelScenario>(1);
    KelEngine::Shutdown();
    EXPECT_FALSE(entity.IsAddedToEngine());
    EXPECT_EQ(KelEngine::FamiliesCount(), 0);
    EXPECT_EQ(KelEngine::Scenario().SystemsCount(), 0);
    // The scenario can still be asked for after a shutdown, and it is then empty and carries this
    // name.
    EXPECT_EQ(KelEngine::Scenario().Name(), "Systems");
}
