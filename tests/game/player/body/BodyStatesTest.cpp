/*
 * Checks how the player's movement state is chosen and what entering or running a state does to
 * the leg animation on track 1, the landing effect and the pooled landing sound. The fixture puts
 * a service with the game state into the engine, and tests then make a hero and switch states by
 * hand instead of waiting for movement to do it. Results are read back from the animation track,
 * the recorded effects and the engine's entity count. A landing is produced by entering the fall
 * state and leaving it for idle, and it needs the game state, the ground and the sound pool in
 * place beforehand.
 */
#include <gtest/gtest.h>

#include "framework/fsm/StateID.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/states/GameStateService.h"
#include "game/player/body/PlayerStates.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using Kelmont::FSM::StateID;

namespace {

class BodyStatesTest : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        services = std::make_shared<Service>();
        Kelmont::KelEngine::Add(services, 2);
        gameState = &services->Add<GameStateService>();
    }
    // Takes the first state with the given id. The result is null both when no state has that id
    // and when the one found is not a T, because the dynamic_cast then fails, so callers must
    // check it.
    template <class T>
    T* StateOf(PlayerNode& aNode, StateID aId) {
        for (const auto& state : aNode.State->States())
            if (state.Get() != nullptr && state->stateID == aId)
                return dynamic_cast<T*>(state.Get());
        return nullptr;
    }
    // A pool of one-shot landing sounds (a short tone).
    static std::shared_ptr<Platform::Template> LandingPool() {
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("sfx_landing");
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Kelmont::KelPoolable>();
        root->AddComponent<Platform::AudioSourceComponent>().SetPlayOnAwake(false);
        // 4800 mono samples at 48000 Hz make a clip of 0.1 s at a constant level of 0.25.
        root->AddComponent<InstantSound>().sounds = {Platform::AudioClip::FromSamples("thud", 48000, 1, std::vector<float>(4800, 0.25f))};
        Kelmont::KelPoolPreset::Item item;
        item.prefab = std::make_shared<Platform::Template>(std::move(root));
        item.initialSize = 1;
        Kelmont::KelPool::Add(item);
        return item.prefab;
    }
    // The hero at aAt whose landing sound comes from that pool.
    PlayerNode& Lander(Platform::Vec3 aAt = {}) {
        auto pool = LandingPool();
        // The lambda holds its own copy of the shared pointer, so the template stays alive for as
        // long as the callback does.
        return MakeHero(aAt, [pool](Platform::SceneObject& aHero) {
            aHero.GetComponent<SoundPreset>()->sounds = {{pool, SoundId::Landing}};
        });
    }
    // The return type must stay void because ASSERT_NE returns from the function it stands in. It
    // leaves just this helper, so after a failure here the calling test still goes on.
    void Land(PlayerNode& aHero) {
        auto* fall = StateOf<PlayerStateFall>(aHero, StateID::Fall);
        ASSERT_NE(fall, nullptr);
        // The ray can find the ground only through this mask, so the layer has to be added before
        // the fall and the landing take place.
        fall->groundMask.Add(HeroTesting::kGroundLayer);
        aHero.State->PerformState(StateID::Fall, true);
        aHero.State->PerformState(StateID::Idle, true);
    }
    std::shared_ptr<Service> services;
    // Points into the object held by the service, so it must be assigned again whenever the
    // service is replaced.
    GameStateService* gameState = nullptr;
};

} // namespace

TEST(BodyStateChoiceTest, SpeedsAndVerticalVelocityPickTheState) {
    struct Case {
        bool grounded;
        float speed, vertical;
        StateID expected;
    };
    // The rows sit on the limits: on the ground a speed of up to 0.2 is idle, above that up to 2.0
    // is walk, and 2.01 is already run. The row with -0.21 shows that the sign of the speed is
    // ignored. In the air the vertical velocity decides, and zero counts as falling even at a
    // speed of 3.
    const Case cases[] = {{true, 0.0f, 0.0f, StateID::Idle},  {true, 0.2f, 0.0f, StateID::Idle},  {true, -0.21f, 0.0f, StateID::Walk},
                          {true, 2.0f, 0.0f, StateID::Walk},  {true, 2.01f, 0.0f, StateID::Run},  {false, 0.0f, 0.5f, StateID::Jump},
                          {false, 3.0f, 0.0f, StateID::Fall}, {false, 0.0f, -2.0f, StateID::Fall}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerMovementSystem::ChooseState(c.grounded, c.speed, c.vertical), c.expected)
            << c.grounded << " " << c.speed << " " << c.vertical;
}

