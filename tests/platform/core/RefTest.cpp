/*
 * Checks that a weak handle to an Object reads null once its target is destroyed, whichever static
 * type the handle was made through. The targets are small local classes that join Object with an
 * interface not derived from it, so handles can be taken through the interface, the class and a
 * derived class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Ref.h"

using namespace Platform;

namespace {

class ITarget {
public:
    virtual ~ITarget() = default;
    virtual int Score() const = 0;
};

class Dummy : public Object, public ITarget {
public:
    int Score() const override { return 5; }
};

class Special : public Dummy {};

} // namespace

TEST(Ref, ReadsNoneAfterTheObjectIsDestroyed) {
    auto object = std::make_unique<Dummy>();
    Ref<Dummy> ref(object.get());
    Ref<Dummy> copy = ref;
    EXPECT_EQ(ref.Get(), object.get());
    EXPECT_TRUE(ref);
    object.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(ref.IsNone());
    EXPECT_FALSE(ref);
}

TEST(Ref, FollowsInterfacesAndBases) {
    auto object = std::make_unique<Special>();
    // ITarget does not derive from Object, yet this handle must notice the object's end too, which
    // the last check of the test reads.
    Ref<ITarget> target(object.get());
    ASSERT_NE(target.Get(), nullptr);
    EXPECT_EQ(target->Score(), 5);
    Ref<Dummy> base = Ref<Special>(object.get());
    EXPECT_EQ(base.Get(), object.get());
    EXPECT_EQ(base.As<Special>().Get(), object.get());
    object.reset();
    EXPECT_EQ(target.Get(), nullptr);
}

TEST(Ref, ACopiedObjectIsAnotherIdentity) {
    Dummy original;
    original.SetName("a");
    Ref<Dummy> ref(&original);
    {
        Dummy copy = original;
        EXPECT_EQ(copy.GetName(), "a");
        Ref<Dummy> copyRef(&copy);
        // Both objects are alive and carry the same name here, so only identity can tell the
        // handles apart.
        EXPECT_NE(copyRef, ref);
    }
    EXPECT_EQ(ref.Get(), &original); // destroying the copy leaves the original's handles alone
}

TEST(Ref, EmptyAndResetHandlesReadNone) {
    Dummy object;
    Ref<Dummy> empty;
    Ref<Dummy> null = nullptr;
    EXPECT_EQ(empty, null);
    EXPECT_TRUE(empty == nullptr);
    Ref<Dummy> ref(&object);
    ref.Reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(object.IsDestroyed());
}
