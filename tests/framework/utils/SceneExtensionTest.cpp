/*
 * Checks the helpers that search a scene tree upwards and downwards, copy components and change
 * single transform values. Most search tests share one small tree with an inactive branch, and the
 * cases differ in whether the object itself counts and whether inactive levels are seen. Each test
 * creates its own harness before any scene object. Effects that wait for the end of a frame, such
 * as removing a copied source, are read only after the harness has stepped.
 */
#include <gtest/gtest.h>

#include "framework/utils/ComponentExtension.h"
#include "framework/utils/GameObjectExtension.h"
#include "framework/utils/KelLayerMask.h"
#include "framework/utils/TransformExtension.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

using Kelmont::ComponentExtension;
using Kelmont::GameObjectExtension;
using Platform::SceneObject;

namespace SceneExtensionTest {

// Test component that counts its wake-ups and describes its two data fields, which is what CopyTo
// relies on.
class Marker : public Platform::SceneComponent {
public:
    int value = 0;
    std::string label;
    int wakes = 0;
    void OnWake() override { ++wakes; }
    static void Describe(Platform::TypeBuilder<Marker>& aType) {
        aType.Base<Platform::SceneComponent>();
        // Only value is marked as serialized, yet the copy test expects label to arrive too: being
        // described is enough to be copied.
        aType.Field("value", &Marker::value).Serialized();
        aType.Field("label", &Marker::label);
    }
};

// Never attached to an object, so searches for it must come back empty.
class Other : public Platform::SceneComponent {};

} // namespace SceneExtensionTest

using SceneExtensionTest::Marker;
using SceneExtensionTest::Other;

namespace {

// root (tag "Level", Marker) / middle / leaf (Marker), and root / side (inactive, Marker)
struct Tree {
    // Members are initialised in the order they are declared, so each parent must stand above its
    // children and each object above its marker.
    SceneObject& root = SceneObject::Create("root");
    SceneObject& middle = SceneObject::Create("middle", &root.GetTransform());
    SceneObject& leaf = SceneObject::Create("leaf", &middle.GetTransform());
    SceneObject& side = SceneObject::Create("side", &root.GetTransform());
    Marker& rootMarker = root.AddComponent<Marker>();
    Marker& leafMarker = leaf.AddComponent<Marker>();
    Marker& sideMarker = side.AddComponent<Marker>();

    Tree() {
        root.SetTag("Level");
        side.SetActive(false);
    }
};

} // namespace

TEST(GameObjectExtension, TagsAndComponentsOfAncestors) {
    Platform::TestHarness harness;
    Tree tree;
    EXPECT_TRUE(GameObjectExtension::IsChildOfTag(tree.leaf, "Level"));
    // The root carries the tag itself, but this form looks only at ancestors; the HasOr form also
    // counts the object.
    EXPECT_FALSE(GameObjectExtension::IsChildOfTag(tree.root, "Level"));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfTag(tree.root, "Level"));
    EXPECT_FALSE(GameObjectExtension::HasOrIsChildOfTag(tree.root, "Other"));
    EXPECT_TRUE(GameObjectExtension::IsChildOfComponent<Marker>(tree.middle));
    EXPECT_FALSE(GameObjectExtension::IsChildOfComponent<Marker>(tree.root));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfComponent<Marker>(tree.root));
    EXPECT_FALSE(GameObjectExtension::HasOrIsChildOfComponent<Other>(tree.leaf));
}

TEST(GameObjectExtension, ComponentInParentSkipsInactiveLevelsUnlessAsked) {
    Platform::TestHarness harness;
    Tree tree;
    // This object has no marker and hangs below the inactive side, so a search from it has to pass
    // that level.
    auto& under = SceneObject::Create("under side", &tree.side.GetTransform());
    // The search starts at the object itself, so the leaf's own marker wins over the one on the
    // root.
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(tree.leaf, false), &tree.leafMarker);
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(tree.middle, false), &tree.rootMarker);
    // With false, the inactive side is passed over but does not end the search, which goes on to
    // the root; with true, the side's marker is nearer and wins.
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(under, false), &tree.rootMarker);
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(under, true), &tree.sideMarker);
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Other>(under, true), nullptr);
}

