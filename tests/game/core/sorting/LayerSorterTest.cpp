/*
 * Tests how a LayerSorter numbers the drawing order of the objects below it. Sort takes the direct
 * children with a SortRect, orders them by a key made from their edges, and hands out consecutive
 * numbers from an offset together with a layer name. Each SortRect keeps its values and passes
 * them to whatever draws the object. Sorting is started by a direct call, by frames when play-time
 * sorting is on, or by LayerSorterSystem when the engine initialises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/sorting/LayerSorter.h"
#include "game/core/sorting/LayerSorterSystem.h"
#include "game/core/sorting/SortRect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::LayerSorter;
using Vexmire::SortRect;

namespace {

// Each test gets a parent at the origin with a sorter on it, and adds its own children.
class LayerSorterTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        _parent = &Platform::SceneObject::Create("Props");
        _sorter = &_parent->AddComponent<LayerSorter>();
    }
    // Needed for the test that puts a system and entities into the engine, so they do not carry
    // over into the next one.
    void TearDown() override { Kelmont::KelEngine::Shutdown(); }

    // A child at (aX, aY) with a unit SortRect and a sprite renderer.
    Platform::SpriteRenderer& AddProp(const std::string& aName, float aX, float aY) {
        Platform::SceneObject& prop = Platform::SceneObject::Create(aName, &_parent->GetTransform());
        prop.GetTransform().SetPosition({aX, aY, 0.0f});
        auto& sprite = prop.AddComponent<Platform::SpriteRenderer>();
        prop.AddComponent<SortRect>();
        return sprite;
    }
    // Results follow the order of the argument, not the drawing order: {1, 0} means that the
    // second sprite passed in got the lowest number.
    std::vector<int> Orders(const std::vector<Platform::SpriteRenderer*>& aSprites) {
        std::vector<int> orders;
        for (const auto* sprite : aSprites)
            orders.push_back(sprite->SortingOrder());
        return orders;
    }

    Platform::TestHarness _harness;
    // Plain pointers to objects made through the scene; the fixture does not own them.
    Platform::SceneObject* _parent = nullptr;
    LayerSorter* _sorter = nullptr;
};

} // namespace

// Unit rectangles at A (0, 0), B (2, 0), C (1, -1): the largest right edge is 2.5, so the keys are
// Bottom x 2.5 - Right in descending mode (C -5.25, B -3.75, A -1.75) and Bottom x -2.5 - Right in
// ascending mode (B -1.25, A 0.75, C 2.25).
TEST_F(LayerSorterTest, HandsOutConsecutiveOrdersFromTheOffsetInKeyOrder) {
    struct Case {
        LayerSorter::Order order;
        int offset;
        std::vector<int> expected; // A, B, C
    };
    const Case cases[] = {
        {LayerSorter::Order::Descending, 100, {102, 101, 100}},
        {LayerSorter::Order::Descending, 0, {2, 1, 0}},
        {LayerSorter::Order::Ascending, 100, {101, 100, 102}},
    };
    auto& a = AddProp("A", 0.0f, 0.0f);
    auto& b = AddProp("B", 2.0f, 0.0f);
    auto& c = AddProp("C", 1.0f, -1.0f);
    // The same three props are sorted again for each case, so a changed offset or mode has to
    // overwrite the orders of the case before.
    for (const Case& testCase : cases) {
        _sorter->sortingOrder = testCase.order;
        _sorter->sortingOrderOffset = testCase.offset;
        _sorter->currentLayer = "Props";
        _sorter->Sort();
        EXPECT_EQ(Orders({&a, &b, &c}), testCase.expected) << "offset " << testCase.offset;
        EXPECT_EQ(a.SortingLayerName(), "Props");
        // The rect stores the same number that its renderer received.
        EXPECT_EQ(c.GetSceneObject().GetComponent<SortRect>()->SortingOrder(), testCase.expected[2]);
    }
}

// The right edges are -4.5, -2.5 and -0.5. The result fits a largest edge that does not fall below
// 0, which leaves only -Right as key: Near 0.5, Middle 2.5, Far 4.5. With -0.5 as the factor,
// descending keys would be -2.75, 3.75 and 3.25, and Far would come before Middle.
TEST_F(LayerSorterTest, WithEveryRightEdgeLeftOfTheOriginTheRightmostComesFirst) {
    auto& far = AddProp("Far", -5.0f, 3.0f);
    auto& middle = AddProp("Middle", -3.0f, -2.0f);
    auto& near = AddProp("Near", -1.0f, 7.0f);
    _sorter->Sort();
    EXPECT_EQ(Orders({&near, &middle, &far}), (std::vector<int>{0, 1, 2}));
}

TEST_F(LayerSorterTest, OnlyDirectChildrenWithASortRectAreOrdered) {
    auto& a = AddProp("A", 0.0f, 0.0f);
    Platform::SceneObject& plain = Platform::SceneObject::Create("Plain", &_parent->GetTransform());
    auto& plainSprite = plain.AddComponent<Platform::SpriteRenderer>();
    // No SortRect here, so 7 has to survive the sort, and the object takes no number from the
    // sequence.
    plainSprite.SetSortingOrder(7);
    Platform::SceneObject& grandchild = Platform::SceneObject::Create("Grandchild", &a.GetSceneObject().GetTransform());
    auto& deepSprite = grandchild.AddComponent<Platform::SpriteRenderer>();
    // Has a SortRect but sits one level too deep. It stores 0 while the sprite is set to 9
    // afterwards, so a push from this rect would show.
    grandchild.AddComponent<SortRect>().sortingOrder = 0;
    deepSprite.SetSortingOrder(9);
    auto& b = AddProp("B", 2.0f, 0.0f);
    _sorter->sortingOrderOffset = 10;
    _sorter->Sort();
    // B gets the offset 10 and A gets 11 with no gap, although two other objects lie in the same
    // hierarchy.
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{11, 10}));
    EXPECT_EQ(plainSprite.SortingOrder(), 7);
    EXPECT_EQ(deepSprite.SortingOrder(), 9);
}

TEST_F(LayerSorterTest, AResortOfAnUnchangedLayoutWritesNothing) {
    auto& a = AddProp("A", 0.0f, 0.0f);
    auto& b = AddProp("B", 2.0f, 0.0f);
    _sorter->Sort();
    ASSERT_EQ(Orders({&a, &b}), (std::vector<int>{1, 0}));
    // Changed behind the sorter's back: a re-sort that changes nothing does not write it back.
    a.SetSortingOrder(50);
    a.SetSortingLayerName("Elsewhere");
    _sorter->Sort();
    EXPECT_EQ(a.SortingOrder(), 50);
    EXPECT_EQ(a.SortingLayerName(), "Elsewhere");
    // Once the layout changes, the new orders are written.
    b.GetSceneObject().GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    // B's right edge is now -3.5, so A's 0.5 is the largest. The keys become A -0.75 and B 3.25,
    // which swaps the orders, and A's 50 is replaced by 0.
    _sorter->Sort();
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{0, 1}));
}

// The three objects stand at x 0, -3 and -6, which gives keys that rise in that order and the
// numbers 5, 6 and 7. Each has a different thing to receive the order: a sorting group next to a
// sprite, a mesh, or nothing.
TEST_F(LayerSorterTest, TheSortingGroupTakesTheOrderBeforeTheSpriteRenderer) {
    Platform::SceneObject& grouped = Platform::SceneObject::Create("Grouped", &_parent->GetTransform());
    auto& group = grouped.AddComponent<Platform::SortingGroup>();
    auto& sprite = grouped.AddComponent<Platform::SpriteRenderer>();
    grouped.AddComponent<SortRect>();
    Platform::SceneObject& meshed = Platform::SceneObject::Create("Meshed", &_parent->GetTransform());
    meshed.GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    auto& mesh = meshed.AddComponent<Platform::MeshRenderer>();
    meshed.AddComponent<SortRect>();
    Platform::SceneObject& bare = Platform::SceneObject::Create("Bare", &_parent->GetTransform());
    bare.GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
    auto& bareRect = bare.AddComponent<SortRect>();
    _sorter->sortingOrderOffset = 5;
    _sorter->currentLayer = "Front";
    _sorter->Sort();
    EXPECT_EQ(group.SortingOrder(), 5);
    EXPECT_EQ(group.SortingLayerName(), "Front");
    // The group alone receives the values; the sprite beside it keeps its defaults.
    EXPECT_EQ(sprite.SortingOrder(), 0);
    EXPECT_EQ(sprite.SortingLayerName(), "Default");
    EXPECT_EQ(mesh.SortingOrder(), 6);
    EXPECT_EQ(mesh.SortingLayerName(), "Front");
    // Nothing to draw, but the values are kept.
    EXPECT_EQ(bareRect.SortingOrder(), 7);
    EXPECT_EQ(bareRect.SortingLayerName(), "Front");
}

TEST_F(LayerSorterTest, ASortRectPushesItsStoredOrderWhenItWakes) {
    Platform::SceneObject& prop = Platform::SceneObject::Create("Prop", &_parent->GetTransform());
    // Inactive while it is built, so the rect wakes only after its fields are filled in.
    prop.SetActive(false);
    auto& sprite = prop.AddComponent<Platform::SpriteRenderer>();
    auto& rect = prop.AddComponent<SortRect>();
    rect.sortingOrder = 12;
    rect.layerName = "Back";
    prop.SetActive(true);
    EXPECT_EQ(sprite.SortingOrder(), 12);
    EXPECT_EQ(sprite.SortingLayerName(), "Default"); // the layer is not pushed
}

// The centre is position plus offset, (11, 19), and half the size is (2, 1). That gives 9 to 13
// across and 18 to 20 upwards.
TEST_F(LayerSorterTest, WorldEdgesFollowSizeOffsetAndPosition) {
    auto& sprite = AddProp("A", 10.0f, 20.0f);
    auto& rect = *sprite.GetSceneObject().GetComponent<SortRect>();
    rect.size = {4.0f, 2.0f};
    rect.offset = {1.0f, -1.0f};
    // Called after the fields change and before the edges are read.
    rect.UpdateRect();
    EXPECT_FLOAT_EQ(rect.Left(), 9.0f);
    EXPECT_FLOAT_EQ(rect.Right(), 13.0f);
    EXPECT_FLOAT_EQ(rect.Bottom(), 18.0f);
    EXPECT_FLOAT_EQ(rect.Top(), 20.0f);
}

TEST_F(LayerSorterTest, PlayTimeSortingSortsAtOnceThenEveryInterval) {
    auto& a = AddProp("A", 0.0f, 0.0f);
    auto& b = AddProp("B", 2.0f, 0.0f);
    _sorter->playTimeSorting = true;
    _sorter->sortInterval = 0.05f;
    // The first frame sorts without waiting for an interval to pass.
    _harness.Step(1);
    ASSERT_EQ(Orders({&a, &b}), (std::vector<int>{1, 0}));
    b.GetSceneObject().GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    // The two sprites keep their old orders although B has already moved, because sorting waits
    // for the interval and not for a change.
    _harness.Step(2); // 0.033 s: not yet
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{1, 0}));
    // Five frames since the first sort make about 0.083 s, so the interval has passed and the new
    // position counts.
    _harness.Step(3); // past 0.05 s
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{0, 1}));
}

TEST_F(LayerSorterTest, WithoutPlayTimeSortingFramesSortNothing) {
    auto& a = AddProp("A", 0.0f, 0.0f);
    _harness.Step(5);
    // A single prop with offset 0 would get 0 from a sort too, so the layer name is the telling
    // value here.
    EXPECT_EQ(a.SortingOrder(), 0);
    EXPECT_EQ(a.SortingLayerName(), "Default");
    // A sort would now write "Props", so the unchanged name after five more frames shows that none
    // took place.
    _sorter->currentLayer = "Props";
    _harness.Step(5);
    EXPECT_EQ(a.SortingLayerName(), "Default");
}

TEST_F(LayerSorterTest, TheSystemSortsEverySorterWhenTheEngineInitialises) {
    auto& a = AddProp("A", 0.0f, 0.0f);
    auto& b = AddProp("B", 2.0f, 0.0f);
    _sorter->sortingOrderOffset = 100;
    _parent->AddComponent<Kelmont::KelEntity>();
    // A second sorter with its own layer and one child shows that the system does not stop after
    // the first.
    Platform::SceneObject& other = Platform::SceneObject::Create("Other Props");
    auto& otherSorter = other.AddComponent<LayerSorter>();
    otherSorter.currentLayer = "Back";
    Platform::SceneObject& lone = Platform::SceneObject::Create("Lone", &other.GetTransform());
    auto& loneSprite = lone.AddComponent<Platform::SpriteRenderer>();
    lone.AddComponent<SortRect>();
    other.AddComponent<Kelmont::KelEntity>();

    Kelmont::KelEngine::Add<Vexmire::LayerSorterSystem>();
    Kelmont::KelEngine::AddEntitiesFromHierarchy(_parent->GetTransform());
    Kelmont::KelEngine::AddEntitiesFromHierarchy(other.GetTransform());
    // Adding the system and the entities sorts nothing yet; the orders are still the defaults.
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{0, 0}));
    // No frame is stepped and play-time sorting is not turned on, so the new orders come from
    // initialisation alone. B has the lower key and takes the offset 100, A takes 101.
    Kelmont::KelEngine::Initialize();
    EXPECT_EQ(Orders({&a, &b}), (std::vector<int>{101, 100}));
    EXPECT_EQ(loneSprite.SortingLayerName(), "Back");
}
