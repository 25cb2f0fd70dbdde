/*
 * Checks how level objects accept a call, pass it on and switch themselves off. A relay built by
 * the fixture forwards calls to two receivers, which write what they got into one shared journal,
 * while activity events are gathered in _events; comparing both lists shows the order and the
 * number of effects. Other tests use a probe for objects that act themselves, look up port names,
 * and run through the activity rules as a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/K.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/InteractivePorts.h"
#include "platform/core/LogSink.h"
#include "tests/game/level/LevelObjectsFixture.h"

using Vexmire::ActionItem;
using Vexmire::ActionMode;
using Vexmire::InteractiveBehaviour;

namespace {

// A joint-like receiver that notes the calls it gets.
class Receiver : public Platform::SceneComponent, public Vexmire::IActionReciever {
public:
    // Notes its own name, the caller and the port, and leaves the arguments out. It returns false,
    // yet the relay's call still returns true, so a receiver's answer does not decide the relay's.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& /*aArguments*/) override {
        journal->push_back(name + " " + (aCaller != nullptr ? aCaller->GetName() : std::string("<none>")) + " " + aPort);
        return false;
    }
    std::string name;
    // Borrowed from the fixture; Relay() must set it before the first call, as CallAction does not
    // check it.
    std::vector<std::string>* journal = nullptr;
};

class InteractiveBehaviourTest : public LevelTest::LevelObjectsTest {
protected:
    // The verbosity is global, so the old value is saved here and put back in TearDown, or later
    // tests would log at this level too. The relay test counts the "Called by" lines and needs
    // them to be written.
    void SetUp() override {
        LevelObjectsTest::SetUp();
        _verbosity = Kelmont::K::verbosity;
        Kelmont::K::verbosity = ::Verbosity::Verbose;
    }
    void TearDown() override {
        Kelmont::K::verbosity = _verbosity;
        LevelObjectsTest::TearDown();
    }

    // Builds an active relay with two receivers. They are added before the frame is stepped
    // because that is when the relay caches them, and the order of adding is the order of
    // forwarding.
    InteractiveBehaviour& Relay(const std::string& aName, bool aOnce) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        auto& relay = object.AddComponent<InteractiveBehaviour>();
        relay.isActive = true;
        relay.isOnce = aOnce;
        for (const char* joint : {"first", "second"}) {
            auto& receiver = object.AddComponent<Receiver>();
            receiver.name = joint;
            receiver.journal = &_journal;
        }
        _harness.Step(); // starts: the receivers are cached
        // All relays of a test write to the same _events, so an entry does not say which one sent
        // it.
        relay.EventActivityChanged.Add([this](InteractiveBehaviour& aSender) { _events.push_back(aSender.isActive); });
        return relay;
    }

    ::Verbosity _verbosity = ::Verbosity::Normal;
    std::vector<bool> _events; // isActive as each EventActivityChanged saw it
};

} // namespace

TEST_F(InteractiveBehaviourTest, ActivityChangesRaiseTheEventAfterTheWriteAndOnlyOnAChange) {
    InteractiveBehaviour& relay = Relay("Relay", false);
    EXPECT_TRUE(Item(&relay, 0.0f, ActionMode::Enable).Perform(nullptr));
    EXPECT_TRUE(_events.empty()); // already active
    EXPECT_TRUE(Item(&relay, 0.0f, ActionMode::Disable).Perform(nullptr));
    // Already off after the Disable above, so this raises nothing. The two entries come from
    // Disable (false) and SetActivity(true).
    relay.SetActivity(false);
    relay.SetActivity(true);
    EXPECT_EQ(_events, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Item(nullptr, 0.0f, ActionMode::Enable).Perform(nullptr)); // no target: nothing done
    // A mode outside the enum still returns true for a valid target, but it neither changes the
    // activity nor forwards a call.
    ActionItem unknown = Item(&relay, 0.0f, static_cast<ActionMode>(7));
    EXPECT_TRUE(unknown.Perform(nullptr));
    EXPECT_TRUE(relay.isActive);
    EXPECT_EQ(_journal.size(), 0u);
}