TEST_F(BodyStatesTest, TheIdleStatePlaysItsLegAnimationFromTheStart) {
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(hero.State->CurrentStateId(), StateID::Idle);
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "idle");
}

TEST_F(BodyStatesTest, FacingRightWhileSlidingLeftWalksBackward) {
    PlayerNode& hero = MakeHero({0.0f, 5.0f, 0.0f});
    // Without gravity the airborne hero keeps exactly the velocity that is set below.
    Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
    Step();
    hero.State->PerformState(StateID::Walk, true);
    // The hero moves left while still facing right, so the walk plays backward. The same velocity
    // with the direction at -1 gives the forward walk, which shows that the two signs are
    // compared.
    BodyOf(hero).SetVelocity({-1.5f, 0.0f});
    for (int i = 0; i < 10; ++i)
        hero.Animation->UpdateTilt();
    hero.State->CurrentState()->Execute();
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "walk_back");
    hero.Animation->SetDirection(-1.0f); // facing the way it moves
    hero.State->CurrentState()->Execute();
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "walk");
    // The velocity is still 1.5 to the left, a walking speed by the table above, yet the run plays
    // because the current state picks the animation.
    hero.State->PerformState(StateID::Run, true);
    hero.State->CurrentState()->Execute();
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "run");
}

TEST_F(BodyStatesTest, ALandingInGameplayPlaysTheEffectAndSoundWhereTheRayMeetsGround) {
    gameState->Set(GameState::Gameplay);
    Ground();
    PlayerNode& hero = Lander();
    // Counted once the hero exists, so that the difference after the landing is the sound alone.
    const int entities = Kelmont::KelEngine::EntitiesCount();
    Land(hero);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first, "fx_landing");
    EXPECT_NEAR(effects[0].second.y, 0.0f, 1e-3f); // the ground under the feet
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), entities + 1) << "a landing sound was taken from its pool";
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "landing");
    EXPECT_TRUE(hero.Animation->Track(1).isLock);
}

TEST_F(BodyStatesTest, ALandingOutsideGameplayOrWithoutGroundPlaysNoEffectOrSound) {
    // Each pass takes away one condition: the first has ground but is in the lobby, the second is
    // in gameplay with the hero at x = 50 and no ground made.
    for (bool gameplay : {false, true}) {
        gameState->Set(gameplay ? GameState::Gameplay : GameState::Lobby);
        effects.clear();
        Platform::SceneObject* ground = gameplay ? nullptr : &Ground();
        PlayerNode& hero = Lander({gameplay ? 50.0f : 0.0f, 0.0f, 0.0f});
        const int entities = Kelmont::KelEngine::EntitiesCount();
        Land(hero);
        EXPECT_TRUE(effects.empty()) << gameplay;
        EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), entities) << gameplay;
        EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "landing") << "the animation plays either way";
        (void)ground;
        // The service is built again after the restart and gameState is pointed at the new object,
        // as in SetUp; otherwise the next pass would set the state on the old one.
        Restart();
        services = std::make_shared<Service>();
        Kelmont::KelEngine::Add(services, 2);
        gameState = &services->Add<GameStateService>();
    }
}

TEST_F(BodyStatesTest, LegRequestsDuringALandingWaitAndTheNewestPlaysAtItsEnd) {
    Ground();
    PlayerNode& hero = Lander();
    Land(hero);
    // The landing has locked the track, so both requests wait. The walk is dropped in favour of
    // the later run, which is why the queue is empty once the run has started.
    hero.Animation->PlayAnimation(1, AnimationId::WalkForward, true);
    hero.Animation->PlayAnimation(1, AnimationId::RunForward, true);
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "landing");
    auto* rig = hero.Animation->skeletonAnimation.Get();
    rig->Advance(0.1f);
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "landing");
    // Together with the 0.1 s above this makes 0.25 s since the landing began.
    rig->Advance(0.15f); // past the landing's "end_anim"
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "run");
    EXPECT_FALSE(hero.Animation->Track(1).isLock);
    EXPECT_TRUE(hero.Animation->Queue().empty());
}

TEST_F(BodyStatesTest, TheJumpStatePushesThenLoopsTheJump) {
    PlayerNode& hero = MakeHero({0.0f, 5.0f, 0.0f});
    hero.State->PerformState(StateID::Jump, true);
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "jump_push");
    // No state change happens here: advancing the rig by 0.2 s is enough for the push to hand over
    // to the looping jump.
    hero.Animation->skeletonAnimation->Advance(0.2f);
    EXPECT_EQ(hero.Animation->Track(1).currentAnimation, "jump");
}
