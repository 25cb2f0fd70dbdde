/*
 * Checks that an object's sprite is picked from its health ratio, and that a change of sprite, not
 * a change of health, brings one effect and one sound. The fixture adds the system to the engine
 * and builds a crate; a test then sets the health, steps the harness so that the system runs, and
 * reads back the shown sprite. The last test calls the frame calculation directly with extreme
 * ratios.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/sound/EffectId.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/VisualState.h"
#include "game/player/combat/VisualStateSystem.h"
#include "platform/core/LogSink.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/player/combat/CombatFixture.h"

using namespace Vexmire;
using CombatTest::CombatFixture;

namespace {

class VisualStateSystemTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<VisualStateSystem>(), VisualStateSystem::kPriority);
        // The sprites are alike in texture and size, so they can be told apart by address alone,
        // which is how Shown finds them.
        for (int i = 0; i < 4; ++i)
            _sprites.push_back(std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{0.0f, 0.0f, 4.0f, 4.0f}));
    }
    // A crate of 10 with four crack sprites, showing the intact one; with or without presets.
    Health& MakeCrate(bool aWithPresets = true) {
        Platform::SceneObject& crate = MakeThing("crate", 10.0f);
        _renderer = &crate.AddComponent<Platform::SpriteRenderer>();
        // Starts on the last sprite, the one for full health, so the first steps find nothing to
        // change and play nothing.
        _renderer->SetSprite(_sprites.back());
        crate.AddComponent<VisualState>().sprites = _sprites;
        if (aWithPresets)
            AddProbePresets(crate, EffectId::StateChanged);
        return Wake(crate);
    }
    // Gives the index of the drawn sprite, or -1 for a sprite outside the list. MakeCrate must
    // have run, as the renderer pointer is null until then.
    [[nodiscard]] int Shown() const {
        for (size_t i = 0; i < _sprites.size(); ++i) {
            if (_renderer->GetSprite() == _sprites[i])
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<std::shared_ptr<Platform::Sprite>> _sprites;
    Platform::SpriteRenderer* _renderer = nullptr;
};

} // namespace

TEST_F(VisualStateSystemTest, TheSpriteFollowsTheHealthRatioWithOneEffectAndSoundPerChange) {
    Health& health = MakeCrate();
    _harness->Step(2);
    EXPECT_EQ(Shown(), 3) << "full health keeps the intact look";
    EXPECT_EQ(EffectsTaken(), 0);
    EXPECT_EQ(SoundsTaken(), 0);

    health.SetValue(3.0f); // 30 %
    _harness->Step(2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(EffectsTaken(), 1);
    EXPECT_EQ(SoundsTaken(), 1);

    // 2.6 of 10 times 4 sprites is 1.04, still sprite 1 as with 3.0, so the lower health alone
    // raises no effect.
    health.SetValue(2.6f); // still sprite 1
    _harness->Step(1);
    EXPECT_EQ(EffectsTaken(), 1);

    struct Case {
        float value;
        int sprite;
    };
    // The cases run on one crate, so their order matters for the effect count. From sprite 1, 0.0
    // gives a change, -4.0 none, 7.5 a change, 12.0 none, and 2.5 and 2.4 one change apiece: four
    // more after the first.
    for (const Case c : {Case{0.0f, 0}, Case{-4.0f, 0}, Case{7.5f, 3}, Case{12.0f, 3}, Case{2.5f, 1}, Case{2.4f, 0}}) {
        health.SetValue(c.value);
        _harness->Step(1);
        EXPECT_EQ(Shown(), c.sprite) << c.value;
    }
    EXPECT_EQ(EffectsTaken(), 5) << "one per change of sprite: 1, 0, 3, 1, 0";
    EXPECT_EQ(SoundsTaken(), 5);
}

TEST_F(VisualStateSystemTest, WithoutPresetsTheSpriteStillChangesSilently) {
    Health& health = MakeCrate(false);
    health.SetValue(0.0f);
    _harness->Step(1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(EffectsTaken(), 0);
    EXPECT_EQ(SoundsTaken(), 0);
}

TEST_F(VisualStateSystemTest, FramesStayInsideTheSpriteListForAnyRatio) {
    struct Case {
        float value, total;
        int count, expected;
    };
    // An index must stay between 0 and count - 1. A full ratio would give 4 of 4 and is held at 3.
    // A total of zero has no usable ratio: a positive value over it gives the last sprite, zero or
    // a negative value the first. 1e30 over 1e-30 is too large for a float and ends at 3 as well.
    const Case cases[] = {
        {10, 10, 4, 3}, {3, 10, 4, 1}, {0, 10, 4, 0}, {-1, 10, 4, 0},  {1e30f, 1e-30f, 4, 3},
        {0, 0, 4, 0},   {5, 0, 4, 3},  {-5, 0, 4, 0}, {0.5f, 1, 1, 0}, {9.99f, 10, 4, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisualStateSystem::FrameFor(c.value, c.total, c.count), c.expected) << c.value << "/" << c.total;
}