TEST_F(InteractiveBehaviourTest, ARelayForwardsOneCallToItsReceiversInOrderThenAOneTimeOneSwitchesOff) {
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    Platform::ScopedLogCapture log;
    InteractiveBehaviour& plain = Relay("Lamp Relay", false);
    EXPECT_TRUE(plain.CallAction(&hero, "Default", ""));
    EXPECT_TRUE(plain.isActive);
    // Both relays feed _events, so the single false below also shows that the plain one raised
    // nothing.
    InteractiveBehaviour& once = Relay("Gate Relay", true);
    EXPECT_TRUE(once.CallAction(&hero, "Open", "fast"));
    EXPECT_FALSE(once.isActive);
    EXPECT_EQ(_events, (std::vector<bool>{false}));
    EXPECT_FALSE(once.CallAction(&hero, "Open", "")); // a one-time object acts once
    EXPECT_TRUE(plain.CallAction(nullptr, "", ""));   // a call may come from no one
    // Six entries for three accepted calls with two receivers each; the refused second "Open" left
    // none. The last two end in a space because the port was empty.
    EXPECT_EQ(_journal, (std::vector<std::string>{"first Hero Default", "second Hero Default", "first Hero Open", "second Hero Open",
                                                  "first <none> ", "second <none> "}));
    EXPECT_EQ(log.Count("Called by `Hero` to `Default` with ``!"), 1);
    EXPECT_EQ(log.Count("Called by `Hero` to `Open` with `fast`!"), 1);
    EXPECT_EQ(log.Count("Called by `` to `` with ``!"), 1);
    EXPECT_TRUE(log.Contains("Lamp Relay")); // the object's own name is the sender
    EXPECT_EQ(plain.Ports(), (std::vector<std::string>{"Default"}));
    EXPECT_FALSE(plain.IsSupportPorts());
    EXPECT_FALSE(plain.IsSupportArgs());
}

// The first call switches the button off, raising the one event; the second is refused before it
// reaches the probe's record.
TEST_F(InteractiveBehaviourTest, AOneTimeStandardObjectActsOnceAndRefusesTheSecondCall) {
    LevelTest::Probe& button = AddProbe("Button");
    button.isOnce = true;
    int events = 0;
    button.EventActivityChanged.Add([&events](InteractiveBehaviour&) { ++events; });
    EXPECT_TRUE(button.CallAction(nullptr, "Default", ""));
    EXPECT_FALSE(button.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(button.calls.size(), 1u);
    EXPECT_EQ(events, 1);
}

// Both lookups must agree, and both are strict: a different case, an empty name or a trailing
// space gives -1.
TEST_F(InteractiveBehaviourTest, PortsMatchExactlyByNameOrByHash) {
    const Vexmire::PortList ports{"Default", "On", "Off"};
    struct Case {
        const char* port;
        int index;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"On", 1}, Case{"Off", 2}, Case{"default", -1}, Case{"", -1}, Case{"On ", -1}}) {
        EXPECT_EQ(ports.IndexOf(c.port), c.index) << c.port;
        EXPECT_EQ(ports.IndexOfHash(c.port), c.index) << c.port;
    }
    EXPECT_EQ(ports.Names(), (std::vector<std::string>{"Default", "On", "Off"}));
}

TEST_F(InteractiveBehaviourTest, TheActivityRulesOfTheLevelObjectClasses) {
    using Vexmire::Activity;
    using Vexmire::ActivityRule;
    struct Case {
        ActivityRule rule;
        bool active;
        bool once;
        bool mayAct;
        bool activeAfter;
        int events;
    };
    // Standard and Direct act while active and switch a one-time object off, but Direct does so
    // without an event. Ignores acts even when inactive and leaves isActive as it was, also for a
    // one-time object.
    const Case cases[] = {
        {ActivityRule::Standard, true, true, true, false, 1},    {ActivityRule::Standard, true, false, true, true, 0},
        {ActivityRule::Standard, false, false, false, false, 0}, {ActivityRule::Direct, true, true, true, false, 0},
        {ActivityRule::Direct, false, true, false, false, 0},    {ActivityRule::Ignores, false, true, true, false, 0},
        {ActivityRule::Ignores, true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        LevelTest::Probe& object = AddProbe("Object", c.active);
        object.isOnce = c.once;
        int events = 0;
        object.EventActivityChanged.Add([&events](InteractiveBehaviour&) { ++events; });
        const bool mayAct = Activity::MayAct(object, c.rule);
        EXPECT_EQ(mayAct, c.mayAct) << static_cast<int>(c.rule) << c.active << c.once;
        // Accepted follows a granted MayAct, as in a real call; a refused object must keep its
        // state and raise no event.
        if (mayAct) {
            EXPECT_TRUE(Activity::Accepted(object, c.rule));
        }
        EXPECT_EQ(object.isActive, c.activeAfter) << static_cast<int>(c.rule) << c.active << c.once;
        EXPECT_EQ(events, c.events) << static_cast<int>(c.rule) << c.active << c.once;
    }
}