TEST(GameObjectExtension, OnlyComponentsInChildrenLeaveTheObjectsOwnOut) {
    Platform::TestHarness harness;
    Tree tree;
    // The root has a marker of its own that an ordinary search downwards could return first; here
    // it has to be left out.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(tree.root, false), &tree.leafMarker);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(tree.middle, false), &tree.leafMarker);
    // The leaf has a marker but no children, so nothing is left to find.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(tree.leaf, false), nullptr);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(tree.root, false), std::vector<Marker*>{&tree.leafMarker});
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(tree.root, true),
              (std::vector<Marker*>{&tree.leafMarker, &tree.sideMarker}));
    // an object without its own keeps the whole list
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(tree.middle, false), std::vector<Marker*>{&tree.leafMarker});
    // The component forms start from the object that holds the given component and give the same
    // answers.
    EXPECT_EQ(ComponentExtension::GetOnlyComponentInChildren<Marker>(tree.rootMarker, false), &tree.leafMarker);
    EXPECT_EQ(ComponentExtension::GetComponentInParentExtended<Marker>(tree.leafMarker, false), &tree.leafMarker);
}

TEST(GameObjectExtension, AwakeAndDeactivateWakesAndEndsInactive) {
    Platform::TestHarness harness;
    auto& object = SceneObject::Create("sleeper");
    // Must come before AddComponent: on an active object the marker would wake as it is added, and
    // the count of 0 below would fail.
    object.SetActive(false);
    Marker& marker = object.AddComponent<Marker>();
    EXPECT_EQ(marker.wakes, 0);
    GameObjectExtension::AwakeAndDeactivate(object);
    EXPECT_EQ(marker.wakes, 1);
    EXPECT_FALSE(object.IsActiveSelf());
}

TEST(ComponentExtension, CopyToCopiesDescribedFieldsAndMayRemoveTheSource) {
    Platform::TestHarness harness;
    auto& from = SceneObject::Create("from");
    auto& to = SceneObject::Create("to");
    Marker& source = from.AddComponent<Marker>();
    source.value = 5;
    source.label = "five";
    Marker* added = ComponentExtension::CopyTo(source, to, ComponentExtension::CopyMode::Add, false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->value, 5);
    EXPECT_EQ(added->label, "five");
    // The target already has a marker, so it is reused and returned instead of a second one being
    // added. The last argument asks for the source to be removed.
    Marker* again = ComponentExtension::CopyTo(source, to, ComponentExtension::CopyMode::AddIfMissing, true);
    EXPECT_EQ(again, added);
    EXPECT_EQ(to.GetComponents<Marker>().size(), 1u);
    // Copies from the marker on the target, as the original source is already due for removal. Add
    // makes a new component even when one of the type exists, hence two markers.
    Marker* second = ComponentExtension::CopyTo(*added, to, ComponentExtension::CopyMode::Add, false);
    EXPECT_NE(second, added);
    EXPECT_EQ(to.GetComponents<Marker>().size(), 2u);
    harness.Step(1);
    EXPECT_EQ(from.GetComponent<Marker>(), nullptr); // the source went at the end of the frame
}

TEST(TransformExtension, ChangesOneComponent) {
    Platform::TestHarness harness;
    auto& parent = SceneObject::Create("parent");
    // The offset of 10 makes world and local x differ, so a mix-up of the two would show.
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    auto& transform = child.GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    // World x 20 below a parent at 10 is local x 10; y and z must keep their values.
    Kelmont::TransformExtension::SetX(transform, 20);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(transform.Position().y, 2.0f);
    Kelmont::TransformExtension::SetLocalZ(transform, -1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, -1.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 2.0f);
    Kelmont::TransformExtension::SetLocalScale(transform, 3);
    // Follows a uniform scale of 3, so x still being 3 proves that only y was changed.
    Kelmont::TransformExtension::SetLocalScaleY(transform, 0.5f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.5f);
}

TEST(KelLayerMask, ObjectsOnLayer31NeverMatch) {
    Platform::TestHarness harness;
    auto& object = SceneObject::Create("o");
    object.SetLayer(31);
    // The mask has every bit set, bit 31 included, so the object is refused for its layer number
    // alone.
    EXPECT_FALSE(Kelmont::KelLayerMask::IsInLayerMask(object, -1));
    object.SetLayer(4);
    EXPECT_TRUE(Kelmont::KelLayerMask::IsInLayerMask(object, 1 << 4));
}
