#pragma once
#include <memory>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "platform/core/LogSink.h"
#include "tests/game/player/HeroWorld.h"

namespace LevelTest {

/// The hero's world (physics, layers, 0.02 s frames) with the game state service, in Gameplay:
/// the level objects that hold calls outside Gameplay act at once, until a test changes the state.
class GameplayWorld : public HeroTesting::HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        services = std::make_shared<Vexmire::Service>();
        Kelmont::KelEngine::Add(services, 2);
        gameState = &services->Add<Vexmire::GameStateService>();
        Platform::ScopedLogCapture quiet; // no player scenario here: the state service says so
        gameState->Set(Vexmire::GameState::Gameplay);
    }

    std::shared_ptr<Vexmire::Service> services;
    Vexmire::GameStateService* gameState = nullptr;
};

} // namespace LevelTest
