#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/FSMSetup.h"
#include "framework/fsm/FSMSystem.h"
#include "framework/pools/KelPool.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/aiming/PlayerAiming.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/PlayerStates.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackBroadcaster.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Magnet.h"
#include "game/player/systems/PlayerMovementSystem.h"
#include "platform/core/Time.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/support/FreshStateTest.h"

namespace HeroTesting {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kGroundLayer = 10;
inline constexpr int kInteractiveLayer = 13;
inline constexpr float kStep = 0.02f; // one frame and one physics step

/// Ticks the engine's per-frame and physics-step phases from the frame loop, as the game's root does.
class EngineTicker : public Platform::SceneComponent {
public:
    void OnFixedStep() override { Kelmont::KelEngine::ExecuteFixed(); }
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

/// The hero's rig as the game ships it.
inline std::shared_ptr<Platform::SkeletonData> HeroRig() {
    static std::shared_ptr<Platform::SkeletonData> rig =
        Platform::SkeletonJson::LoadFile(::Testing::SourceDir() + "/data/Rigs/hero.skeleton.json");
    return rig;
}

/// The hero's animation table: every AnimationId to the rig's animation.
inline std::vector<Vexmire::ProcedureAnimation::AnimationItem> HeroAnimations() {
    using Vexmire::AnimationId;
    return {{AnimationId::IdleMain, "idle"},
            {AnimationId::IdleAltA, "idle_arms"},
            {AnimationId::IdleAltB, "idle_look"},
            {AnimationId::WalkForward, "walk"},
            {AnimationId::WalkBackward, "walk_back"},
            {AnimationId::RunForward, "run"},
            {AnimationId::RunBackward, "run_back"},
            {AnimationId::JumpPush, "jump_push"},
            {AnimationId::Jump, "jump"},
            {AnimationId::Fall, "fall"},
            {AnimationId::Landing, "landing"},
            {AnimationId::PrimaryAttack, "attack"},
            {AnimationId::AlternativeAttack, "attack_alt"},
            {AnimationId::Reload, "reload"}};
}

/// A headless world of 0.02 s frames with one physics step each, a fresh engine with the movement
/// system, and builders for ground, walls and a hero made in code with every component of the hero's node.
class HeroWorld : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        Platform::HarnessOptions options;
        options.frameSeconds = kStep;
        options.fixedStepSeconds = kStep;
        options.dataRoot = ::Testing::SourceDir() + "/data"; // the shipped templates, rigs and assets
        _harness = std::make_unique<Platform::TestHarness>(options);
        Platform::ProjectSettings::Current().Load(options.dataRoot + "/ProjectSettings.json"); // layer and tag names
        Platform::ProjectSettings::Current().Apply();
        Platform::PhysicsSettings3D::SetGravity({0.0f, -9.81f, 0.0f});
        movement = &Kelmont::KelEngine::Add<Vexmire::PlayerMovementSystem>(Vexmire::PlayerMovementSystem::kPriority);
    }
    void TearDown() override {
        Kelmont::KelPool::Reset();
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
        Platform::PhysicsSettings3D::Reset();
        Vexmire::SettingsBoxLoader::ResetInstance();
    }

    /// A fresh world, as if the test began again.
    void Restart() {
        TearDown();
        effects.clear();
        SetUp();
    }

    /// Ticks the engine from the frame loop from now on (movement every physics step).
    void TickEngine() { Platform::SceneObject::Create("Ticker").AddComponent<EngineTicker>(); }
    void Step(int aFrames = 1) { _harness->Step(aFrames); }
    bool StepUntil(const std::function<bool()>& aCondition, int aMaxFrames = 300) { return _harness->StepUntil(aCondition, aMaxFrames); }

    /// A static box whose top edge is at aTop, spanning [aLeft, aRight].
    static Platform::SceneObject& Block(const std::string& aName, float aLeft, float aRight, float aBottom, float aTop,
                                        int aLayer = kGroundLayer) {
        Platform::SceneObject& block = Platform::SceneObject::Create(aName);
        block.SetLayer(aLayer);
        block.GetTransform().SetPosition({(aLeft + aRight) * 0.5f, (aBottom + aTop) * 0.5f, 0.0f});
        block.AddComponent<Platform::BoxCollider2DComponent>().SetSize({aRight - aLeft, aTop - aBottom});
        return block;
    }
    /// A kinematic platform tagged "Transport", its top at 0, spanning [aLeft, aRight].
    static Platform::SceneObject& Lift(float aLeft, float aRight) {
        Platform::SceneObject& lift = Platform::SceneObject::Create("Lift");
        lift.SetLayer(kGroundLayer);
        lift.SetTag("Transport");
        lift.GetTransform().SetPosition({(aLeft + aRight) * 0.5f, -0.25f, 0.0f});
        lift.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Kinematic;
        lift.AddComponent<Platform::BoxCollider2DComponent>().SetSize({aRight - aLeft, 0.5f});
        return lift;
    }
    static Platform::SceneObject& Ground(float aTop = 0.0f) { return Block("Ground", -20.0f, 20.0f, aTop - 1.0f, aTop); }

