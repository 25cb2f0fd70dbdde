/*
 * Checks how a DIContainer registers, makes and hands out objects, and how the global DI entry
 * points use the container that a bootstrapper sets up. The small structs list their injectable
 * members in Describe; Inject goes through that list and resolves a value for each member by type
 * and key. Registration has to come before the injection or resolve that needs it, because both
 * look up what is registered at that moment. The construction counter and the global injector are
 * shared between tests, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/inject/AbstractBootstrapper.h"
#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::DI;
using Kelmont::DIContainer;
using Kelmont::IServiceLocator;
using Platform::ScopedLogCapture;
using Platform::TypeBuilder;

namespace DITest {

struct Service {
    // Counts constructions, which shows when and how often the container makes a Service.
    static inline int made = 0;
    Service() { ++made; }
};

struct Unknown {};

struct IWeapon {
    virtual ~IWeapon() = default;
    [[nodiscard]] virtual int Damage() const = 0;
};
struct Sword : IWeapon {
    [[nodiscard]] int Damage() const override { return 5; }
};

struct Helper {
    Service* service = nullptr;
    static void Describe(TypeBuilder<Helper>& aType) { aType.Field("service", &Helper::service).Inject(); }
};

// The raw pointers refer to objects that the container provides and the consumer doesn't own. The
// helpers are transients, so each shared_ptr member owns one of its own.
struct Consumer {
    IServiceLocator* locator = nullptr;
    Service* first = nullptr;
    Service* second = nullptr;
    std::shared_ptr<Helper> helperA;
    std::shared_ptr<Helper> helperB;
    static void Describe(TypeBuilder<Consumer>& aType) {
        aType.Field("locator", &Consumer::locator).Inject();
        aType.Field("first", &Consumer::first).Inject();
        aType.Field("second", &Consumer::second).Inject();
        aType.Field("helperA", &Consumer::helperA).Inject();
        aType.Field("helperB", &Consumer::helperB).Inject();
    }
};

// The class is polymorphic, so an object's real type could be found at run time; the test with
// Derived shows that the static type decides instead.
struct Base {
    virtual ~Base() = default;
    Service* baseService = nullptr;
    static void Describe(TypeBuilder<Base>& aType) { aType.Field("baseService", &Base::baseService).Inject(); }
};
struct Derived : Base {
    Service* ownService = nullptr;
    static void Describe(TypeBuilder<Derived>& aType) {
        aType.Base<Base>();
        aType.Field("ownService", &Derived::ownService).Inject();
    }
};

// The property is described first, yet fields are filled before properties.
struct Ordered {
    Service* field = nullptr;
    bool fieldWasSetFirst = false;
    Service* viaProperty = nullptr;
    // Notes whether the field was already set when the property arrived, which makes the order of
    // injection visible.
    void SetService(Service* aService) {
        fieldWasSetFirst = field != nullptr;
        viaProperty = aService;
    }
    static void Describe(TypeBuilder<Ordered>& aType) {
        aType.Property("service", &Ordered::SetService).Inject();
        aType.Field("field", &Ordered::field).Inject();
    }
};

// The middle member asks for a key that the tests don't register, so there is one member before
// the failure and one after it.
struct Keyed {
    Service* plain = nullptr;
    Service* keyed = nullptr;
    Service* after = nullptr;
    static void Describe(TypeBuilder<Keyed>& aType) {
        aType.Field("plain", &Keyed::plain).Inject();
        aType.Field("keyed", &Keyed::keyed).Inject("k");
        aType.Field("after", &Keyed::after).Inject();
    }
};

struct WeaponUser {
    IWeapon* main = nullptr;
    Platform::Ref<IWeapon> none;
    static void Describe(TypeBuilder<WeaponUser>& aType) { aType.Field("main", &WeaponUser::main).Inject("main"); }
};

struct Chicken;
struct Egg {
    Chicken* chicken = nullptr;
    static void Describe(TypeBuilder<Egg>& aType);
};
struct Chicken {
    Egg* egg = nullptr;
    static void Describe(TypeBuilder<Chicken>& aType) { aType.Field("egg", &Chicken::egg).Inject(); }
};
// Defined down here because Egg and Chicken refer to each other and Chicken is complete only now.
void Egg::Describe(TypeBuilder<Egg>& aType) { aType.Field("chicken", &Egg::chicken).Inject(); }

class Boot : public Kelmont::AbstractBootstrapper {
public:
    // Static, and true only if Configure has run and its registration succeeded.
    static inline bool configured = false;

protected:
    void Configure(Kelmont::IInjectContainer& aContainer) override { configured = aContainer.RegisterSingleton<Service>(); }
};

class DIContainerTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Service::made = 0;
        Platform::LogSink::ResetDebugBreakCount();
    }
    // The injector is global; left set, it would reach into the next test, and the one that
    // expects no injector would fail.
    void TearDown() override { DI::SetInjector(nullptr); }
};

} // namespace DITest

using namespace DITest;

TEST_F(DIContainerTest, AMemberOfTheLocatorTypeReceivesTheContainer) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    // Consumer has Helper members too, and one member that can't be resolved would make Inject
    // return null.
    container.Register<Helper>();
    Consumer consumer;
    ASSERT_EQ(container.Inject(&consumer), &consumer);
    // The container answers for IServiceLocator by itself, without a registration by the caller.
    EXPECT_EQ(consumer.locator, static_cast<IServiceLocator*>(&container));
}

TEST_F(DIContainerTest, MembersWithoutKeyShareOneLazySingleton) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    container.Register<Helper>();
    EXPECT_EQ(Service::made, 0); // nothing is made at registration
    Consumer consumer;
    container.Inject(&consumer);
    ASSERT_NE(consumer.first, nullptr);
    EXPECT_EQ(consumer.first, consumer.second);
    EXPECT_EQ(Service::made, 1);
    // Resolve hands out the same object as injection, so the count of 1 covers both ways.
    EXPECT_EQ(container.Resolve<Service>().get(), consumer.first);
}

// Each member and each Resolve call gets a Helper of its own, and every new Helper is itself
// injected: its service is the one shared singleton.
TEST_F(DIContainerTest, ATransientIsNewAndInjectedForEveryMember) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    container.Register<Helper>();
    Consumer consumer;
    container.Inject(&consumer);
    ASSERT_NE(consumer.helperA, nullptr);
    ASSERT_NE(consumer.helperB, nullptr);
    EXPECT_NE(consumer.helperA, consumer.helperB);
    EXPECT_EQ(consumer.helperA->service, consumer.first);
    EXPECT_EQ(consumer.helperB->service, consumer.first);
    EXPECT_NE(container.Resolve<Helper>(), consumer.helperA);
}

TEST_F(DIContainerTest, InjectingThroughABaseTypeFillsOnlyTheBasesMembers) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    Derived object;
    Base& asBase = object;
    // The pointer's type is Base*, so only the members that Base describes are filled, although
    // the object is a Derived.
    container.Inject(&asBase);
    EXPECT_NE(object.baseService, nullptr);
    EXPECT_EQ(object.ownService, nullptr);
    container.Inject(&object);
    EXPECT_NE(object.ownService, nullptr);
    EXPECT_EQ(object.ownService, object.baseService);
}

TEST_F(DIContainerTest, FieldsAreFilledBeforeProperties) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    Ordered object;
    container.Inject(&object);
    EXPECT_NE(object.viaProperty, nullptr);
    EXPECT_TRUE(object.fieldWasSetFirst);
}

TEST_F(DIContainerTest, AnInterfaceResolvesToItsImplementationUnderItsKey) {
    DIContainer container;
    // The inner parentheses keep the comma of the template list from splitting the macro's
    // argument.
    ASSERT_TRUE((container.RegisterSingleton<IWeapon, Sword>("main")));
    WeaponUser user;
    container.Inject(&user);
    ASSERT_NE(user.main, nullptr);
    EXPECT_EQ(user.main->Damage(), 5);
    EXPECT_EQ(container.Resolve<IWeapon>("main").get(), user.main);
}

// The container injects objects it makes itself, not one it is handed ready-made. Whoever
// registers an instance has to call Inject on it if it needs its members.
TEST_F(DIContainerTest, ASingletonGivenAsInstanceIsReturnedUnchangedAndNotInjected) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    auto helper = std::make_shared<Helper>();
    ASSERT_TRUE(container.RegisterSingleton<Helper>(helper));
    EXPECT_EQ(container.Resolve<Helper>(), helper);
    EXPECT_EQ(helper->service, nullptr);
    container.Inject(helper.get());
    EXPECT_NE(helper->service, nullptr);
}

// The message for an unregistered type uses the short name (`Unknown`), the one for a missing key
// the qualified name (`DITest::Service`). A request without a key shows as an empty pair of
// backticks.
TEST_F(DIContainerTest, ErrorsNameTheTypeAndTheKeyExactly) {
    struct Case {
        const char* name;
        std::function<void(DIContainer&)> act;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unregistered type", [](DIContainer& aContainer) { (void)aContainer.Resolve<Unknown>(); },
         "The type `Unknown` is not registered."},
        {"missing key",
         [](DIContainer& aContainer) {
             Keyed object;
             aContainer.Inject(&object);
         },
         "There is no implementation registered with the key `k` for the type `DITest::Service`."},
        {"missing no-key registration", [](DIContainer& aContainer) { (void)aContainer.Resolve<IWeapon>(); },
         "There is no implementation registered with the key `` for the type `DITest::IWeapon`."},
    };
    for (const Case& test : cases) {
        // A new container for each case, with the capture started after the registrations so that
        // it holds only what the case logs.
        DIContainer container;
        container.RegisterSingleton<Service>();
        container.RegisterSingleton<IWeapon, Sword>("main");
        ScopedLogCapture log;
        test.act(container);
        EXPECT_TRUE(log.Contains(test.message)) << test.name;
    }
}

// Members are filled in the order of Describe and the first failure ends the work. What was set
// before stays set, so a null result can mean a half-filled object.
TEST_F(DIContainerTest, AFailingMemberLeavesTheLaterOnesUnset) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    Keyed object;
    ScopedLogCapture log;
    EXPECT_EQ(container.Inject(&object), nullptr);
    EXPECT_NE(object.plain, nullptr);
    EXPECT_EQ(object.keyed, nullptr);
    EXPECT_EQ(object.after, nullptr);
}

// Injecting an unregistered type registers it as a transient, and a type can't be registered a
// second time. Singletons therefore have to be registered before the first object of their type is
// injected.
TEST_F(DIContainerTest, InjectingBeforeASingletonRegistrationMakesItFail) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    Helper early;
    container.Inject(&early); // Helper becomes a transient for itself
    ScopedLogCapture log;
    EXPECT_FALSE(container.RegisterSingleton<Helper>());
    EXPECT_TRUE(log.Contains("Register type is failed!"));
    EXPECT_NE(container.Resolve<Helper>(), container.Resolve<Helper>()); // still the transient
}

// Both sides of a registration are checked: key "a" is taken for IWeapon, and Sword is refused
// under the free key "b" because it is already registered. The container holds IServiceLocator
// itself, hence the third failure.
TEST_F(DIContainerTest, DuplicateRegistrationsFail) {
    DIContainer container;
    ScopedLogCapture log;
    EXPECT_TRUE((container.Register<IWeapon, Sword>("a")));
    EXPECT_FALSE((container.Register<IWeapon, Sword>("a"))); // same key for the requested type
    EXPECT_FALSE((container.Register<IWeapon, Sword>("b"))); // implementation already registered
    EXPECT_FALSE(container.RegisterSingleton<IServiceLocator>(static_cast<IServiceLocator&>(container)));
    EXPECT_EQ(log.Count("Register type is failed!"), 3);
}

// The refusal comes from the implementation, Sword, so IWeapon must not be left behind as
// registered. Otherwise Resolve would report a missing key instead of an unregistered type.
TEST_F(DIContainerTest, ARefusedRegistrationLeavesNoHalfRegisteredKey) {
    DIContainer container;
    Sword sword;
    container.Inject(&sword); // Sword is now registered as a transient for itself
    ScopedLogCapture log;
    EXPECT_FALSE((container.RegisterSingleton<IWeapon, Sword>()));
    EXPECT_FALSE(container.IsRegistered(typeid(IWeapon)));
    EXPECT_EQ(container.Resolve<IWeapon>(), nullptr);
    EXPECT_TRUE(log.Contains("The type `IWeapon` is not registered."));
}

// Egg needs Chicken, which needs Egg again while it is still being made. The container notices
// this and returns null with an error, where plain recursion would run until the stack is full.
TEST_F(DIContainerTest, SingletonsThatNeedEachOtherFailInsteadOfRecursing) {
    DIContainer container;
    container.RegisterSingleton<Egg>();
    container.RegisterSingleton<Chicken>();
    ScopedLogCapture log;
    EXPECT_EQ(container.Resolve<Egg>(), nullptr);
    EXPECT_TRUE(log.Contains("needs itself while it is made"));
}

// Setup works from a run-time type and needs no registration of Helper. The result is a
// shared_ptr<void>, so the caller has to cast it to the type it asked for.
TEST_F(DIContainerTest, SetupMakesAndInjectsANewObject) {
    DIContainer container;
    container.RegisterSingleton<Service>();
    std::shared_ptr<void> made = container.Setup(Platform::TypeInfo::Get<Helper>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<Helper*>(made.get())->service, container.Resolve<Service>().get());
}

TEST_F(DIContainerTest, InjectingWithoutAnInjectorLogsAnErrorAndDoesNothing) {
    ScopedLogCapture log;
    Helper helper;
    EXPECT_EQ(DI::Inject(&helper), nullptr);
    EXPECT_EQ(DI::Container(), nullptr);
    EXPECT_TRUE(log.Contains("There is no injector"));
}

TEST_F(DIContainerTest, TheBootstrapperMakesTheGlobalContainerOnWake) {
    Platform::SceneManager::Reset();
    Platform::SceneManager::CreateScene("Test");
    Boot::configured = false;
    Platform::SceneObject& root = Platform::SceneObject::Create("Game");
    // AddComponent wakes the bootstrapper at once, so the container is configured and set as
    // global injector when the call returns.
    Boot& boot = root.AddComponent<Boot>();
    EXPECT_TRUE(Boot::configured);
    ASSERT_NE(boot.Container(), nullptr);
    EXPECT_EQ(DI::Injector(), boot.Container().get());
    EXPECT_EQ(DI::Container(), static_cast<Kelmont::IInjectContainer*>(boot.Container().get()));
    Helper helper;
    EXPECT_EQ(DI::InjectMono(&helper), &helper);
    EXPECT_EQ(helper.service, boot.Container()->Resolve<Service>().get());
    // The global injector refers to the bootstrapper's container, so it is unset before the scene
    // that holds the bootstrapper goes.
    DI::SetInjector(nullptr);
    Platform::SceneManager::Reset();
}
