/*
 * Builds small scenes in code for tests of creature sight. MakeHero and MakeZombie create objects
 * whose Health groups name each other as enemies and register their entities with the engine, and
 * MakeZombie also gives the vision two signs. The sensor's range is zero, so a test drives sight
 * by hand: See and Lose call the vision's handlers directly with the object and the vision's own
 * sensor.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelActor.h"
#include "framework/effects/KelAnimation.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureIndicator.h"
#include "game/creatures/CreatureVision.h"
#include "game/creatures/OnScreenChecker.h"
#include "game/player/combat/Health.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/sensor/RangeSensor2D.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace CreatureSight {

using Platform::SceneObject;
using Vexmire::CreatureGroup;

/// A headless world of seeing creatures: zombies (friends of zombies, enemies of the player), the
/// player's things, and signs with a four-frame show and hide.
class SightWorld : public ::Testing::FreshStateTest {
protected:
    static std::shared_ptr<Kelmont::KelAnimation> Animation(const std::string& aKey) {
        auto animation = std::make_shared<Kelmont::KelAnimation>();
        animation->key = aKey;
        animation->frames.resize(4); // blank frames: only the timing counts here
        return animation;
    }

    static Vexmire::CreatureIndicator& MakeSign(const std::string& aName) {
        SceneObject& sign = SceneObject::Create(aName);
        // The sign is switched off before its parts go on and is returned that way; nothing in
        // this class switches it on.
        sign.SetActive(false);
        sign.AddComponent<Platform::SpriteRenderer>();
        auto& actor = sign.AddComponent<Kelmont::KelActor>();
        actor.animations = {Animation("show"), Animation("hide")};
        actor.initialAnimation = "show";
        auto& indicator = sign.AddComponent<Vexmire::CreatureIndicator>();
        indicator.alarmActor = &actor;
        return indicator;
    }

    static Vexmire::Health& AddHealth(SceneObject& aObject, CreatureGroup aGroup, CreatureGroup aFriends, CreatureGroup aEnemies) {
        auto& health = aObject.AddComponent<Vexmire::Health>();
        // Both ends of the range are 50, so it leaves no room for chance between creatures.
        health.maxHealthRange = {50.0f, 50.0f};
        health.creatureGroup = aGroup;
        health.friends = aFriends;
        health.enemies = aEnemies;
        return health;
    }

    /// The player's thing (the hero) at x, in the engine.
    SceneObject& MakeHero(float aX, const std::string& aName = "Hero") {
        SceneObject& hero = SceneObject::Create(aName);
        hero.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        AddHealth(hero, CreatureGroup::Player, CreatureGroup::Player, CreatureGroup::Zombie);
        Kelmont::KelEngine::AddEntity(hero.AddComponent<Kelmont::KelEntity>());
        return hero;
    }

    /// A zombie at x with a sensor, both signs and (when asked) an on-screen checker, in the engine.
    Vexmire::CreatureVision& MakeZombie(float aX, const std::string& aName = "Zombie", bool aWithChecker = true) {
        SceneObject& zombie = SceneObject::Create(aName);
        // Kept off while the parts are added and linked, so that the vision already has its
        // sensor, signs and any checker when the zombie becomes active.
        zombie.SetActive(false);
        zombie.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        AddHealth(zombie, CreatureGroup::Zombie, CreatureGroup::Zombie, CreatureGroup::Player);
        zombie.AddComponent<Vexmire::CreatureAnimation>();
        auto& sensor = zombie.AddComponent<Platform::RangeSensor2D>();
        sensor.range = 0.0f; // events come from the tests
        auto& vision = zombie.AddComponent<Vexmire::CreatureVision>();
        // See and Lose dereference this field, so they need a vision that has a sensor, as this
        // one has.
        vision.rangeSensor = &sensor;
        // Sign names are built from the zombie's: the default gives "Zombie alarm" and "Zombie
        // lost", so two zombies need different names if their signs are to be told apart by name.
        vision.alarmIndicator = &MakeSign(aName + " alarm");
        vision.lostIndicator = &MakeSign(aName + " lost");
        if (aWithChecker)
            vision.onScreenChecker = &zombie.AddComponent<Vexmire::OnScreenChecker>();
        zombie.SetActive(true);
        Kelmont::KelEntity& entity = zombie.AddComponent<Kelmont::KelEntity>();
        Kelmont::KelEngine::AddEntity(entity);
        return vision;
    }

    /// The sensor of aVision reports aObject in view.
    static void See(Vexmire::CreatureVision& aVision, SceneObject& aObject) { aVision.DetectHandler(aObject, *aVision.rangeSensor.Get()); }
    static void Lose(Vexmire::CreatureVision& aVision, SceneObject& aObject) {
        aVision.LostDetectionHandler(aObject, *aVision.rangeSensor.Get());
    }

    [[nodiscard]] static float Now() { return static_cast<float>(Platform::Time::SinceStart()); }

    // As a member of the derived class it is built after the FreshStateTest base and destroyed
    // before it.
    Platform::TestHarness harness;
};

} // namespace CreatureSight
