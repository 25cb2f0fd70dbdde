/*
 * Covers how Menu and Service create systems by type, list them, find them and destroy them again.
 * Create builds the object, adds it to the scenario and records it in a separate list, and the
 * destroy calls work from that list. The test types write each add and remove into one shared call
 * log, so the tests can check both the order and the exact instance. Both scenarios are in the
 * engine before a test body starts, so lookups can also go through the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Vexmire;

namespace {

// One log for all template instances below. It is static and outlives a single test, which is why
// SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The number makes each instance a separate type, which is what lookup and destruction by type
// need.
template <int N>
class TestController : public IController, public Kelmont::ISystem {
public:
    // Increments first, so ids start at 1.
    TestController() : _id(++_made) {}
    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override { Calls().push_back("added " + std::to_string(N) + "#" + std::to_string(_id)); }
    void RemovedFromEngine() override { Calls().push_back("removed " + std::to_string(N) + "#" + std::to_string(_id)); }
    [[nodiscard]] int Id() const { return _id; }

private:
    // Each N has its own counter, and it keeps running across tests. The first ControllerA logs
    // "added 1#1", and one made in a later test gets a higher id.
    static inline int _made = 0;
    int _id;
};
using ControllerA = TestController<1>;
using ControllerB = TestController<2>;

// Carries no id, as the tests never hold two services of the same type.
template <int N>
class TestService : public Kelmont::ISystem {
public:
    void AddedToEngine() override { Calls().push_back("service added " + std::to_string(N)); }
    void RemovedFromEngine() override { Calls().push_back("service removed " + std::to_string(N)); }
};

class MenuAndService : public EngineTest::EngineFixture {
protected:
    // The base set-up runs first and the log is emptied next, so a test starts with no calls from
    // an earlier one.
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        Kelmont::KelEngine::Add(menu, Priority::Menu);
        Kelmont::KelEngine::Add(service, Priority::Services);
    }
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
};

} // namespace

TEST_F(MenuAndService, CreateAddsInOrderAndLookupsFindByType) {
    menu->Create<ControllerA>().Create<ControllerB>();
    ASSERT_EQ(Calls().size(), 2u);
    // rfind with position 0 tests for a prefix. The id after "#" depends on which tests ran
    // before, so it is left out of the comparison.
    EXPECT_EQ(Calls()[0].rfind("added 1", 0), 0u);
    EXPECT_EQ(Calls()[1].rfind("added 2", 0), 0u);
    ASSERT_EQ(menu->Controllers().size(), 2u);
    // A list entry holds the object as an IController, so the concrete type has to be recovered by
    // a cast.
    EXPECT_NE(dynamic_cast<ControllerA*>(menu->Controllers()[0].Controller), nullptr);
    EXPECT_NE(Kelmont::KelEngine::Get<Menu>()->Get<ControllerA>(), nullptr);
    EXPECT_NE(Kelmont::KelEngine::Get<Menu>()->Get<ControllerB>(), nullptr);
    EXPECT_EQ(menu->Systems()[0].Priority, 0);
}

TEST_F(MenuAndService, DestroyingAnAbsentControllerChangesNothing) {
    menu->Create<ControllerA>();
    // Drops the line from the creation, so an empty log below means that the destroy call removed
    // nothing.
    Calls().clear();
    menu->DestroyController<ControllerB>();
    EXPECT_EQ(menu->SystemsCount(), 1);
    EXPECT_EQ(menu->Controllers().size(), 1u);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MenuAndService, DestroyRemovesTheFirstCreatedOfTwoControllersOfOneType) {
    menu->Create<ControllerA>().Create<ControllerA>();
    // Both ids are read before the destroy call, because afterwards the first entry is gone and
    // index 0 means the second controller.
    const int first = dynamic_cast<ControllerA*>(menu->Controllers()[0].Controller)->Id();
    const int second = dynamic_cast<ControllerA*>(menu->Controllers()[1].Controller)->Id();
    Calls().clear();
    menu->DestroyController<ControllerA>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"removed 1#" + std::to_string(first)}));
    ASSERT_EQ(menu->Controllers().size(), 1u);
    EXPECT_EQ(dynamic_cast<ControllerA*>(menu->Controllers()[0].Controller)->Id(), second);
    EXPECT_EQ(menu->Get<ControllerA>()->Id(), second);
}

TEST_F(MenuAndService, AControllerRemovedDirectlyStaysListed) {
    menu->Create<ControllerA>();
    // Goes through the scenario's general removal, which does not touch the controller list:
    // systems fall to 0 while the list stays at 1.
    menu->Remove<ControllerA>();
    EXPECT_EQ(menu->SystemsCount(), 0);
    ASSERT_EQ(menu->Controllers().size(), 1u);
    EXPECT_NE(menu->Controllers()[0].System, nullptr) << "the list keeps it alive";
    menu->DestroyController<ControllerA>(); // gone from the scenario already: its removal runs once more, then it leaves the list
    EXPECT_TRUE(menu->Controllers().empty());
}

TEST_F(MenuAndService, ServicesAreCreatedAndDestroyedTheSameWay) {
    service->Create<TestService<1>>().Create<TestService<2>>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"service added 1", "service added 2"}));
    EXPECT_EQ(service->Services().size(), 2u);
    EXPECT_NE(Kelmont::KelEngine::Get<Service>()->Get<TestService<2>>(), nullptr);
    service->DestroyService<TestService<1>>();
    // No TestService<3> was created, so this call adds nothing: the last log line is still the
    // removal of service 1, and one service stays listed.
    service->DestroyService<TestService<3>>();
    EXPECT_EQ(Calls().back(), "service removed 1");
    EXPECT_EQ(service->Services().size(), 1u);
    EXPECT_EQ(service->Get<TestService<1>>(), nullptr);
}
