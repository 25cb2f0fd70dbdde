/*
 * Checks how scripted key, pad and touch events become the hero's input state, and from there
 * movement, jumps, shots, reloads, the self-destruct and the choice of a target. A test hands Play
 * a script, steps the engine so that the events are read, then looks at the hero's Input, weapon,
 * body or aiming. The first fixture loads the game's input config; the second builds on it with
 * the input service, a gun and its ammo, and puts the ground in place before the test makes its
 * hero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/input/InputService.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Service.h"
#include "game/player/aiming/AimTarget.h"
#include "game/player/aiming/PlayerAimSensor.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/Explosive.h"
#include "game/player/systems/PlayerInputSystem.h"
#include "platform/input/Controller.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "tests/game/player/HeroWorld.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

// The game's own input maps on the keyboard, fed from a script by frame.
class PlayerInputSystemTest : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        Platform::InputSystem::Instance().Configure(
            Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"), &store);
        inputs = &Kelmont::KelEngine::Add<PlayerInputSystem>(PlayerInputSystem::kPriority);
    }
    // The input system is a shared instance that outlives the fixture, while the store is a member
    // of it. Both hooks are cleared before the base tears down, or the input system would keep a
    // pointer to a store that is gone.
    void TearDown() override {
        _harness->SetInputInjector({});
        Platform::InputSystem::Instance().SetDataStore(nullptr);
        HeroWorld::TearDown();
    }
    // Frame numbers in a script count from this call: if the harness stands at frame 7, an event
    // written for frame 2 is fed at frame 9. The lambda shares ownership of the script, which has
    // to live on after Play returns. Tests that play a second script first step past the last
    // event of the one before.
    void Play(const std::string& aScript) {
        auto script = std::make_shared<Platform::InputScript>(Platform::InputScript::Parse(aScript, "test"));
        const int64_t start = _harness->Frames();
        _harness->SetInputInjector([script, start](int64_t aFrame) {
            for (const auto& event : script->EventsAt(aFrame - start))
                Platform::InputSystem::Instance().HandleEvent(event);
        });
    }
    Platform::MemoryInputDataStore store;
    PlayerInputSystem* inputs = nullptr;
};

} // namespace

TEST_F(PlayerInputSystemTest, TheKeysMoveTheHeroAndAPressRequestsAJump) {
    Ground();
    TickEngine();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(5);
    // Read against the steps below: after 2 and 17 steps D is held, after 23 A is held (down at
    // 21), after 32 A is up again (released at 30), and after 34 the press of Space at 31 has had
    // time to lift the hero.
    Play("0 key down D\n20 key up D\n21 key down A\n30 key up A\n31 key down Space\n32 key up Space\n");
    Step(2);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 1.0f);
    Step(15);
    EXPECT_GT(hero.Transform->Position().x, 0.2f);
    Step(6);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, -1.0f);
    Step(9);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 0.0f);
    Step(2);
    EXPECT_GT(hero.Input->Body->Body().Velocity().y, 3.0f) << "the press jumped";
    // Set by hand to a value no key gives, so the 0 after the reset can only come from the reset.
    hero.Input->moveHorizontal = 0.7f;
    Kelmont::KelEngine::Reset();
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 0.0f);
}

namespace {

// The layer the targets' boxes are put on. The sensor's mask and the aiming's cast mask must both
// hold it, or the targets would not be found.
constexpr int kEnemies = 9;

// The same with the input service choosing
// the input kind from the settings, and a pistol and its rounds made in code.
class PlayerActionsInputTest : public PlayerInputSystemTest {
protected:
    void SetUp() override {
        PlayerInputSystemTest::SetUp();
        services = std::make_shared<Service>();
        Kelmont::KelEngine::Add(services, 2);
        auto input = std::make_shared<InputService>();
        input->SetInputSystem(Platform::InputSystem::Instance());
        // Taken before the move, since the local pointer is empty afterwards; the service scenario
        // then owns the object.
        inputService = input.get();
        services->Add(std::move(input));
        gun = std::make_shared<ThingPreset>();
        gun->SetName("gun");
        gun->kind = ThingKind::Pistol;
        gun->category = ThingCategory::Weapon;
        gun->fireWeapon.ammoKind = ConsumableKind::PistolAmmo;
        gun->fireWeapon.magazineCapacity = 6;
        // Four shots a second, so 0.25 s between shots; the delay checks below rest on this
        // number.
        gun->fireWeapon.fireRate = 4.0f;
        ammo = std::make_shared<ThingPreset>();
        ammo->SetName("rounds");
        ammo->kind = ThingKind::Ammo;
        ammo->canStack = true;
        // Must be the same kind as the gun's ammoKind, or these rounds would not count as its
        // supply.
        ammo->consumable.kind = ConsumableKind::PistolAmmo;
        Ground();
        TickEngine();
    }
    // The gun in the hands with aMagazine rounds loaded and aSupply in the bag.
    void Arm(PlayerNode& aHero, int aMagazine, int aSupply) {
        const Inventory::ItemPtr item = aHero.Inventory->Add(gun, 1, 1.0f);
        item->magazine = aMagazine;
        // A supply of 0 adds no stack at all, so the bag holds no rounds and the gun has nothing
        // to reload from.
        if (aSupply > 0)
            aHero.Inventory->Add(ammo, aSupply, 1.0f);
        aHero.Equipment->EquipTo(EquipSlotKind::Weapon1, item);
    }
    // Targets on the enemies' layer: a 0.4-wide box each, their aim point 0.5 above their feet.
    static AimTarget& Target(const std::string& aName, float aX) {
        Platform::SceneObject& object = Block(aName, aX - 0.2f, aX + 0.2f, 0.0f, 1.0f, kEnemies);
        auto& target = object.AddComponent<AimTarget>();
        auto& health = object.AddComponent<Health>();
        health.SetTotal(10.0f).SetValue(10.0f);
        // The target reads its health through this pointer, so a test can kill it and revive it by
        // setting the value. The box is centred on aX: 3 gives 2.8 to 3.2.
        target.health = &health;
        return target;
    }
    // Needs a weapon in the current slot, so call Arm first; the pointer is not checked.
    static int Magazine(PlayerNode& aHero) { return aHero.Equipment->CurrentWeapon()->magazine; }

    std::shared_ptr<Service> services;
    InputService* inputService = nullptr;
    std::shared_ptr<ThingPreset> gun;
    std::shared_ptr<ThingPreset> ammo;
};

} // namespace

TEST_F(PlayerActionsInputTest, OnTheKeyboardLeftAndRightTogetherMoveLeft) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    struct Case {
        const char* keys;
        float expected;
    };
    // "AD" expects -1 and not 0: the two keys do not cancel out, left wins. The empty case shows
    // that nothing is left over from the keys before it.
    for (const Case& c : {Case{"A", -1.0f}, Case{"D", 1.0f}, Case{"AD", -1.0f}, Case{"", 0.0f}}) {
        std::string down, up;
        for (const char* k = c.keys; *k != '\0'; ++k) {
            // The keys go down at frame 0 and up at frame 3, so the value is read after two steps
            // while they are held; the three steps that follow pass the release and leave the next
            // case with no key down.
            down += std::string("0 key down ") + *k + "\n";
            up += std::string("3 key up ") + *k + "\n";
        }
        Play(down + up);
        Step(2);
        EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, c.expected) << c.keys;
        Step(3);
    }
}

// A gamepad stick under the 0.3 dead zone moves nothing; the touch controls have no dead zone.
TEST_F(PlayerActionsInputTest, TheGamepadHasADeadZoneAndTouchHasNone) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    // The tests tie the setting to the kind the service reports: 2 gives Gamepad, and 3, further
    // down, gives Touch.
    SettingsBoxLoader::Shared().inputKind = 2;
    Play("0 connect 0\n1 pad 0 axis leftx 0.25\n6 pad 0 axis leftx 1\n");
    // After four steps the stick rests at 0.25, under the dead zone. It goes to 1 at frame 6, so
    // after nine steps the hero gets nearly the full value.
    Step(4);
    ASSERT_EQ(inputService->Kind(), InputKind::Gamepad);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 0.0f);
    Step(5);
    EXPECT_GT(hero.Input->moveHorizontal, 0.9f);
    SettingsBoxLoader::Shared().inputKind = 3;
    Platform::Controller* touch = Platform::InputSystem::Instance().FindCustomController("TouchControls");
    ASSERT_NE(touch, nullptr);
    // Set straight on the controller and not through a script. 0.1 is well under the gamepad's
    // 0.3, so it would move nothing if touch shared that dead zone.
    touch->SetAxisValue(0, 0.1f);
    Step(3);
    ASSERT_EQ(inputService->Kind(), InputKind::Touch);
    EXPECT_GT(hero.Input->moveHorizontal, 0.05f) << "a small push on the touch stick moves";
}

TEST_F(PlayerActionsInputTest, AnEmptyMagazineWithoutSupplyMisfiresOncePerShotTime) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Arm(hero, 0, 0);
    Play("0 key down J\n");
    int misfires = 0;
    float previous = hero.Input->AttackDelay;
    for (int frame = 0; frame < 50; ++frame) { // one second held, shots every 0.25 s
        Step(1);
        // The delay falls from frame to frame and rises only when an attempt sets it again, so
        // each rise is one misfire. In one second with 0.25 s between them they come at about 0,
        // 0.25, 0.5 and 0.75, which makes 4.
        misfires += hero.Input->AttackDelay > previous ? 1 : 0;
        previous = hero.Input->AttackDelay;
    }
    EXPECT_EQ(misfires, 4);
    EXPECT_TRUE(hero.Input->isPrimaryAttack);
    EXPECT_EQ(Magazine(hero), 0);
}

TEST_F(PlayerActionsInputTest, AnEmptyMagazineWithSupplyReloadsInsteadOfFiring) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    // The reload fills the magazine when it starts and not when it ends: 6 of the 10 rounds move
    // over and 4 remain. The isReload flag then holds back the shots until the animation is done.
    Arm(hero, 0, 10);
    Play("0 key down J\n");
    Step(2);
    EXPECT_TRUE(hero.Input->isReload);
    EXPECT_EQ(Magazine(hero), 6) << "loaded at once";
    EXPECT_EQ(hero.Equipment->GetSupply(), 4);
    Step(5);
    EXPECT_EQ(Magazine(hero), 6) << "no shot while the reload runs";
    // Set by hand in place of the animation's event. J has been held all along, so the next shot
    // follows without a new press and takes the magazine from 6 to 5.
    hero.Animation->IsReloadEnded = true; // the rig's "end_reload"
    Step(2);
    EXPECT_FALSE(hero.Input->isReload);
    EXPECT_EQ(Magazine(hero), 5) << "the held key fires once the reload is over";
}

TEST_F(PlayerActionsInputTest, TheReloadKeyLoadsOnlyANotFullMagazineWithSupply) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Arm(hero, 6, 10);
    Play("0 key down R\n2 key up R\n");
    Step(3);
    EXPECT_FALSE(hero.Input->isReload) << "full";
    hero.Equipment->CurrentWeapon()->magazine = 2;
    // The first script let R go at frame 2, so this is a fresh press. The magazine lacks 4 rounds,
    // and the supply drops from 10 to 6.
    Play("0 key down R\n2 key up R\n");
    Step(3);
    EXPECT_TRUE(hero.Input->isReload);
    EXPECT_EQ(Magazine(hero), 6);
    EXPECT_EQ(hero.Equipment->GetSupply(), 6);
}

// A gun fires on the frame its delay reaches 0; a melee or hand blow needs it below 0.
TEST_F(PlayerActionsInputTest, AGunFiresAtADelayOfZeroAndAHandBlowNeedsLess) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(2);
    Play("0 key down J\n");
    hero.Input->AttackDelay = 0.0f;
    Step(1);
    // Within a frame the attack check comes before the countdown: at 0 the hand blow is refused
    // and the delay then falls by one step. The next frame finds it below 0, strikes, sets 0.5 and
    // takes off the same step, hence 0.5 less one step. The gun below fires at 0 and ends at 0.25
    // less one step in the same way.
    EXPECT_FLOAT_EQ(hero.Input->AttackDelay, -HeroTesting::kStep) << "no hand blow at 0";
    Step(1);
    EXPECT_NEAR(hero.Input->AttackDelay, 0.5f - HeroTesting::kStep, 0.001f) << "the hand blow below 0";
    Arm(hero, 3, 0);
    hero.Input->AttackDelay = 0.0f;
    Step(1);
    EXPECT_EQ(Magazine(hero), 2) << "fired at 0";
    EXPECT_NEAR(hero.Input->AttackDelay, 0.25f - HeroTesting::kStep, 0.001f);
}

TEST_F(PlayerActionsInputTest, ReleasingASpamGunAllowsTheNextShotAtOnce) {
    struct Case {
        bool spam;
        int magazineAfter;
    };
    // At one shot a second, the second press at frame 4 comes long before the delay runs out. A
    // spam gun drops the wait on release, so both presses fire and 6 becomes 4; a plain gun fires
    // once and keeps 5.
    for (const Case& c : {Case{true, 4}, Case{false, 5}}) {
        Restart();
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
        gun->fireWeapon.spamAttack = c.spam;
        gun->fireWeapon.fireRate = 1.0f;
        Arm(hero, 6, 0);
        Step(2);
        Play("0 key down J\n2 key up J\n4 key down J\n6 key up J\n");
        Step(8);
        EXPECT_EQ(Magazine(hero), c.magazineAfter) << (c.spam ? "spam" : "plain");
        EXPECT_FALSE(hero.Input->isPrimaryAttack);
    }
}

TEST_F(PlayerActionsInputTest, SixTouchesAskForTheSelfDestructAndFiveDoNot) {
    PlayerNode& hero =
        MakeHero({0.0f, 0.0f, 0.0f}, [](Platform::SceneObject& aHero) { aHero.GetComponent<PlayerInput>()->enableSelfDestroy = true; });
    Explosive& charge = hero.Transform->GetSceneObject().AddComponent<Explosive>();
    // Long enough that the charge is fused but does not go off while the test is still looking at
    // it.
    charge.fuseTime = 60.0f;
    std::string five;
    // The touches are never lifted, so the single touch of the second script makes six together
    // with these five.
    for (int id = 1; id <= 5; ++id)
        five += "0 touch down " + std::to_string(id) + " " + std::to_string(100 * id) + " 300\n";
    Play(five);
    Step(2);
    EXPECT_EQ(inputService->TouchCount(), 5);
    EXPECT_FALSE(inputs->WantsSelfDestruct(hero));
    EXPECT_FALSE(charge.IsFuse);
    Play("0 touch down 6 700 300\n");
    Step(2);
    EXPECT_TRUE(inputs->WantsSelfDestruct(hero));
    EXPECT_TRUE(charge.IsFuse) << "the hero's own charge is fused";
    // All six touches are still down, so the changed answer comes from this flag alone.
    hero.Input->enableSelfDestroy = false;
    EXPECT_FALSE(inputs->WantsSelfDestruct(hero)) << "only with enableSelfDestroy";
}

TEST_F(PlayerActionsInputTest, AutomaticAimPicksTheNearestKeepsItAndCountsWhatBlocksTheView) {
    PlayerAimSensor* sensor = nullptr;
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f}, [&sensor](Platform::SceneObject& aHero) {
        sensor = &Platform::SceneObject::Create("Sensor", &aHero.GetTransform()).AddComponent<PlayerAimSensor>();
        sensor->aimingMask.Add(kEnemies);
        auto* aiming = aHero.GetComponent<PlayerAiming>();
        aiming->aimSensor = sensor;
        // The sensor decides which targets are seen, the cast mask what the line of view can hit;
        // the last check below needs both.
        aiming->castMask.Add(kEnemies);
    });
    AimTarget& near = Target("Near", 3.0f);
    AimTarget& far = Target("Far", 5.0f);
    // The far target enters first, so the choice of the near one cannot come from the order of
    // entry.
    sensor->Enter(far.GetSceneObject());
    sensor->Enter(near.GetSceneObject());
    Step(2);
    EXPECT_EQ(hero.Aiming->Target(), &near) << "the nearest";
    // The held target stays while any target is seen, even when another is nearer now.
    near.GetTransform().SetPosition({7.0f, 0.5f, 0.0f});
    Step(2);
    EXPECT_EQ(hero.Aiming->Target(), &near);
    // Out of sight of all: lost; then the far one, seen through the near one, counts as the near one.
    near.health->SetValue(0.0f);
    // One step only: the dead target is let go in it, and no other is chosen in that same step
    // although the far one is still in the sensor.
    Step(1);
    EXPECT_FALSE(hero.Aiming->HasTarget()) << "a dead target is let go";
    near.health->SetValue(10.0f);
    // At 2 it stands between the hero at 0 and the far target at 5, so the view towards the far
    // one meets this one first.
    near.GetTransform().SetPosition({2.0f, 0.5f, 0.0f});
    sensor->Exit(near.GetSceneObject());
    Step(2);
    EXPECT_EQ(hero.Aiming->Target(), &near) << "only the far one is in the sensor, but the near one blocks the view";
}

// Turns the throw and spread angles from degrees into radians, the unit in which atan2 gives the
// bullets' angles.
constexpr float kDegToRad = 3.14159265f / 180.0f;

// A shot takes the gun's bullets from their pool and launches them from the muzzle: along the
// muzzle's angle within the spread for a straight sight, along the throw for a curve sight.
TEST_F(PlayerActionsInputTest, AShotLaunchesTheGunsBulletsFromTheirPool) {
    // Eight are enough for the whole test: the keyed shot takes two and each of the two cases
    // below takes two more.
    CombatTest::AddPool(CombatTest::BulletTemplate("Round"), 8);
    gun->fireWeapon.bullet = CombatTest::BulletTemplate("Round");
    gun->fireWeapon.bulletsPerShot = 2;
    gun->fireWeapon.speed = 30.0f;
    gun->fireWeapon.damage = 25.0f;
    gun->fireWeapon.spreadRandomness = 2.0f;
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Arm(hero, 3, 0);
    Step(2);
    Play("0 key down J\n");
    Step(1);
    // One round leaves the magazine, from 3 to 2, even though the shot launches two bullets.
    EXPECT_EQ(Magazine(hero), 2);
    EXPECT_EQ(CombatTest::InPool("Round"), 6) << "two bullets a shot";

    struct Case {
        LaserAimingKind kind;
        float throwAngle; // degrees
        float expectedAngle;
    };
    // The muzzle angle passed below is 0.3 rad. A straight sight keeps it, give or take the 2
    // degrees of spread, about 0.035 rad; a curve sight ignores it and uses the throw's 45
    // degrees, about 0.785 rad, with no spread, so its tolerance is only 0.001.
    for (const Case& c : {Case{LaserAimingKind::Linear, 45.0f, 0.3f}, Case{LaserAimingKind::Curve, 45.0f, 45.0f * kDegToRad}}) {
        gun->fireWeapon.laserKind = c.kind;
        ASSERT_NE(hero.LaserAiming, nullptr);
        hero.LaserAiming->ThrowAngle = c.throwAngle;
        hero.LaserAiming->ThrowForce = {1.0f, 1.0f};
        const std::vector<Bullet*> bullets = PlayerInputSystem::LaunchBullets(hero, *gun, {1.0f, 1.0f, 0.0f}, 0.3f);
        ASSERT_EQ(bullets.size(), 2u);
        for (const Bullet* bullet : bullets) {
            EXPECT_FLOAT_EQ(bullet->Damage, 25.0f);
            const float angle = std::atan2(bullet->Direction.y, bullet->Direction.x);
            const float within = c.kind == LaserAimingKind::Linear ? 2.0f * kDegToRad + 0.001f : 0.001f;
            EXPECT_NEAR(angle, c.expectedAngle, within);
        }
    }
    // Without a pool for the gun's bullet nothing flies, and the shot still counts.
    gun->fireWeapon.bullet = CombatTest::BulletTemplate("Unpooled");
    EXPECT_TRUE(PlayerInputSystem::LaunchBullets(hero, *gun, {0.0f, 0.0f, 0.0f}, 0.0f).empty());
    // A gun with no bullet at all gives the same empty result as one without a pool. The tests
    // above this one arm the hero with such a gun, and its magazine still counts down.
    gun->fireWeapon.bullet = nullptr;
    EXPECT_TRUE(PlayerInputSystem::LaunchBullets(hero, *gun, {0.0f, 0.0f, 0.0f}, 0.0f).empty());
}

// Leaving Gameplay removes the input system; the hero list it shares with the systems that stay
// (the movement here) goes on following the engine, so none of them keeps a hero that has left.
TEST_F(PlayerInputSystemTest, RemovingTheSystemLeavesTheSharedHeroListLive) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    const auto heroes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    ASSERT_EQ(heroes->Count(), 1);
    // The count of 1 is checked first, so the 0 below is a change that reached the list after this
    // system had gone.
    Kelmont::KelEngine::Remove(*inputs);
    Kelmont::KelEngine::RemoveEntity(*hero.Transform->GetSceneObject().GetComponent<Kelmont::KelEntity>());
    EXPECT_EQ(heroes->Count(), 0);
    EXPECT_EQ(Kelmont::KelEngine::GetNodes<PlayerNode>().get(), heroes.get()) << "the same family";
}
