#pragma once
#include <string>

#include "framework/ai/KelAIAgent.h"
#include "framework/utils/KelRandom.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureScenario.h"
#include "game/player/body/CharacterSense.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/FreshStateTest.h"

namespace CreatureTesting {

using Platform::SceneObject;

/// A creature's parts for hand-ticked actions and states: an object never woken, holding the
/// input, the animation (with a container to scale), the contact sensor and an agent whose planner
/// numbers the sense atoms as the game's scenarios do. The random sequence is seeded.
class CreatureWorld : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        ::Testing::FreshStateTest::SetUp();
        Platform::Random::Shared().InitState(7);
        owner = &SceneObject::Create("Zombie");
        owner->SetActive(false);
        input = &owner->AddComponent<Vexmire::CreatureInput>();
        animation = &owner->AddComponent<Vexmire::CreatureAnimation>();
        animation->animationContainer = &SceneObject::Create("Body", &owner->GetTransform()).GetTransform();
        sense = &owner->AddComponent<Vexmire::CharacterSense>();
        agent = &owner->AddComponent<Kelmont::AI::KelAIAgent>();
        for (int i = 0; i < 16; ++i)
            agent->planner.GetAtomIndex(Vexmire::ZombieScenarioTo::String(i));
    }

    /// A state component on an object of its own, created for the owner.
    template <class TState>
    TState& MakeState() {
        SceneObject& object = SceneObject::Create("State");
        object.SetActive(false);
        TState& state = object.AddComponent<TState>();
        state.Create(*owner);
        return state;
    }

    void SetAtom(Vexmire::ZombieScenario aAtom, bool aValue) {
        agent->worldState.Set(agent->planner, Vexmire::ZombieScenarioTo::String(aAtom), aValue);
    }
    [[nodiscard]] bool Atom(Vexmire::ZombieScenario aAtom) {
        return agent->worldState.Has(agent->planner, Vexmire::ZombieScenarioTo::String(aAtom));
    }

    template <class TState>
    [[nodiscard]] bool Finished(TState& aState) {
        return aState.IsFinished(*agent, agent->worldState);
    }

    /// Runs aState for aSeconds in steps of aStep (or until it finishes when aUntilFinished);
    /// returns the seconds run.
    template <class TState>
    float Run(TState& aState, float aSeconds, bool aUntilFinished = true, float aStep = 0.02f) {
        float time = 0.0f;
        while (time < aSeconds && !(aUntilFinished && Finished(aState))) {
            aState.Execute(aStep, 1.0f);
            time += aStep;
        }
        return time;
    }

    SceneObject* owner = nullptr;
    Vexmire::CreatureInput* input = nullptr;
    Vexmire::CreatureAnimation* animation = nullptr;
    Vexmire::CharacterSense* sense = nullptr;
    Kelmont::AI::KelAIAgent* agent = nullptr;
};

} // namespace CreatureTesting
