/*
 * Checks that node lists follow the entities: GetNodes makes one family for a node type or returns
 * the one in use, and adding or removing components and entities moves nodes in and out at once
 * unless the list is locked. Removed components live on until the frame ends, so matching and
 * lifetime are checked apart, with EndFrame between them. Several cases compare node addresses,
 * because nodes are pooled and it matters when one becomes free again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelSimpleSystem.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Kelmont;
using namespace EngineTest;

namespace {

class KelFamilyTest : public EngineFixture {};

// The entity joins the engine while still bare, so each component a test adds later has to be
// matched against the families that exist by then.
KelEntity& AddedEntity(const std::string& aName) {
    Platform::SceneObject& object = Platform::SceneObject::Create(aName);
    KelEntity& entity = object.AddComponent<KelEntity>();
    KelEngine::AddEntity(entity);
    return entity;
}

std::vector<std::string> Names(const KelNodeList<HealthNode>& aNodes) {
    std::vector<std::string> names;
    for (int i = 0; i < aNodes.Count(); ++i) {
        names.push_back(aNodes[i]->Entity->GetName());
    }
    return names;
}

} // namespace

TEST_F(KelFamilyTest, LateFamilyHoldsExistingEntitiesInTheOrderTheyWereAdded) {
    for (const char* name : {"c", "a", "b"}) {
        AddedEntity(name).Add<Health>();
    }
    AddedEntity("bare");
    // The family is made after the entities, so it has to fill itself from the engine's list; bare
    // has no Health and yields no node.
    auto nodes = KelEngine::GetNodes<HealthNode>();
    EXPECT_EQ(Names(*nodes), (std::vector<std::string>{"c", "a", "b"}));
    AddedEntity("d").Add<Health>();
    EXPECT_EQ(Names(*nodes), (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST_F(KelFamilyTest, NodeFieldsHoldTheEntityAndItsComponents) {
    KelEntity& entity = AddedEntity("knight");
    Health& health = entity.Add<Health>();
    Shield& shield = entity.Add<Shield>();
    // Both components are there before the family is, so the node's fields are filled from an
    // existing entity and not in answer to an Add.
    auto nodes = KelEngine::GetNodes<ArmoredNode>();
    ASSERT_EQ(nodes->Count(), 1);
    ArmoredNode* node = nodes->FirstOrNull();
    EXPECT_EQ(node->Entity, &entity);
    EXPECT_EQ(node->Health, &health);
    EXPECT_EQ(node->Armor, &shield) << "a field of a base type takes a derived component";
}

TEST_F(KelFamilyTest, AddMatchesAtOnceAndRemoveDropsAtOnceThoughTheComponentLivesUntilTheFrameEnds) {
    auto nodes = KelEngine::GetNodes<ArmoredNode>();
    auto healthNodes = KelEngine::GetNodes<HealthNode>();
    KelEntity& entity = AddedEntity("e");
    entity.Add<Health>();
    EXPECT_EQ(nodes->Count(), 0);
    entity.Add<Armor>();
    EXPECT_EQ(nodes->Count(), 1) << "the last missing component makes the node at once";
    entity.Remove<Armor>();
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(healthNodes->Count(), 1) << "only the node that needed the component goes";
    // Has still sees a dying component while matching does not, so Has can't tell whether an
    // entity has a node.
    EXPECT_TRUE(entity.Has<Armor>()) << "destroyed at the end of the frame";
    entity.Add<Health>(); // any later change re-tests the match list: a dying component does not count
    EXPECT_EQ(nodes->Count(), 0);
    EndFrame();
    EXPECT_FALSE(entity.Has<Armor>());
}

TEST_F(KelFamilyTest, ComponentEventsReportTheAskedTypeAndTheRuntimeType) {
    KelEntity& entity = AddedEntity("e");
    std::vector<std::string> seen;
    entity.EventComponentAdded.Add([&](KelEntity*, std::type_index aType) { seen.push_back(std::string("+") + aType.name()); });
    entity.EventComponentRemoved.Add([&](KelEntity*, std::type_index aType) { seen.push_back(std::string("-") + aType.name()); });
    entity.Add<Shield>();
    // Asking for the base type finds the Shield, and the event carries the type of the object
    // found, so a handler comparing with Armor would miss it.
    entity.Remove<Armor>();
    EXPECT_EQ(seen, (std::vector<std::string>{std::string("+") + typeid(Shield).name(), std::string("-") + typeid(Shield).name()}));
    EXPECT_EQ(entity.Remove<Health>(), nullptr) << "nothing to remove: nothing raised";
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(KelFamilyTest, NodeOverABaseTypeSurvivesTheRemovalOfASubtypeUntilTheComponentIsDestroyed) {
    auto nodes = KelEngine::GetNodes<ArmoredNode>();
    KelEntity& single = AddedEntity("single");
    single.Add<Health>();
    Shield& shield = single.Add<Shield>();
    KelEntity& spare = AddedEntity("spare");
    spare.Add<Health>();
    Shield& first = spare.Add<Shield>();
    // Spare now has two components that fit the Armor field, so it can still match after losing
    // the Shield.
    Armor& second = spare.Add<Armor>();
    ASSERT_EQ(nodes->Count(), 2);

    single.Remove(shield);
    spare.Remove(first);
    EXPECT_EQ(nodes->Count(), 2) << "the removal reports Shield, which is not in the match list";
    EXPECT_EQ((*nodes)[0]->Armor, &shield) << "still alive this frame";

    EndFrame();
    // The shields are destroyed in EndFrame, and the engine is ticked once before the list is
    // read. Single has no armour left and loses its node, which takes the count from 2 to 1.
    KelEngine::Execute();
    ASSERT_EQ(nodes->Count(), 1) << "no node may point at a destroyed component";
    EXPECT_EQ((*nodes)[0]->Entity, &spare);
    EXPECT_EQ((*nodes)[0]->Armor, &second) << "the node takes the entity's other armour";
}

TEST_F(KelFamilyTest, NodeHandedToTheRemovedEventIsNotHandedOutAgainByItsHandler) {
    auto nodes = KelEngine::GetNodes<HealthNode>();
    KelEntity& leaving = AddedEntity("leaving");
    Health& health = leaving.Add<Health>();
    KelEntity& arriving = AddedEntity("arriving");
    HealthNode* removedNode = nullptr;
    HealthNode* newNode = nullptr;
    const auto handler = nodes->EventNodeRemoved.Add([&](HealthNode* aNode) {
        // Acts on the first removal only, so a later one can't overwrite the pointers under test.
        if (removedNode != nullptr) {
            return;
        }
        removedNode = aNode;
        // The pool hands out the latest freed node first. If the leaving node were freed before
        // this event, this Add would get it back and overwrite its fields while the handler still
        // holds it.
        arriving.Add<Health>(); // a new match of the same family while the old node is leaving
        newNode = nodes->LastOrNull();
    });
    leaving.Remove<Health>();
    ASSERT_NE(removedNode, nullptr);
    EXPECT_NE(newNode, removedNode);
    EXPECT_EQ(removedNode->Entity, &leaving) << "its fields are intact for the handler";
    EXPECT_EQ(removedNode->Health, &health);
    EXPECT_EQ(Names(*nodes), (std::vector<std::string>{"arriving"}));
    // Now it is free: the next match reuses it.
    KelEntity& third = AddedEntity("third");
    third.Add<Health>();
    EXPECT_EQ(nodes->LastOrNull(), removedNode);
    // The handler captures locals of this test, so it must be gone before a removal after the body
    // could raise the event.
    nodes->EventNodeRemoved.Remove(handler);
}

TEST_F(KelFamilyTest, LockedListQueuesEntityChangesAndKeepsLeavingNodesOutOfThePool) {
    auto nodes = KelEngine::GetNodes<HealthNode>();
    KelEntity& a = AddedEntity("a");
    a.Add<Health>();
    HealthNode* nodeOfA = nodes->FirstOrNull();
    std::vector<std::string> seen;
    nodes->EventNodeAdded.Add([&](HealthNode* aNode) { seen.push_back("+" + aNode->Entity->GetName()); });
    nodes->EventNodeRemoved.Add([&](HealthNode* aNode) { seen.push_back("-" + aNode->Entity->GetName()); });
    nodes->Lock();
    // The list holds this removal back until it is unlocked. The node has to stay out of the pool
    // for as long, or the match for b below would rewrite a node that is still listed.
    KelEngine::RemoveEntity(a);
    KelEntity& b = AddedEntity("b");
    b.Add<Health>();
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ(nodes->FirstOrNull(), nodeOfA);
    // The held changes are now applied in the order they were asked for, each with its event, so a
    // leaves before b arrives.
    nodes->Unlock();
    // Both handlers write to the local seen, so they are dropped once the replay is over.
    nodes->EventNodeAdded.Clear();
    nodes->EventNodeRemoved.Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"-a", "+b"}));
    EXPECT_EQ(Names(*nodes), (std::vector<std::string>{"b"}));
    EXPECT_NE(nodes->FirstOrNull(), nodeOfA) << "a's node was still listed when b matched";
}

TEST_F(KelFamilyTest, SystemsAskingForTheSameNodeTypeShareOneListAndReleaseEndsTheFamily) {
    auto first = KelEngine::GetNodes<HealthNode>();
    auto second = KelEngine::GetNodes<HealthNode>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(KelEngine::FamiliesCount(), 1);
    AddedEntity("a").Add<Health>();
    // One release ends the family although it was asked for twice: requests are not counted. Both
    // handles still point at the old list, which no longer follows the engine.
    KelEngine::ReleaseNodes(*first);
    EXPECT_EQ(KelEngine::FamiliesCount(), 0);
    AddedEntity("b").Add<Health>();
    EXPECT_EQ(Names(*first), (std::vector<std::string>{"a"})) << "a released list keeps its last contents";
    auto fresh = KelEngine::GetNodes<HealthNode>();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Names(*fresh), (std::vector<std::string>{"a", "b"}));
}

TEST_F(KelFamilyTest, RemovedEntityLosesEveryNode) {
    auto health = KelEngine::GetNodes<HealthNode>();
    auto armored = KelEngine::GetNodes<ArmoredNode>();
    KelEntity& entity = AddedEntity("e");
    entity.Add<Health>();
    entity.Add<Armor>();
    KelEngine::RemoveEntity(entity);
    EXPECT_EQ(health->Count(), 0);
    EXPECT_EQ(armored->Count(), 0);
    entity.Add<Armor>();
    EXPECT_EQ(armored->Count(), 0) << "an entity out of the engine gets no nodes";
    KelEngine::AddEntity(entity);
    // The entity now has two Armor components and still gets one node: a family holds a node per
    // entity, not per combination of components.
    EXPECT_EQ(armored->Count(), 1);
}

namespace {

// Sums the health of every armoured entity, last node first.
class ArmorSumSystem : public KelSimpleSystem<Health, Armor> {
public:
    // The order is recorded because the total, health times armour level, would come out the same
    // whichever way the nodes were walked.
    void UpdateNode(Health* aHealth, Armor* aArmor) override {
        order.push_back(aHealth->value);
        total += aHealth->value * static_cast<float>(aArmor->level);
    }
    float total = 0.0f;
    std::vector<float> order;
};

} // namespace

TEST_F(KelFamilyTest, SimpleSystemWalksItsNodesLastFirstAndReleasesTheFamilyWhenRemoved) {
    for (float value : {1.0f, 2.0f, 3.0f}) {
        KelEntity& entity = AddedEntity("e");
        entity.Add<Health>().value = value;
        entity.Add<Armor>().level = 2;
    }
    auto& system = KelEngine::Add<ArmorSumSystem>();
    EXPECT_EQ(KelEngine::FamiliesCount(), 1);
    KelEngine::Execute();
    EXPECT_EQ(system.order, (std::vector<float>{3.0f, 2.0f, 1.0f}));
    // Each armour has level 2, so the total is 3*2 + 2*2 + 1*2 = 12.
    EXPECT_FLOAT_EQ(system.total, 12.0f);
    KelEngine::Remove(system);
    EXPECT_EQ(KelEngine::FamiliesCount(), 0);
}

TEST_F(KelFamilyTest, RuntimeTypeLookupMatchesRegisteredBases) {
    KelEntity& entity = AddedEntity("e");
    // The entity is itself a component of its scene object, so a lookup by its own type finds it.
    EXPECT_EQ(entity.Get(Platform::TypeInfo::Get<KelEntity>()), &entity);
    EXPECT_TRUE(entity.Has(Platform::TypeInfo::Get<Platform::SceneComponent>())) << "KelEntity names SceneComponent as its base";
    EXPECT_FALSE(entity.Has(Platform::TypeInfo::Get<Health>()));
}
