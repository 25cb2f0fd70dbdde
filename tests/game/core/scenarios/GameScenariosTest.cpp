/*
 * Checks the running order of the scenarios and the systems they own by driving the engine and
 * reading a shared trace. A scenario enters the engine with a priority, Execute goes from the
 * highest number to the lowest, and a Probe or TracedGameplay writes a line for each system it
 * runs. Whole traces are compared, so a missing, extra or moved step fails. Gameplay and Player
 * fill themselves with systems when they are added to the engine and give those systems up when
 * they are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Gameplay.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Player.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/player/loot/MagnetSystem.h"
#include "game/player/systems/PlayerMovementSystem.h"
#include "tests/framework/core/EngineFixture.h"
#include "tests/game/core/scenarios/ScenarioTrace.h"

using namespace Vexmire;
using ScenarioTest::Probe;
using ScenarioTest::Trace;
using ScenarioTest::TracedGameplay;

namespace {

class GameScenarios : public EngineTest::EngineFixture {
protected:
    // Probes and the traced scenario share ownership, so the lines stay valid whichever of them is
    // released first. GoogleTest builds a new fixture for each test, so a trace starts empty.
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
};

} // namespace

// A larger number runs earlier, so these values put Player first and Menu last. The literals fail
// on a renumbering even when the relative order survives.
TEST(Priority, ScenarioPrioritiesAreFixed) {
    EXPECT_EQ(Priority::Menu, 1);
    EXPECT_EQ(Priority::Services, 2);
    EXPECT_EQ(Priority::Gameplay, 3);
    EXPECT_EQ(Priority::Player, 4);
}

// Service answers with the plural "Services", while the other three answer with their class names.
TEST(GameScenarioNames, ScenariosCarryTheirNames) {
    EXPECT_EQ(Menu().Name(), "Menu");
    EXPECT_EQ(Service().Name(), "Services");
    EXPECT_EQ(Gameplay().Name(), "Gameplay");
    EXPECT_EQ(Player().Name(), "Player");
}

TEST_F(GameScenarios, EveryPhaseRunsPlayerThenGameplayThenServiceThenMenu) {
    // Added in the boot's order, which is not the running order.
    auto menu = std::make_shared<Menu>();
    auto service = std::make_shared<Service>();
    auto gameplay = std::make_shared<Gameplay>();
    auto player = std::make_shared<Player>();
    Kelmont::KelEngine::Add(menu, Priority::Menu);
    Kelmont::KelEngine::Add(service, Priority::Services);
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    Kelmont::KelEngine::Add(player, Priority::Player);
    // -1 lies below Menu's 1, so a system added straight to the engine runs after all four
    // scenarios.
    Kelmont::KelEngine::Add(std::make_shared<Probe>(trace, "framework"), -1);
    // Each probe sits inside its scenario, so its line marks that scenario's turn. The systems
    // Gameplay and Player add themselves run as well, but they do not hold this trace and leave no
    // line in it.
    menu->Add(std::make_shared<Probe>(trace, "Menu"));
    service->Add(std::make_shared<Probe>(trace, "Service"));
    gameplay->Add(std::make_shared<Probe>(trace, "Gameplay"));
    player->Add(std::make_shared<Probe>(trace, "Player"));

    Kelmont::KelEngine::Execute();
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"Player", "Gameplay", "Service", "Menu", "framework"}));
}

TEST_F(GameScenarios, GameplayRunsItsSystemsFromTheHighestPriority) {
    auto gameplay = std::make_shared<TracedGameplay>(trace);
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    Kelmont::KelEngine::Execute();
    // TriggerSystem has no frame step: it arms and disarms the trigger areas only; CreatureSystem
    // acts when a creature enters the engine.
    const std::vector<std::string> expected = {
        "TutorialSystem",
        "CreatureHealthBarSystem",
        "CreatureVisionSystem",
        "ReviveOrbSystem",
        "MusicSystem",
        "MagnetSystem",
        "DropSystem",
        "KelEffectSystem",
        "BulletDamageSystem",
        "MeleeDamageSystem",
        "VisualStateSystem",
        "BulletImpulseSystem",
        "ExplosiveImpulseSystem",
        "ExplosiveDamageSystem",
        "SpawnRagdollSystem",
        "EliminateSystem",
        "RagdollSystem",
        "SpawnPointSystem",
        "InstantSoundSystem",
        "PlayerActionSystem",
        "MonsterMovementSystem",
        "CreatureMovementSystem",
        "HealingSystem",
        "CacheSystem",
    };
    EXPECT_EQ(trace->lines, expected);

    // The table has 27 rows against 24 expected trace lines: TriggerSystem, CreatureSystem and
    // LayerSorterSystem are held by the scenario but do not appear in its execute walk.
    // MonsterMovementSystem and CreatureMovementSystem share priority 5, and the trace above fixes
    // which of the two goes first.
    const std::vector<std::pair<std::string, int>> priorities = {
        {"TutorialSystem", 147},
        {"TriggerSystem", 146},
        {"CreatureHealthBarSystem", 145},
        {"CreatureSystem", 140},
        {"CreatureVisionSystem", 135},
        {"ReviveOrbSystem", 130},
        {"MusicSystem", 120},
        {"MagnetSystem", 110},
        {"DropSystem", 100},
        {"KelEffectSystem", 90},
        {"BulletDamageSystem", 80},
        {"MeleeDamageSystem", 75},
        {"VisualStateSystem", 70},
        {"BulletImpulseSystem", 66},
        {"ExplosiveImpulseSystem", 65},
        {"ExplosiveDamageSystem", 60},
        {"SpawnRagdollSystem", 50},
        {"EliminateSystem", 40},
        {"RagdollSystem", 30},
        {"SpawnPointSystem", 20},
        {"InstantSoundSystem", 10},
        {"PlayerActionSystem", 7},
        {"MonsterMovementSystem", 5},
        {"CreatureMovementSystem", 5},
        {"HealingSystem", 2},
        {"CacheSystem", 1},
        {"LayerSorterSystem", 0},
    };
    // The count and the lookup work together: the count notices a system that went missing, the
    // lookup one that has no row or carries another priority.
    EXPECT_EQ(gameplay->SystemsCount(), static_cast<int>(priorities.size()));
    for (const auto& entry : gameplay->Systems()) {
        // ShortName reads the dynamic type through the ISystem reference and cuts off the
        // namespace, so the rows need bare class names.
        const std::string name = TracedGameplay::ShortName(*entry.System);
        const auto found = std::find_if(priorities.begin(), priorities.end(), [&name](const auto& aRow) { return aRow.first == name; });
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(found, priorities.end()) << name;
        EXPECT_EQ(entry.Priority, found->second) << name;
    }
}

// Gameplay tracks which systems it added itself. The probe comes from outside, so it has to
// survive the removal and still be found by type.
TEST_F(GameScenarios, RemovingGameplayTakesOutEverySystemItAdded) {
    auto gameplay = std::make_shared<TracedGameplay>(trace);
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    auto probe = std::make_shared<Probe>(trace, "probe");
    gameplay->Add(probe);
    const int withProbe = gameplay->SystemsCount();
    Kelmont::KelEngine::Remove(*gameplay);
    EXPECT_EQ(gameplay->SystemsCount(), 1) << "only what others added stays";
    EXPECT_EQ(gameplay->Get<Probe>(), probe.get());

    // The probe is still inside, so a full refill gives the earlier total again. A scenario that
    // had kept some of its own systems would end up above it.
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    EXPECT_EQ(gameplay->SystemsCount(), withProbe) << "adding it again adds its systems again";
}

TEST_F(GameScenarios, ASystemTakenOutBeforehandIsNotRemovedTwice) {
    auto gameplay = std::make_shared<TracedGameplay>(trace);
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    // Taken before the manual removal, so it still includes MagnetSystem.
    const int count = gameplay->SystemsCount();
    gameplay->Remove<MagnetSystem>();
    // Clears what was traced so far, so the lines counted below come from removing the scenario
    // alone.
    trace->lines.clear();
    Kelmont::KelEngine::Remove(*gameplay);
    // TracedGameplay writes one "remove" line per call, so the remaining count - 1 systems give
    // count - 1 lines. A second attempt on MagnetSystem would add one more.
    EXPECT_EQ(static_cast<int>(trace->lines.size()), count - 1);
    EXPECT_EQ(std::count(trace->lines.begin(), trace->lines.end(), "remove MagnetSystem"), 0);
    EXPECT_EQ(gameplay->SystemsCount(), 0);
}

TEST_F(GameScenarios, GameplayAddedUnderASecondParentDoesNotDoubleItsSystems) {
    auto gameplay = std::make_shared<Gameplay>();
    Kelmont::KelEngine::Add(gameplay, Priority::Gameplay);
    const int count = gameplay->SystemsCount();
    // Capture starts after the first, regular add, so the message can come only from the second
    // one.
    Platform::ScopedLogCapture log;
    auto other = std::make_shared<Kelmont::KelScenario>("Other");
    // The refusal is logged and not thrown, and the systems from the first add stay as they were.
    other->Add(gameplay);
    EXPECT_EQ(gameplay->SystemsCount(), count);
    EXPECT_TRUE(log.Contains("already in the engine"));
}

TEST_F(GameScenarios, PlayerHoldsMovementWhileInTheEngine) {
    auto player = std::make_shared<Player>();
    EXPECT_EQ(player->SystemsCount(), 0);
    Kelmont::KelEngine::Add(player, Priority::Player);
    // Stops the test on an empty list, since Systems()[0] is read below.
    ASSERT_EQ(player->SystemsCount(), 1);
    EXPECT_NE(player->Get<PlayerMovementSystem>(), nullptr);
    EXPECT_EQ(player->Systems()[0].Priority, 0);
    // Back to the 0 systems it had before the add: the movement system lives in the scenario only
    // between add and remove.
    Kelmont::KelEngine::Remove(*player);
    EXPECT_EQ(player->SystemsCount(), 0);
}
