/*
 * Checks the mode, lives and run statistics kept by GameModeService, including what it tells the
 * HUD and in which order. The fixture puts a menu scenario with the HUD controller and a service
 * scenario with the mode service into the engine, then turns the three service events into text
 * entries in one list. Comparing that list checks the order, number and arguments of the events
 * together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/ui/hud/IngameController.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Vexmire;

namespace {

class GameModeServiceTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Kelmont::KelEngine::Add(menu, Priority::Menu);
        Kelmont::KelEngine::Add(service, Priority::Services);
        menu->Create<IngameController>();
        service->Create<GameModeService>();
        // Both pointers are borrowed from the scenarios, which own the controllers, so they are
        // usable only until the controller is destroyed.
        modes = service->Get<GameModeService>();
        hud = menu->Get<IngameController>();
        // The handler reads the HUD's mode at the moment of the event. An entry such as "mode 2
        // hud 2" therefore proves that the HUD was told first; a later update would leave an older
        // number after "hud".
        modes->EventGameModeChanged.Add([this](GameMode aMode) {
            events.push_back("mode " + std::to_string(static_cast<int>(aMode)) + " hud " +
                             std::to_string(static_cast<int>(hud->ShownMode())));
        });
        modes->EventLivesChanged.Add([this](int aCount) { events.push_back("lives " + std::to_string(aCount)); });
        modes->EventLiveAdded.Add([this](int aCount) { events.push_back("added " + std::to_string(aCount)); });
    }

    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
    GameModeService* modes = nullptr;
    IngameController* hud = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(GameModeServiceTest, StartsWithNoModeNoLivesAndNoStatistics) {
    EXPECT_EQ(modes->Mode(), GameMode::None);
    EXPECT_EQ(modes->LiveCount(), 0);
    EXPECT_EQ(modes->SecretsFound + modes->FloorReached + modes->EnemiesKilled + modes->MoneyCollected, 0);
    EXPECT_EQ(modes->TimePlayed, 0.0f);
}

TEST_F(GameModeServiceTest, SetTellsTheHudThenRaisesAndIgnoresTheSameMode) {
    modes->Set(GameMode::HardMode).Set(GameMode::HardMode);
    // Two calls with HardMode, value 2, leave a single entry because the second changes nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"mode 2 hud 2"}));
    modes->Set(GameMode::Classic);
    EXPECT_EQ(events.back(), "mode 1 hud 1");
    EXPECT_EQ(modes->Mode(), GameMode::Classic);
}

TEST_F(GameModeServiceTest, WritingTheSameLiveCountStillRaises) {
    modes->SetLiveCount(3).SetLiveCount(3);
    // Unlike the mode, the live count is not compared with its old value, so the repeated 3 gives
    // a second entry.
    EXPECT_EQ(events, (std::vector<std::string>{"lives 3", "lives 3"}));
}

TEST_F(GameModeServiceTest, AddLiveRaisesLivesChangedThenLiveAddedWithTheNewCount) {
    modes->SetLiveCount(2);
    // Drops the "lives 2" entry so that only what AddLive raises is compared.
    events.clear();
    modes->AddLive();
    EXPECT_EQ(events, (std::vector<std::string>{"lives 3", "added 3"}));
    EXPECT_EQ(modes->LiveCount(), 3);
}

TEST_F(GameModeServiceTest, ResetStatsClearsTheRunButKeepsModeAndLives) {
    modes->Set(GameMode::HardMode).SetLiveCount(3);
    modes->SecretsFound = 2;
    modes->FloorReached = 4;
    modes->EnemiesKilled = 17;
    modes->TimePlayed = 93.5f;
    modes->MoneyCollected = 250;
    modes->ResetStats();
    EXPECT_EQ(modes->SecretsFound, 0);
    EXPECT_EQ(modes->FloorReached, 0);
    EXPECT_EQ(modes->EnemiesKilled, 0);
    EXPECT_EQ(modes->TimePlayed, 0.0f);
    EXPECT_EQ(modes->MoneyCollected, 0);
    EXPECT_EQ(modes->LiveCount(), 3);
    EXPECT_EQ(modes->Mode(), GameMode::HardMode);
}

TEST_F(GameModeServiceTest, WithoutTheHudTheModeStillChanges) {
    menu->DestroyController<IngameController>();
    hud = nullptr;
    // The fixture's handler dereferences hud, which is null from here on, so it has to be removed
    // before Set raises the event.
    modes->EventGameModeChanged.Clear();
    Platform::ScopedLogCapture log;
    modes->Set(GameMode::Classic);
    EXPECT_EQ(modes->Mode(), GameMode::Classic);
    EXPECT_TRUE(log.Contains("IngameController"));
}