    /// The sensor of the hero: a 0.5 x 1.6 box around the middle of its 0.6 x 1.8 collider, three
    /// rays a side, reaching 0.1 below the feet and 0.05 beside the body.
    static void SetUpSense(Vexmire::CharacterSense& aSense) {
        Platform::LayerMask solid;
        solid.Add(kGroundLayer).Add(kInteractiveLayer);
        aSense.topMask = aSense.bottomMask = aSense.leftMask = aSense.rightMask = solid;
        Platform::LayerMask strong;
        strong.Add(kInteractiveLayer);
        aSense.strongMask = strong;
        aSense.width = 0.5f;
        aSense.height = 1.6f;
        aSense.offset = {0.0f, 0.9f};
        aSense.totalVerticalRays = 3;
        aSense.totalHorizontalRays = 3;
        aSense.bottomRayLength = 0.2f;
        aSense.topRayLength = 0.15f;
        aSense.leftRayLength = aSense.rightRayLength = 0.1f;
        aSense.checkForTransport = true;
    }

    /// The hero with its feet at aAt: body, collider, sensor, record, rig, animation, skin, body
    /// states, effects, sounds, health, melee receiver and the rest of the hero's node.
    Vexmire::PlayerNode& MakeHero(Platform::Vec3 aAt, const std::function<void(Platform::SceneObject&)>& aTune = {}) {
        Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
        hero.SetActive(false);
        hero.SetLayer(kPlayerLayer);
        hero.GetTransform().SetPosition(aAt);
        hero.AddComponent<Kelmont::KelEntity>();
        auto& body = hero.AddComponent<Platform::Body2DComponent>();
        body.freezeRotation = true;
        auto& collider = hero.AddComponent<Platform::BoxCollider2DComponent>();
        collider.size = {0.6f, 1.8f};
        collider.offset = {0.0f, 0.9f};
        collider.friction = 0.0f; // the movement alone decides the speed, as on the shipped hero
        SetUpSense(hero.AddComponent<Vexmire::CharacterSense>());
        hero.AddComponent<Vexmire::PlayerInput>();
        auto& rig = hero.AddComponent<Platform::SkeletonAnimationComponent>();
        rig.SetSkeletonData(HeroRig());
        auto& animation = hero.AddComponent<Vexmire::ProcedureAnimation>();
        animation.skeletonAnimation = &rig;
        animation.animations = HeroAnimations();
        animation.minVelocity = {-4.0f, -10.0f};
        animation.maxVelocity = {4.0f, 10.0f};
        hero.AddComponent<Vexmire::ProcedureSkin>().skeletonAnimation = &rig;
        hero.AddComponent<Kelmont::KelEffectSpawner>().EventEffectPlayed.Add(
            [this](const std::string& aName, const Platform::Vec3& aOffset) { effects.emplace_back(aName, aOffset); });
        hero.AddComponent<Vexmire::SoundPreset>();
        hero.AddComponent<Vexmire::PlayerAiming>();
        hero.AddComponent<Vexmire::PlayerLaserAiming>();
        hero.AddComponent<Vexmire::MeleeAttackBroadcaster>();
        hero.AddComponent<Vexmire::MeleeAttackReceiver>();
        hero.AddComponent<Vexmire::Inventory>();
        hero.AddComponent<Vexmire::Equipment>();
        hero.AddComponent<Vexmire::Health>();
        hero.AddComponent<Vexmire::Magnet>();
        hero.AddComponent<Kelmont::FSM::FSMSystem>().finiteStateMachineSetup = StateSetup();
        if (aTune)
            aTune(hero);
        hero.SetActive(true);
        Kelmont::KelEngine::AddEntity(hero);
        auto nodes = Kelmont::KelEngine::GetNodes<Vexmire::PlayerNode>();
        EXPECT_EQ(nodes->Count(), 1) << "the hero made in code lacks a component of the hero's node";
        return *(*nodes)[0];
    }

    /// The hero's five body states, each allowed to follow any other; Idle first.
    static std::shared_ptr<Kelmont::FSM::FSMSetup> StateSetup() {
        using Kelmont::FSM::StateID;
        auto setup = std::make_shared<Kelmont::FSM::FSMSetup>();
        auto add = [&setup]<class T>(StateID aId, T*) {
            std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(Kelmont::FSM::ToString(aId));
            root->AddComponent<T>();
            Kelmont::FSM::FSMSetup::StateData data;
            data.prefab = std::make_shared<Platform::Template>(std::move(root));
            data.state = aId;
            data.isDefault = aId == StateID::Idle;
            setup->states.push_back(std::move(data));
        };
        add(StateID::Idle, static_cast<Vexmire::PlayerStateIdle*>(nullptr));
        add(StateID::Walk, static_cast<Vexmire::PlayerStateWalk*>(nullptr));
        add(StateID::Run, static_cast<Vexmire::PlayerStateRun*>(nullptr));
        add(StateID::Jump, static_cast<Vexmire::PlayerStateJump*>(nullptr));
        add(StateID::Fall, static_cast<Vexmire::PlayerStateFall*>(nullptr));
        for (const auto& from : setup->states)
            for (const auto& to : setup->states)
                if (from.state != to.state)
                    setup->transitions.push_back({from.state, to.state});
        return setup;
    }

    static Platform::Body2D& BodyOf(Vexmire::PlayerNode& aNode) { return aNode.Input->Body->Body(); }

    std::unique_ptr<Platform::TestHarness> _harness;
    Vexmire::PlayerMovementSystem* movement = nullptr;
    std::vector<std::pair<std::string, Platform::Vec3>> effects; // the hero's effect requests
};

} // namespace HeroTesting
