/*
 * Steps StageSettings components through engine frames and checks which one the shared
 * StageSettingsSlot holds. The fixture registers one slot as a singleton and installs its
 * container as the injector before a test creates any component. Slot contents are compared by
 * address, which tells two live components apart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::StageSettings;
using Vexmire::StageSettingsSlot;

namespace {

class StageSettingsTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        _container = std::make_shared<Kelmont::DIContainer>();
        _container->RegisterSingleton(_slot);
        Kelmont::DI::SetInjector(_container);
    }
    void TearDown() override { Kelmont::DI::SetInjector(nullptr); }

    StageSettings& AddSettings(const char* aName) { return Platform::SceneObject::Create(aName).AddComponent<StageSettings>(); }

    Platform::TestHarness _harness;
    std::shared_ptr<StageSettingsSlot> _slot = std::make_shared<StageSettingsSlot>();
    std::shared_ptr<Kelmont::DIContainer> _container;
};

} // namespace

TEST_F(StageSettingsTest, ALevelsSettingsAreTheGamesWhileTheyLive) {
    StageSettings& settings = AddSettings("Level Settings");
    // Creating the component leaves the slot empty; it is filled during the first stepped frame,
    // so this check has to come before Step.
    EXPECT_EQ(_slot->Get(), nullptr);
    _harness.Step(1);
    EXPECT_EQ(_slot->Get(), &settings);
    EXPECT_EQ(settings.Game, _slot);
    EXPECT_FLOAT_EQ(settings.healthCoef, 1.0f);
    EXPECT_FLOAT_EQ(settings.moneyDropChance, 0.0f);
    Platform::Destroy(&settings.GetSceneObject());
    _harness.Step(1);
    EXPECT_EQ(_slot->Get(), nullptr);
}

TEST_F(StageSettingsTest, AnOldLevelGoingLastLeavesTheNewLevelsSettings) {
    StageSettings& old = AddSettings("Old");
    _harness.Step(1);
    StageSettings& fresh = AddSettings("New");
    _harness.Step(1);
    ASSERT_EQ(_slot->Get(), &fresh);
    Platform::Destroy(&old.GetSceneObject());
    // The departing component may empty the slot only while the slot still points to it. An
    // unconditional clear would leave null here instead of the newer settings.
    _harness.Step(1);
    EXPECT_EQ(_slot->Get(), &fresh);
}

TEST(StageSettingsWithoutGame, StartsWithAnErrorAndNoSlot) {
    Platform::TestHarness harness;
    Platform::ScopedLogCapture log;
    Kelmont::DI::SetInjector(nullptr);
    StageSettings& settings = Platform::SceneObject::Create("Level Settings").AddComponent<StageSettings>();
    harness.Step(1);
    EXPECT_EQ(settings.Game, nullptr);
    EXPECT_TRUE(log.Contains("There is no injector"));
    // Destroying the object takes the component through its end with Game still null.
    Platform::Destroy(&settings.GetSceneObject());
    harness.Step(1);
}
