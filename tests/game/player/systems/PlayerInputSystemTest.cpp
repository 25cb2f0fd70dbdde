#include <gtest/gtest.h>

#include "game/player/systems/PlayerInputSystem.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

// The game's own input maps on the keyboard, fed from a script by frame.
class PlayerInputSystemTest : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        Platform::InputSystem::Instance().Configure(
            Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"), &store);
        inputs = &Kelmont::KelEngine::Add<PlayerInputSystem>(PlayerInputSystem::kPriority);
    }
    void TearDown() override {
        _harness->SetInputInjector({});
        Platform::InputSystem::Instance().SetDataStore(nullptr);
        HeroWorld::TearDown();
    }
    void Play(const std::string& aScript) {
        auto script = std::make_shared<Platform::InputScript>(Platform::InputScript::Parse(aScript, "test"));
        const int64_t start = _harness->Frames();
        _harness->SetInputInjector([script, start](int64_t aFrame) {
            for (const auto& event : script->EventsAt(aFrame - start))
                Platform::InputSystem::Instance().HandleEvent(event);
        });
    }
    Platform::MemoryInputDataStore store;
    PlayerInputSystem* inputs = nullptr;
};

} // namespace

TEST_F(PlayerInputSystemTest, TheKeysMoveTheHeroAndAPressRequestsAJump) {
    Ground();
    TickEngine();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(5);
    Play("0 key down D\n20 key up D\n21 key down A\n30 key up A\n31 key down Space\n32 key up Space\n");
    Step(2);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 1.0f);
    Step(15);
    EXPECT_GT(hero.Transform->Position().x, 0.2f);
    Step(6);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, -1.0f);
    Step(9);
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 0.0f);
    Step(2);
    EXPECT_GT(hero.Input->Body->Body().Velocity().y, 3.0f) << "the press jumped";
    hero.Input->moveHorizontal = 0.7f;
    Kelmont::KelEngine::Reset();
    EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, 0.0f);
}
