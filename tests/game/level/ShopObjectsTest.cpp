/*
 * Drives the shop and loot objects of a level through their public calls and checks stock, money,
 * tips, logs and drops. The fixture builds its objects in code: a buyer with coins, a dropper, and
 * a machine whose action list points at that dropper. A sale runs in two stages, the machine first
 * moving a pack into the dropper's stock and writing the list's arguments, then the list making
 * the dropper release the pack a few frames later. Tests therefore look at the stocks right after
 * the call and at the dropped nodes after stepping. Ad tests also share the global time scale,
 * which is 0 while an ad plays and returns to 1 at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelActor.h"
#include "framework/effects/KelAnimation.h"
#include "game/core/data/ImprovementPreset.h"
#include "game/core/nodes/DropperNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractiveChest.h"
#include "game/level/InteractiveLoot.h"
#include "game/level/InteractiveShopDispenser.h"
#include "game/level/InteractiveVendingMachine.h"
#include "game/player/combat/Health.h"
#include "game/ui/hud/DialogueBubble.h"
#include "game/ui/hud/DialogueController.h"
#include "platform/ui/Label.h"
#include "game/ui/hud/IngameController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/Journal.h"
#include "tests/game/level/LevelObjectsFixture.h"
#include "tests/game/player/loot/LootFixture.h"

using namespace Vexmire;
using Kelmont::KelEngine;

namespace {

using LogLines = Platform::ScopedLogCapture;

// The port decides which action the target is asked for: a machine's entry uses "Drop", while
// relays are called on "Default". The arguments stay unset here because a sale writes them into
// the entry itself.
ActionItem CallItem(InteractiveBehaviour* aTarget, float aDelay, ActionMode aMode = ActionMode::Call,
                    const std::string& aPort = "Default") {
    ActionItem item;
    item.target = aTarget;
    item.delay = aDelay;
    item.mode = aMode;
    item.port = aPort;
    return item;
}

// The loot world (pooled pick-ups, the things database, the hero) with the pool "dropper", the
// HUD and the bubbles in the Menu scenario, and the engine ticked every frame.
class ShopObjectsTest : public LootTest::LootWorld {
protected:
    void SetUp() override {
        // The base world comes first, since the lines below use its database and its pistol
        // preset.
        LootWorld::SetUp();
        TickEngine();
        LootTest::AddDropperPool(4);
        droppers = KelEngine::GetNodes<DropperNode>();
        Menu& menu = KelEngine::Add<Menu>(1);
        menu.Create<IngameController>().Create<DialogueController>();
        hud = menu.Get<IngameController>();
        rifleAmmo = Thing("ammo_rifle", ThingKind::Ammo, 30);
        // Despite its name, priceAd is also the base of the price in coins: 5 with a coefficient
        // of 1.0 makes a sale cost 5, so a buyer with 7 coins keeps 2.
        rifleAmmo->priceAd = 5;
        // A drop finds its thing by name in this database, so ammo that was not listed here would
        // end in the "Can't find" warning instead of a drop.
        database->things.push_back(rifleAmmo);
        pistol->priceAd = 5;
    }
    void TearDown() override {
        // The shared node list is released while the world it was taken from still stands.
        droppers.reset();
        Kelmont::Ads::AdWrapper::Reset();
        // The time scale is global. A test that fails in the middle of an ad would otherwise leave
        // it at 0 and freeze the tests that run after it.
        Platform::Time::SetTimeScale(1.0f);
        LootWorld::TearDown();
    }

    // A hero object with an inventory holding aCoins of money.
    Platform::SceneObject& Buyer(int aCoins) {
        // With 0 coins the buyer still gets an inventory, only an empty one. That differs from a
        // caller without an inventory, which the machine handles as a separate case.
        Platform::SceneObject& buyer = Platform::SceneObject::Create("Buyer");
        auto& inventory = buyer.AddComponent<Inventory>();
        if (aCoins > 0)
            inventory.Add(coin, aCoins, 1.0f);
        return buyer;
    }
    static int Money(Platform::SceneObject& aBuyer) { return aBuyer.GetComponent<Inventory>()->GetQuantityBy(ThingKind::Money); }

    // A level dropper with an empty stock, its list running aRelay when given.
    InteractiveDropper& AddDropper(InteractiveBehaviour* aRelay = nullptr) {
        // The object stays inactive until its stock, list and dropper are attached, so the
        // components wake with their neighbours in place.
        Platform::SceneObject& object = Platform::SceneObject::Create("Shop Dropper");
        object.SetActive(false);
        object.AddComponent<Inventory>().dropLoot = false;
        auto& list = object.AddComponent<ActionList>();
        if (aRelay != nullptr)
            list.list.push_back(CallItem(aRelay, 0.0f));
        auto& dropper = object.AddComponent<InteractiveDropper>();
        dropper.isActive = true;
        object.SetActive(true);
        // Set after waking, so it has to be in place before the first "Drop" call, which looks the
        // thing's name up here.
        dropper.ThingsDB = database;
        return dropper;
    }

    // A machine with a stock of (thing, quantity, chance) entries, its picture, terminal and one
    // light per rarity, bound to aDropper (none: an empty list) and woken.
    struct StockEntry {
        // One line of stock. The chance is a weight against the other entries: 1 and 3 give the
        // first entry 1 / (1 + 3) = 0.25, and a lone entry is offered even at 0.
        std::shared_ptr<ThingPreset> thing;
        int quantity = 1;
        float chance = 1.0f;
    };
    InteractiveVendingMachine& AddMachine(const std::vector<StockEntry>& aStock, float aPriceCoef, InteractiveBehaviour* aDropper,
                                          bool aSellForAd = false) {
        // The returned machine has already made its offer, because the pick happens while it wakes
        // at the end of this method. Whatever influences the pick, such as the stock, its chances
        // or the random seed, must be settled before the call.
        Platform::SceneObject& object = Platform::SceneObject::Create("Machine");
        object.SetActive(false);
        auto& stock = object.AddComponent<Inventory>();
        stock.dropLoot = false;
        for (const StockEntry& entry : aStock)
            stock.Add(entry.thing, entry.quantity, entry.chance);
        // The list is added even without a dropper, which gives the "empty list" case. A test for
        // a missing list has to destroy the component itself.
        auto& list = object.AddComponent<ActionList>();
        if (aDropper != nullptr)
            list.list.push_back(CallItem(aDropper, 0.0f, ActionMode::Call, "Drop"));
        auto& angle = object.AddComponent<AngleAnimation>();
        AngleAnimationItem tilt;
        // The tilt turns the machine's own transform. A sale starts it, and the sale test reads
        // that through IsAnimate.
        tilt.target = &object.GetTransform();
        tilt.state = AnimationStateKind::On;
        angle.animations.push_back(tilt);
        auto& machine = object.AddComponent<InteractiveVendingMachine>();
        machine.isActive = true;
        machine.priceCoef = aPriceCoef;
        machine.sellForAd = aSellForAd;

        Platform::SceneObject& picture = Platform::SceneObject::Create("Picture");
        picture.AddComponent<Platform::SpriteRenderer>();
        machine.item = &picture.AddComponent<VendingMachineItem>();
        Platform::SceneObject& terminal = Platform::SceneObject::Create("Terminal");
        terminal.AddComponent<Platform::SpriteRenderer>();
        auto& actor = terminal.AddComponent<Kelmont::KelActor>();
        // The terminal's picture is chosen by these keys, and the tests read the current one back
        // through AnimationName. A machine with nothing to sell shows "idle_red".
        for (const char* key : {"idle_green", "idle_red"}) {
            auto animation = std::make_shared<Kelmont::KelAnimation>();
            animation->key = key;
            actor.animations.push_back(animation);
        }
        machine.terminalActor = &actor;
        // The order matters to the tests: the Common light comes first, so animations[0] is the
        // one they watch.
        for (ThingRarity rarity : {ThingRarity::Common, ThingRarity::Rare, ThingRarity::Epic, ThingRarity::Legendary}) {
            Platform::SceneObject& light = Platform::SceneObject::Create("Light");
            InteractiveVendingMachine::AnimationItem item;
            item.rarity = rarity;
            item.target = &light.AddComponent<Platform::SpriteRenderer>();
            // The fade lasts half a second, runs from white to black and then switches the light's
            // object off. A test that wants the end state has to step past that time.
            item.duration = 0.5f;
            item.disableOnEnd = true;
            item.gradient = Platform::Gradient::Between(Platform::Color(1, 1, 1, 1), Platform::Color(0, 0, 0, 1));
            machine.animations.push_back(item);
        }
        // Waking picks the offer. With nothing to offer, the machine clears the isActive flag that
        // was set above.
        object.SetActive(true);
        return machine;
    }

    // Wakes the ad wrapper over the stand-in network; its rewarded ad plays aLength seconds.
    void WakeAds(bool aReward, double aLength = 1.0) {
        // The network's behaviour is set before the wrapper exists, so the first ad it loads
        // already follows these settings. The journal is cleared before that too, so a later
        // search for "Show" finds entries of this test alone.
        Platform::GameAnalytics::Instance().Initialize();
        Platform::AdUnitBehaviour unit;
        unit.loadDelay = 0.1;
        unit.reward = aReward;
        unit.length = aLength;
        Platform::AdBehaviour behaviour;
        behaviour.defaults = unit;
        Platform::AdNetwork::Instance().SetBehaviour(behaviour);
        Platform::Journal::Instance().Clear();
        auto& object = Platform::SceneObject::Create("Ads");
        object.AddComponent<Kelmont::Ads::AdWrapper>();
        // An ad needs 0.1 s to load; these steps let it become ready, so a caller can show it at
        // once.
        Step(25);
    }

    // A live list: tests read its count again after a drop without fetching it anew.
    std::shared_ptr<Kelmont::KelNodeList<DropperNode>> droppers;
    // Not owned. A restart of the world leaves this pointer stale, so a test that restarts must
    // fetch it again from the menu.
    IngameController* hud = nullptr;
    std::shared_ptr<ThingPreset> rifleAmmo;
};

// --- the vending machine ---

TEST_F(ShopObjectsTest, TheOfferIsPickedOnceByTheStockChances) {
    {
        SCOPED_TRACE("a one-entry stock is always offered, whatever its chance");
        auto& machine = AddMachine({{pistol, 1, 0.0f}}, 1.0f, nullptr);
        EXPECT_EQ(machine.CurrentThing(), pistol);
        EXPECT_TRUE(machine.isActive);
    }
    {
        SCOPED_TRACE("chances 0 and 0 offer nothing and the machine wakes inactive");
        // With two entries the weights count, and a sum of 0 leaves nothing to pick. The lone
        // entry above does not depend on its weight.
        auto& machine = AddMachine({{pistol, 1, 0.0f}, {knife, 1, 0.0f}}, 1.0f, nullptr);
        EXPECT_EQ(machine.CurrentThing(), nullptr);
        EXPECT_FALSE(machine.isActive);
    }
    {
        SCOPED_TRACE("chances 1 and 3 offer the first with probability 0.25");
        int first = 0;
        constexpr int kWakes = 400;
        for (int seed = 0; seed < kWakes; ++seed) {
            // The seed is set before the machine is built because the draw happens during its
            // waking. Using 0 to 399 as seeds makes the run repeatable.
            Platform::Random::SeedRun(static_cast<uint32_t>(seed));
            auto& machine = AddMachine({{pistol, 1, 1.0f}, {knife, 1, 3.0f}}, 1.0f, nullptr);
            first += machine.CurrentThing() == pistol ? 1 : 0;
            ASSERT_NE(machine.CurrentThing(), nullptr);
        }
        // The expected count is 100 of 400. The tolerance accepts roughly 76 to 124, close to
        // three standard deviations of 0.022 each.
        EXPECT_NEAR(static_cast<double>(first) / kWakes, 0.25, 0.06);
    }
}

TEST_F(ShopObjectsTest, AnEmptyStockShowsRedHidesThePictureAndFadesTheLights) {
    auto& machine = AddMachine({}, 1.0f, nullptr);
    EXPECT_FALSE(machine.isActive);
    EXPECT_EQ(machine.terminalActor.Get()->AnimationName(), "idle_red");
    EXPECT_FALSE(machine.item.Get()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(machine.item.Get()->IsAnimate());
    // The pointer is taken before the fade so that the light can still be examined after its
    // object is switched off.
    Platform::SpriteRenderer* common = machine.animations[0].target.Get();
    EXPECT_TRUE(machine.animations[0].isAnimate);
    // Long enough for the half-second fade to finish; the colour then rests at the gradient's
    // black end.
    Step(40);
    EXPECT_FALSE(machine.animations[0].isAnimate);
    EXPECT_FALSE(common->GetSceneObject().IsActiveSelf()) << "the faded light is switched off";
    EXPECT_NEAR(common->color.r, 0.0f, 1e-4f);
}

// The pistol's base price is 5. A coefficient of 0.5 gives 2.5, which goes to the even 2 and not
// to 3; 0.7 gives 3.5, which goes to the even 4. The second case matters too: 2 coins against a
// price of 2 already count as enough. The 0.7 cases rely on a product in float, because 0.7f is
// slightly below 0.7 and in double the result would be about 3.49999994 and round to 3.
TEST_F(ShopObjectsTest, ThePriceRoundsHalvesToEvenAndTheTipShowsWhetherTheHeroCanPay) {
    struct Case {
        float coef;
        int coins;
        int price;
        std::string tip;
    };
    for (const Case& test : std::vector<Case>{{0.5f, 1, 2, "[ff8d62]SHP-PS1[-]\n\r[FF4545](C)2[-]"},
                                              {0.5f, 2, 2, "[ff8d62]SHP-PS1[-]\n\r[C3FF67](C)2[-]"},
                                              {0.7f, 5, 4, "[ff8d62]SHP-PS1[-]\n\r[C3FF67](C)4[-]"},
                                              {0.7f, 3, 4, "[ff8d62]SHP-PS1[-]\n\r[FF4545](C)4[-]"}}) {
        SCOPED_TRACE(std::to_string(test.coef) + " with " + std::to_string(test.coins) + " coins");
        pistol->shop.name = "SHP-PS1";
        auto& machine = AddMachine({{pistol, 1, 1.0f}}, test.coef, nullptr);
        Platform::SceneObject& buyer = Buyer(test.coins);
        EXPECT_EQ(machine.Price(), test.price);
        // The bubble exists only between "ShowTip" and "HideTip", and its colour depends on the
        // caller's coins, which is why the buyer is passed in.
        machine.CallAction(&buyer, "ShowTip", "");
        ASSERT_NE(machine.Bubble(), nullptr);
        EXPECT_EQ(machine.Bubble()->lblText.Get()->GetText(), test.tip);
        machine.CallAction(&buyer, "HideTip", "");
        EXPECT_EQ(machine.Bubble(), nullptr);
    }
}

// The stock of 60 holds two packs of 30, so one sale leaves 30 and the machine stays active. The
// price of 5 turns 7 coins into 2.
TEST_F(ShopObjectsTest, ASaleHandsTheDropperAPackAndTakesItFromTheStockAndTheMoney) {
    auto& dropper = AddDropper();
    auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, &dropper);
    Platform::SceneObject& buyer = Buyer(7);
    machine.CallAction(&buyer, "Default", "");
    // Checked before any step: the pack is in the dropper's stock only until the list runs. The
    // entry's arguments name the thing and the quantity, and they are what the dropper reads when
    // it is called.
    EXPECT_EQ(dropper.Stock()->GetByPreset(rifleAmmo)->quantity, 30);
    EXPECT_EQ(machine.GetComponent<ActionList>()->list[0].arguments, "ammo_rifle:30");
    EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 30);
    EXPECT_EQ(Money(buyer), 2);
    EXPECT_TRUE(machine.isActive);
    EXPECT_TRUE(machine.GetComponent<AngleAnimation>()->IsAnimate());
    Step(2); // the list runs: the dropper drops the pack from its stock
    EXPECT_EQ(dropper.Stock()->GetByPreset(rifleAmmo), nullptr);
    ASSERT_EQ(droppers->Count(), 1);
    EXPECT_EQ((*droppers)[0]->Inventory->GetByPreset(rifleAmmo)->quantity, 30);
}

// The stock is exactly one pack, so this sale empties it. The machine marks itself inactive at
// once, but the picture, the terminal and the lights follow only after the picture's fall has
// finished.
TEST_F(ShopObjectsTest, TheLastUnitLeavesTheMachineInactiveAndOnceAndThePictureGoes) {
    auto& dropper = AddDropper();
    auto& machine = AddMachine({{rifleAmmo, 30, 1.0f}}, 1.0f, &dropper);
    Platform::SceneObject& buyer = Buyer(5);
    machine.CallAction(&buyer, "Default", "");
    EXPECT_FALSE(machine.isActive);
    EXPECT_TRUE(machine.isOnce);
    EXPECT_TRUE(machine.item.Get()->GetSceneObject().IsActiveSelf()) << "the picture first drops";
    // Lets the picture finish its fall; the switch to red and the start of the light fade are
    // checked after that.
    Step(20);
    EXPECT_FALSE(machine.item.Get()->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(machine.terminalActor.Get()->AnimationName(), "idle_red");
    EXPECT_TRUE(machine.animations[0].isAnimate);
    machine.CallAction(&buyer, "Default", "");
    EXPECT_EQ(Money(buyer), 0) << "a further call finds the stock empty";
    machine.CallAction(&buyer, "ShowTip", "");
    EXPECT_EQ(machine.Bubble(), nullptr);
}

// Covers 4 coins against a price of 5, a caller without an inventory and no caller. The last two
// still return true, so the return value does not tell whether something was sold.
TEST_F(ShopObjectsTest, TooLittleMoneyOrACallerWithoutInventoryBuysNothing) {
    auto& dropper = AddDropper();
    auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, &dropper);
    Platform::SceneObject& poor = Buyer(4);
    machine.CallAction(&poor, "Default", "");
    EXPECT_EQ(Money(poor), 4);
    EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 60);
    Platform::SceneObject& stranger = Platform::SceneObject::Create("Stranger");
    // Another purse in the scene, to show that a call from a stranger or from nobody is not
    // charged to someone else.
    Platform::SceneObject& rich = Buyer(50);
    machine.GetComponent<AngleAnimation>()->Stop(AnimationStateKind::On);
    EXPECT_TRUE(machine.CallAction(&stranger, "Default", ""));
    EXPECT_TRUE(machine.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 60);
    EXPECT_EQ(dropper.Stock()->Count(), 0);
    EXPECT_EQ(Money(rich), 50);
}

// The buyer could pay the price of 5, so each refusal comes from the wiring. One buyer serves all
// three cases, and the 10 coins checked at the end show that none of them took money.
TEST_F(ShopObjectsTest, MissingWiringWarnsAndTakesNothing) {
    Platform::SceneObject& buyer = Buyer(10);
    {
        SCOPED_TRACE("an empty list");
        auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, nullptr);
        // The capture starts after the machine is built, so it holds just the lines written from
        // here on.
        LogLines log;
        machine.CallAction(&buyer, "Default", "");
        EXPECT_TRUE(log.Contains("Machine not binded to dropper!"));
        EXPECT_TRUE(log.Contains("[InteractiveVendingMachine]"));
        EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 60);
    }
    {
        SCOPED_TRACE("no list at all");
        auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, nullptr);
        Platform::Destroy(machine.GetComponent<ActionList>());
        // Destruction takes effect with the next frame, so a step is needed before the list is
        // really gone.
        Step(1);
        LogLines log;
        machine.CallAction(&buyer, "Default", "");
        EXPECT_TRUE(log.Contains("Machine not binded to dropper!"));
    }
    {
        SCOPED_TRACE("a first item whose target has no inventory, or none");
        Platform::SceneObject& relay = Platform::SceneObject::Create("Relay");
        auto& behaviour = relay.AddComponent<InteractiveBehaviour>();
        auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, &behaviour);
        LogLines log;
        machine.CallAction(&buyer, "Default", "");
        // The same machine is used for both bad targets: first one without an inventory, then
        // none. That is why the warning is counted twice.
        machine.GetComponent<ActionList>()->list[0].target = nullptr;
        machine.CallAction(&buyer, "Default", "");
        EXPECT_EQ(log.Count("First object in the action list should be Dropper."), 2);
        EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 60);
        EXPECT_EQ(Money(buyer), 10);
    }
}

// The buyer has no coins, which shows that the ad replaces the price. Before an ad is loaded, a
// call moves nothing.
TEST_F(ShopObjectsTest, AnAdSaleGivesTheThingOnlyWithAReward) {
    auto& dropper = AddDropper();
    auto& machine = AddMachine({{rifleAmmo, 60, 1.0f}}, 1.0f, &dropper, true);
    Platform::SceneObject& buyer = Buyer(0);
    machine.CallAction(&buyer, "Default", "");
    EXPECT_EQ(dropper.Stock()->Count(), 0) << "no ad is ready";
    WakeAds(true);
    machine.CallAction(&buyer, "Default", "");
    // Play stands still while the ad is on. The sale is checked after the time scale returns to 1,
    // when one pack of 30 has left the stock of 60.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Platform::Journal::Instance().Find("Ads", "Show").empty());
    ASSERT_TRUE(StepUntil([] { return Platform::Time::TimeScale() == 1.0f; }, 200));
    EXPECT_EQ(machine.Stock()->GetByPreset(rifleAmmo)->quantity, 30);
    EXPECT_EQ(Money(buyer), 0);
}

// --- the chest ---

class ChestTest : public ShopObjectsTest {
protected:
    // A chest without a rig (its events are sent by the test) holding 7 coins as loot.
    InteractiveChest& AddChest(bool aOpenForAd, bool aWithOpenState = true) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Chest");
        // Inactive while it is put together, so the chest wakes with its entity, loot, list and
        // distance action already attached.
        object.SetActive(false);
        object.AddComponent<Kelmont::KelEntity>();
        object.AddComponent<Inventory>().Add(coin, 7, 1.0f);
        object.AddComponent<ActionList>().list.push_back(CallItem(&relay(), 0.0f));
        object.AddComponent<DistanceAction>();
        auto& chest = object.AddComponent<InteractiveChest>();
        chest.isActive = true;
        chest.openForAd = aOpenForAd;
        chest.states.push_back({InteractiveChest::State::Closed, "Closed", true});
        // Leaving out the Open entry gives a chest that cannot find the state it should move to
        // when it is called.
        if (aWithOpenState)
            chest.states.push_back({InteractiveChest::State::Open, "Open", false});
        chest.states.push_back({InteractiveChest::State::Opened, "Opened", true});
        object.SetActive(true);
        Step(1);
        return chest;
    }
    LevelTest::Probe& relay() {
        // Created on first use and then shared, so the calls of several chests in one test add up
        // in the same probe.
        if (_relay == nullptr) {
            _relay = &Platform::SceneObject::Create("Relay").AddComponent<LevelTest::Probe>();
            _relay->isActive = true;
        }
        return *_relay;
    }
    void ExpectAnAdChest(bool aReward);

    // The scene owns the probe. GoogleTest builds a new fixture object for each test, so this
    // starts as null each time.
    LevelTest::Probe* _relay = nullptr;
};

// No ads have been set up, so the chest stays closed. The call still returns true, and the refusal
// shows in the state and in RestorePointer.
TEST_F(ChestTest, WithoutAnAdTheChestRefusesAndItsPointerReturns) {
    auto& chest = AddChest(true);
    EXPECT_TRUE(chest.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(chest.CurrentState(), InteractiveChest::State::Closed);
    EXPECT_TRUE(chest.GetComponent<DistanceAction>()->RestorePointer);
}

// The ad plays at time scale 0; a second call meanwhile asks for no second ad.
void ChestTest::ExpectAnAdChest(bool aReward) {
    // The ad must be ready before the chest is called, otherwise the chest refuses as it does
    // without ads.
    WakeAds(aReward);
    auto& chest = AddChest(true);
    chest.CallAction(nullptr, "ShowTip", "");
    ASSERT_NE(chest.Bubble(), nullptr);
    // The first line counts the loot, 7 coins, and the second names the ad as the price of
    // opening.
    EXPECT_EQ(chest.Bubble()->lblText.Get()->GetText(), "[FFCC00]+7(C)[-]\n\r[C3FF67](AD)WZJ-E3J[-]");
    chest.CallAction(nullptr, "Default", "");
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    chest.CallAction(nullptr, "Default", "");
    EXPECT_EQ(Platform::Journal::Instance().Find("Ads", "Show").size(), 1u) << "one ad for both calls";
    chest.GetComponent<DistanceAction>()->RestorePointer = false; // the refused second call asked for it
    ASSERT_TRUE(StepUntil([] { return Platform::Time::TimeScale() == 1.0f; }, 200));
    // With a reward the chest opens, the tip goes and the pointer flag stays false. Without one
    // the chest stays closed, keeps its tip and sets the flag, so the player can try again.
    EXPECT_EQ(chest.CurrentState(), aReward ? InteractiveChest::State::Open : InteractiveChest::State::Closed);
    EXPECT_EQ(chest.Bubble() == nullptr, aReward);
    EXPECT_EQ(chest.GetComponent<DistanceAction>()->RestorePointer, !aReward);
}

TEST_F(ChestTest, ARewardedAdOpensTheChestAndHidesItsTip) { ExpectAnAdChest(true); }
TEST_F(ChestTest, AnAdWithoutRewardLeavesTheChestClosedAndItsPointerReturns) { ExpectAnAdChest(false); }

// The chest is destroyed between the start and the end of its ad. The end must still restore the
// time scale without relying on the chest; otherwise the wait below runs out and the test fails.
TEST_F(ChestTest, AChestGoneWhileItsAdPlaysStillGivesPlayBack) {
    WakeAds(true);
    auto& chest = AddChest(true);
    chest.CallAction(nullptr, "Default", "");
    Platform::Destroy(&chest.GetSceneObject());
    ASSERT_TRUE(StepUntil([] { return Platform::Time::TimeScale() == 1.0f; }, 200));
}

TEST_F(ChestTest, OpeningIgnoresCallsAndTheEndDropsTheLootAndRunsTheList) {
    auto& chest = AddChest(false);
    chest.CallAction(nullptr, "Default", "");
    EXPECT_EQ(chest.CurrentState(), InteractiveChest::State::Open);
    chest.CallAction(nullptr, "Default", "");
    EXPECT_EQ(chest.CurrentState(), InteractiveChest::State::Open) << "a second call while opening does nothing";
    // The chest has no rig, so the test sends the event that ends the opening. Until it arrives
    // the state stays Open and nothing is dropped.
    chest.OnAnimationEvent("end_anim");
    EXPECT_EQ(chest.CurrentState(), InteractiveChest::State::Opened);
    ASSERT_EQ(droppers->Count(), 1);
    // The dropped node follows the chest's transform and carries its 7 coins.
    EXPECT_EQ((*droppers)[0]->Dropper->FollowTransform(), &chest.GetSceneObject().GetTransform());
    EXPECT_EQ((*droppers)[0]->Inventory->GetQuantityBy(ThingKind::Money), 7);
    Step(2);
    // The list ran once although the chest was called twice, because the second call came during
    // the opening.
    EXPECT_EQ(relay().calls.size(), 1u);
}

TEST_F(ChestTest, WithoutADropperPoolOrAnOpenEntryTheChestWarnsAndCarriesOn) {
    // Removes the pools before the chest opens, so there is no dropper to take from. The loot is
    // then not dropped, but the state change and the list go on.
    Kelmont::KelPool::Reset();
    auto& chest = AddChest(false);
    chest.CallAction(nullptr, "Default", "");
    chest.OnAnimationEvent("end_anim");
    EXPECT_EQ(droppers->Count(), 0);
    Step(2);
    EXPECT_EQ(relay().calls.size(), 1u) << "the list still runs";

    // The second chest has no Open entry. It must stay Closed and name the state it lacks in the
    // log.
    auto& stuck = AddChest(false, false);
    LogLines log;
    stuck.CallAction(nullptr, "Default", "");
    EXPECT_EQ(stuck.CurrentState(), InteractiveChest::State::Closed);
    EXPECT_TRUE(log.Contains("Open"));
}

// --- the dispenser, the dropper, the giver and the bones pile ---

TEST_F(ShopObjectsTest, TwoHatchCallsASecondApartOpenItTwoSecondsAfterTheSecond) {
    // The first call is followed by 50 steps of 0.02 s, which is 1 s. The second call starts the
    // two-second wait again, so the hatch opens about 3 s after the first call. If the first wait
    // simply went on, it would open after 1 s more.
    auto& dispenser = Platform::SceneObject::Create("Hatch").AddComponent<InteractiveShopDispenser>();
    dispenser.SetEnabled(false); // advanced by the test alone, in steps of 0.02 s
    constexpr float kDt = 0.02f;
    // Seconds of steps until the hatch is in aState (at most 10 s).
    auto secondsUntil = [&](InteractiveShopDispenser::DispenserState aState) {
        float seconds = 0.0f;
        // The limit turns a state that is not reached into a failed comparison instead of an
        // endless loop.
        while (dispenser.State() != aState && seconds < 10.0f) {
            dispenser.Advance(kDt);
            seconds += kDt;
        }
        return seconds;
    };
    dispenser.CallAction(nullptr, "Default", "");
    EXPECT_TRUE(dispenser.IsLightOn());
    for (int i = 0; i < 50; ++i)
        dispenser.Advance(kDt);
    EXPECT_EQ(dispenser.State(), InteractiveShopDispenser::DispenserState::Close);
    dispenser.CallAction(nullptr, "Default", "");
    // The count includes the step in which the state changes, so the tolerance of 0.03 s allows
    // for one step of 0.02 s and some float error.
    EXPECT_NEAR(secondsUntil(InteractiveShopDispenser::DispenserState::Opening), 2.0f, 0.03f);
    EXPECT_NEAR(secondsUntil(InteractiveShopDispenser::DispenserState::Closing), 2.0f, 0.03f);
    // The light burns from the first call until the hatch is fully closed, so it is still on while
    // closing.
    EXPECT_TRUE(dispenser.IsLightOn());
    EXPECT_NEAR(secondsUntil(InteractiveShopDispenser::DispenserState::Close), 0.5f, 0.03f);
    EXPECT_FALSE(dispenser.IsLightOn());
}

// The quantity counts only when the whole second part is a number that fits an int: "3x" and
// 99999999999 both give 0. A third part is ignored, so "pistol:2:9" reads as 2.
TEST_F(ShopObjectsTest, DropArgumentsReadTheNameAndAWholeQuantity) {
    struct Case {
        std::string arguments;
        std::string name;
        int quantity;
    };
    for (const Case& test : std::vector<Case>{{"pistol:1", "pistol", 1},
                                              {"pistol", "pistol", 0},
                                              {"pistol:", "pistol", 0},
                                              {"pistol:two", "pistol", 0},
                                              {"pistol:3x", "pistol", 0},
                                              {"pistol:99999999999", "pistol", 0},
                                              {"pistol:2:9", "pistol", 2},
                                              {"", "", 0}}) {
        std::string name;
        // Starts at -1 so that a 0 in the result must have been written by the parser and is not
        // just left over.
        int quantity = -1;
        InteractiveDropper::ParseDrop(test.arguments, name, quantity);
        EXPECT_EQ(name, test.name) << test.arguments;
        EXPECT_EQ(quantity, test.quantity) << test.arguments;
    }
}

// The stock holds one pistol. "pistol" reads as quantity 0 and "pistol:2" asks for more than there
// is, so neither drops anything, yet both still run the list. Only a name that the database lacks
// stops the call before the list.
TEST_F(ShopObjectsTest, ADropTakesFromTheStockAFullGunAndAnUnknownNameSkipsTheList) {
    LevelTest::Probe& relay = Platform::SceneObject::Create("Relay").AddComponent<LevelTest::Probe>();
    relay.isActive = true;
    auto& dropper = AddDropper(&relay);
    dropper.Stock()->Add(pistol, 1, 1.0f);
    dropper.CallAction(nullptr, "Drop", "pistol");
    EXPECT_EQ(droppers->Count(), 0);
    dropper.CallAction(nullptr, "Drop", "pistol:2");
    EXPECT_EQ(droppers->Count(), 0) << "more than the stock holds";
    dropper.CallAction(nullptr, "Drop", "pistol:1");
    ASSERT_EQ(droppers->Count(), 1);
    // The gun was put into the stock with no magazine given, and it comes out with 6 rounds
    // loaded.
    EXPECT_EQ((*droppers)[0]->Inventory->GetByPreset(pistol)->magazine, 6);
    // The entry is removed when its quantity reaches 0, so the lookup gives null and not an empty
    // entry.
    EXPECT_EQ(dropper.Stock()->GetByPreset(pistol), nullptr);
    LogLines log;
    dropper.CallAction(nullptr, "Drop", "x:1");
    EXPECT_TRUE(log.Contains("Can't find `x` in the ThingsDB."));
    // The list runs on later frames, so the relay's calls are counted after these steps: three
    // from the pistol calls and none from "x:1".
    Step(2);
    EXPECT_EQ(relay.calls.size(), 3u) << "every call but the unknown name runs the list";
}

TEST_F(ShopObjectsTest, AnExtraHeartRoundsTheTotalAndAddsOneThenTheRewardScreenFollows) {
    // A total of 3.0 becomes 4. A total of 2.5 rounds to the even 2 first and then becomes 3,
    // where rounding halves up would give 4.
    for (float total : {3.0f, 2.5f}) {
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
        hero.Health->SetTotal(total);
        hero.Health->SetValue(1.0f);
        auto preset = std::make_shared<ImprovementPreset>();
        preset->kind = ImprovementKind::ExtraHeart;
        auto& giver = Platform::SceneObject::Create("Giver").AddComponent<InteractiveGiver>();
        giver.isActive = true;
        giver.isOnce = true;
        giver.preset = preset;
        EXPECT_TRUE(giver.CallAction(nullptr, "", ""));
        EXPECT_FLOAT_EQ(hero.Health->Total(), total == 3.0f ? 4.0f : 3.0f);
        // The heart also heals: the value goes from 1 to the new total.
        EXPECT_FLOAT_EQ(hero.Health->Value(), hero.Health->Total());
        EXPECT_FALSE(giver.isActive);
        EXPECT_FALSE(giver.CallAction(nullptr, "", "")) << "a used giver refuses";
        // The reward screen comes with a delay, so right after the call the list is empty and it
        // is read again after 0.3 s of steps.
        EXPECT_TRUE(hud->GivenThings().empty());
        Step(static_cast<int>(0.3f / HeroTesting::kStep));
        ASSERT_EQ(hud->GivenThings().size(), 1u);
        EXPECT_EQ(hud->GivenThings()[0], preset);
        Restart();
        // The restart replaced the menu, so the old pointer no longer belongs to the running
        // world.
        hud = KelEngine::Get<Menu>()->Get<IngameController>();
    }
}

// A missing preset costs the giver its single use as well: the call returns true and isActive goes
// off, just as after a real gift.
TEST_F(ShopObjectsTest, AGiverWithoutPresetWarnsAndStillSwitchesOff) {
    auto& giver = Platform::SceneObject::Create("Giver").AddComponent<InteractiveGiver>();
    giver.isActive = true;
    giver.isOnce = true;
    LogLines log;
    EXPECT_TRUE(giver.CallAction(nullptr, "", ""));
    EXPECT_TRUE(log.Contains("Can't apply improvement because preset is null!"));
    // The tag in the log matches the name of the scene object created above.
    EXPECT_TRUE(log.Contains("[Giver]"));
    EXPECT_FALSE(giver.isActive);
}

// Unlike the dropper, the pile does not use up its inventory: two calls make two drops while the 3
// coins stay where they are.
TEST_F(ShopObjectsTest, ABonesPileDropsACopyOfItsLootOnEveryCallAndShowsItWasSearched) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Bones");
    object.SetActive(false);
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    object.AddComponent<Inventory>().Add(coin, 3, 1.0f);
    auto& pile = object.AddComponent<InteractiveBonesPile>();
    pile.activatedState = std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{0.0f, 0.0f, 10.0f, 10.0f});
    object.SetActive(true);
    EXPECT_TRUE(pile.CallAction(nullptr, "", ""));
    EXPECT_TRUE(pile.CallAction(nullptr, "", ""));
    EXPECT_EQ(droppers->Count(), 2);
    EXPECT_EQ(object.GetComponent<Inventory>()->GetQuantityBy(ThingKind::Money), 3);
    // The pile has changed its own renderer's sprite to the one given as activatedState.
    EXPECT_EQ(renderer.GetSprite(), pile.activatedState);
}

} // namespace
