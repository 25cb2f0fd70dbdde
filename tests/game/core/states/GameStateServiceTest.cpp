/*
 * Checks the side effects of GameStateService when the state changes: player systems added or
 * removed, engine phases run and the event raised. A journaling player scenario, a phase probe and
 * an event handler append to one shared journal, so a single comparison covers the order across
 * all three. The service starts in Loading, and tests interested in one later transition first
 * enter its starting state and clear the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Player.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/player/systems/PlayerEquipSystem.h"
#include "game/player/systems/PlayerInputSystem.h"
#include "game/player/systems/PlayerMovementSystem.h"
#include "platform/core/TypeInfo.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Vexmire;

namespace {

using Journal = std::vector<std::string>;

// Cuts everything up to the last "::" from the demangled dynamic type name, so "A::B" gives "B". A
// name without a qualifier comes back whole.
std::string ShortName(const Kelmont::ISystem& aSystem) {
    const std::string name = Platform::TypeInfo::Demangled(typeid(aSystem).name());
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The real player scenario, noting every removal.
class JournaledPlayer : public Player {
public:
    explicit JournaledPlayer(std::shared_ptr<Journal> aJournal) : _journal(std::move(aJournal)) {}
    using Player::Remove;
    // The entry is written before the base class removes the system, so anything the removal
    // itself journals would come after it.
    std::shared_ptr<Kelmont::ISystem> Remove(Kelmont::ISystem& aSystem) override {
        _journal->push_back("remove " + ShortName(aSystem));
        return Player::Remove(aSystem);
    }

private:
    std::shared_ptr<Journal> _journal;
};

// Notes the engine's reset and deinitialise phases.
class PhaseProbe : public Kelmont::ISystem, public Kelmont::IResetSystem, public Kelmont::IDeinitializeSystem {
public:
    // The probe shares ownership of the journal, because the engine may hold it longer than the
    // test holds its own reference.
    explicit PhaseProbe(std::shared_ptr<Journal> aJournal) : _journal(std::move(aJournal)) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Reset() override { _journal->push_back("reset"); }
    void Deinitialize() override { _journal->push_back("deinitialize"); }

private:
    std::shared_ptr<Journal> _journal;
};

class GameStateServiceTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Kelmont::KelEngine::Add(service, Priority::Services);
        Kelmont::KelEngine::Add(player, Priority::Player);
        Kelmont::KelEngine::Add(std::make_shared<PhaseProbe>(journal), 0);
        service->Create<GameStateService>();
        states = service->Get<GameStateService>();
        states->EventStateChanged.Add(
            [this](GameState aState) { journal->push_back("event " + *DescribeEnum(GameState{}).NameOf(static_cast<int64_t>(aState))); });
    }
    // Counts by type name rather than by instance, so a second system of the same type added by
    // mistake shows up as 2.
    [[nodiscard]] int Count(const std::string& aName) const {
        int count = 0;
        for (const auto& entry : player->Systems()) {
            count += ShortName(*entry.Owner) == aName ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
    std::shared_ptr<JournaledPlayer> player = std::make_shared<JournaledPlayer>(journal);
    GameStateService* states = nullptr;
};

} // namespace

TEST_F(GameStateServiceTest, StartsInLoadingAndSettingItAgainDoesNothing) {
    EXPECT_EQ(states->State(), GameState::Loading);
    states->Set(GameState::Loading);
    // A new service is already in Loading, so this Set must return early; otherwise the probe
    // would have noted "deinitialize" and the handler "event Loading".
    EXPECT_TRUE(journal->empty()) << "no deinitialise, no event";
}

TEST_F(GameStateServiceTest, EnteringGameplayTwiceAddsThePlayerSystemsOnce) {
    // Set returns the service itself, which allows the chained second call. That call must add no
    // systems and raise no event.
    EXPECT_EQ(&states->Set(GameState::Gameplay).Set(GameState::Gameplay), states);
    EXPECT_EQ(Count("PlayerInputSystem"), 1);
    EXPECT_EQ(Count("PlayerEquipSystem"), 1);
    EXPECT_EQ(Count("PlayerMovementSystem"), 1);
    EXPECT_EQ(player->SystemsCount(), 3);
    EXPECT_EQ(*journal, (Journal{"event Gameplay"}));
    // Input is added before equipment, both at priority 0: equipment runs first.
    EXPECT_EQ(ShortName(*player->Systems()[1].Owner), "PlayerInputSystem");
    EXPECT_EQ(ShortName(*player->Systems()[2].Owner), "PlayerEquipSystem");
    EXPECT_EQ(player->Systems()[2].Priority, 0);
}

TEST_F(GameStateServiceTest, GameplayToLoadingResetsRemovesInputThenEquipDeinitialisesThenRaises) {
    states->Set(GameState::Gameplay);
    journal->clear();
    states->Set(GameState::Loading);
    // The reset runs while the player systems are still present, and the deinitialise phase
    // follows their removal. Handlers are told last, when the engine work is finished.
    EXPECT_EQ(*journal, (Journal{"reset", "remove PlayerInputSystem", "remove PlayerEquipSystem", "deinitialize", "event Loading"}));
    // Three systems less the two removed leaves PlayerMovementSystem, which stays in the scenario
    // outside Gameplay.
    EXPECT_EQ(player->SystemsCount(), 1);
    EXPECT_EQ(states->State(), GameState::Loading);
}

TEST_F(GameStateServiceTest, LobbyToLoadingDeinitialisesWithoutReset) {
    states->Set(GameState::Lobby);
    journal->clear();
    states->Set(GameState::Loading);
    // Reset and removal belong to leaving Gameplay, so coming from Lobby only the Loading step and
    // the event remain.
    EXPECT_EQ(*journal, (Journal{"deinitialize", "event Loading"}));
}

TEST_F(GameStateServiceTest, PauseAndBackSwitchThePlayerSystems) {
    // Each step pairs a state with the system count expected after it: 3 in Gameplay, 1 elsewhere.
    // Gameplay is left twice, for Pause and for Debriefing, which accounts for the two resets
    // counted below.
    const std::pair<GameState, int> steps[] = {
        {GameState::Gameplay, 3}, {GameState::Pause, 1}, {GameState::Gameplay, 3}, {GameState::Debriefing, 1}, {GameState::Lobby, 1}};
    for (const auto& [state, systems] : steps) {
        states->Set(state);
        EXPECT_EQ(player->SystemsCount(), systems);
    }
    // Every change from Gameplay reset the engine; nothing but Loading deinitialises.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "reset"), 2);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "deinitialize"), 0);
}

TEST_F(GameStateServiceTest, AHandlerSettingTheStateRunsItToTheEndFirst) {
    std::vector<GameState> seenLater;
    states->EventStateChanged.Add([this](GameState aState) {
        if (aState == GameState::Debriefing) {
            states->Set(GameState::Lobby);
        }
    });
    // This handler ignores its argument and records the service's current state. The inner
    // Set(Lobby) reaches it first and records Lobby; when the outer Debriefing event gets here the
    // state is already Lobby, so Lobby is recorded again.
    states->EventStateChanged.Add([&seenLater, this](GameState) { seenLater.push_back(states->State()); });
    states->Set(GameState::Debriefing);
    EXPECT_EQ(states->State(), GameState::Lobby);
    // The inner change reached every handler before the outer event's last handler ran.
    EXPECT_EQ(seenLater, (std::vector<GameState>{GameState::Lobby, GameState::Lobby}));
}

TEST(GameStateServiceAlone, WithoutAPlayerScenarioItWarnsAndStillChangesState) {
    // Shutting the engine down first ensures that no Player scenario from an earlier test can be
    // found. The service itself is a plain local object, never added to the engine.
    Kelmont::KelEngine::Shutdown();
    GameStateService states;
    Platform::ScopedLogCapture log;
    int events = 0;
    states.EventStateChanged.Add([&events](GameState) { ++events; });
    states.Set(GameState::Gameplay);
    EXPECT_EQ(states.State(), GameState::Gameplay);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(log.Contains("no `Player` scenario"));
    Kelmont::KelEngine::Shutdown();
}
