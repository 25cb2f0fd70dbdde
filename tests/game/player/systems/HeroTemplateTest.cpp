/*
 * Loads the hero template from the assets, puts a copy into the physics world and plays it through
 * its input fields alone. Each test lays the ground and ticks the engine, spawns the hero one unit
 * up and steps until his sense reports a touch below; only then does it give commands. The results
 * are read back from the hero's node: state, animation on track 1, position, and the effects his
 * spawner is playing.
 */
#include <gtest/gtest.h>

#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/StateID.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/scene/Instantiate.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using Kelmont::FSM::StateID;

namespace {

// Spawn places the copy before adding it to the engine, then looks the hero up by node type
// instead of by object. It gives null both when the template fails to load and when the engine
// does not hold exactly one PlayerNode, so a second hero beside the first would also give null.
class HeroTemplateTest : public HeroWorld {
protected:
    PlayerNode* Spawn(Platform::Vec3 aAt) {
        auto hero = Platform::Assets::Load<Platform::Template>("Prefabs/Hero");
        if (!hero)
            return nullptr;
        Platform::SceneObject& copy = Platform::Instantiate(*hero);
        copy.GetTransform().SetPosition(aAt);
        Kelmont::KelEngine::AddEntity(copy);
        auto nodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
        return nodes->Count() == 1 ? (*nodes)[0] : nullptr;
    }
};

} // namespace

TEST_F(HeroTemplateTest, TheShippedHeroLandsStandsIdleAndWalksAndJumpsOnCommand) {
    Ground();
    TickEngine();
    // Opened before Spawn so that messages logged while the template is instantiated are caught
    // too.
    Platform::ScopedLogCapture log;
    PlayerNode* hero = Spawn({0.0f, 1.0f, 0.0f});
    ASSERT_NE(hero, nullptr) << "the template carries every component of the hero's node";
    ASSERT_TRUE(StepUntil([hero] { return hero->Sense->touchState.Below.IsTouched(); }, 120));
    Step(30);
    EXPECT_FALSE(log.Contains("Can't find the slot"));
    EXPECT_FALSE(log.Contains("not found!"));
    EXPECT_EQ(hero->State->CurrentStateId(), StateID::Idle);
    EXPECT_EQ(hero->Animation->Track(1).currentAnimation, "idle");
    EXPECT_EQ(hero->Skin->Slots().size(), 27u);
    EXPECT_NEAR(hero->Transform->Position().y, 0.0f, 0.05f);

    hero->Input->moveHorizontal = 0.5f; // half the stick: a walk
    Step(40);
    EXPECT_EQ(hero->State->CurrentStateId(), StateID::Walk);
    EXPECT_EQ(hero->Animation->Track(1).currentAnimation, "walk");
    hero->Input->moveHorizontal = 1.0f; // the full stick: a run
    Step(40);
    EXPECT_EQ(hero->State->CurrentStateId(), StateID::Run);
    // The two stretches make 80 steps, 1.6 s at 0.02 s a step, so passing 2 units from x = 0 needs
    // an average above 1.25 units a second.
    EXPECT_GT(hero->Transform->Position().x, 2.0f);

    hero->Input->moveHorizontal = 0.0f;
    hero->Input->isJump = true;
    hero->Input->jumpTime = 0.1f;
    ASSERT_TRUE(StepUntil([hero] { return hero->State->CurrentStateId() == StateID::Jump; }, 20));
    EXPECT_EQ(hero->Animation->Track(1).currentAnimation, "jump_push");
    ASSERT_TRUE(StepUntil([hero] { return hero->State->CurrentStateId() == StateID::Fall; }, 120));
    ASSERT_TRUE(StepUntil([hero] { return hero->State->CurrentStateId() == StateID::Idle; }, 120));
    // The state is already Idle while track 1 still plays the landing, so state and animation have
    // to be checked separately here.
    EXPECT_EQ(hero->Animation->Track(1).currentAnimation, "landing");
    Step(20);
    EXPECT_EQ(hero->Animation->Track(1).currentAnimation, "idle") << "the landing hands over to the waiting leg request";
}

// The shipped hero's spawner table names the pooled dust of the effect pools: a walk raises
// "Dust" at his feet and a jump "JumpDust", both taken from their pools.
TEST_F(HeroTemplateTest, TheShippedHerosFeetRaiseThePooledDustOfHisTable) {
    auto effectsPool = Platform::Assets::Load<Kelmont::KelPoolPreset>("Data/effects_pool");
    ASSERT_TRUE(effectsPool);
    // The pools are filled before the hero exists, so they are ready before his first effect is
    // asked for.
    for (const Kelmont::KelPoolPreset::Item& item : effectsPool->items)
        Kelmont::KelPool::Add(item);
    Ground();
    TickEngine();
    PlayerNode* hero = Spawn({0.0f, 1.0f, 0.0f});
    ASSERT_NE(hero, nullptr);
    auto* spawner = hero->Transform->GetSceneObject().GetComponent<Kelmont::KelEffectSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetEffectNames(), (std::vector<std::string>{"fx_dust", "fx_jump", "fx_landing"}));
    // True only if one mediator matches on both names, the table's entry and the effect it holds,
    // and is playing now; a mediator may hold no effect, hence the null check before GetName.
    auto playing = [spawner](const std::string& aName, const std::string& aEffect) {
        for (const auto& mediator : spawner->Mediators()) {
            const Kelmont::KelEffect* effect = mediator->Effect();
            if (mediator->Name() == aName && mediator->IsPlaying() && effect != nullptr && effect->GetName() == aEffect)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(StepUntil([hero] { return hero->Sense->touchState.Below.IsTouched(); }, 120));
    // Opened after the touchdown, so the final check covers only the run and the jump.
    Platform::ScopedLogCapture log;
    hero->Input->moveHorizontal = 1.0f;
    EXPECT_TRUE(StepUntil([&] { return playing("fx_dust", "Dust"); }, 120));
    hero->Input->isJump = true;
    hero->Input->jumpTime = 0.1f;
    EXPECT_TRUE(StepUntil([&] { return playing("fx_jump", "JumpDust"); }, 20));
    EXPECT_FALSE(log.Contains("Can't find the `"));
}
