#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolContainer.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/combat/Health.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/core/sound/SoundFixture.h"

namespace CombatTest {

// Ticks the engine's frame phase each frame, as the game does.
struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

// A fresh world, engine and pool registry on a clock of eight frames a second, with one pooled sound ("sfx_probe") and one pooled
// effect ("fx_probe") whose pools tell how many were taken.
class CombatFixture : public SoundTest::SoundFixture {
protected:
    static constexpr int kFramesPerSecond = 8;

    void SetUp() override {
        SoundFixture::SetUp();
        // Eight frames a second: whole seconds are whole frames, without rounding in the countdowns.
        _harness.reset();
        _harness = std::make_unique<Platform::TestHarness>(Options());
        _soundPrefab = AddSoundPool("sfx_probe", {SoundTest::Tone("probe", 0.05)}, true, 8);
        Kelmont::KelPoolPreset::Item effect;
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("fx_probe");
        root->SetActive(false);
        root->AddComponent<Kelmont::KelPoolable>();
        effect.prefab = std::make_shared<Platform::Template>(std::move(root));
        effect.initialSize = 8;
        Kelmont::KelPool::Add(effect);
        _effectPrefab = effect.prefab;
        Platform::SceneObject::Create("Ticker").AddComponent<EngineTicker>();
    }

    // The clock of the fixture's harness: eight frames a second.
    [[nodiscard]] virtual Platform::HarnessOptions Options() const {
        Platform::HarnessOptions options;
        options.frameSeconds = 1.0 / kFramesPerSecond;
        return options;
    }

    // How many sounds (effects) of the probe pools have been taken so far.
    static int SoundsTaken() { return 8 - Kelmont::KelPool::GetContainer("sfx_probe")->Count(); }
    static int EffectsTaken() { return 8 - Kelmont::KelPool::GetContainer("fx_probe")->Count(); }

    // Presets on aObject that play the probes for aId.
    template <class TId>
    void AddProbePresets(Platform::SceneObject& aObject, TId aId) {
        aObject.AddComponent<Vexmire::SoundPreset>().sounds = {{_soundPrefab, static_cast<Vexmire::SoundId>(aId)}};
        aObject.AddComponent<Vexmire::EffectPreset>().effects = {{_effectPrefab, static_cast<Vexmire::EffectId>(aId)}};
    }

    // An inactive object with a Health drawn from (aTotal, aTotal): fill it, then Wake.
    static Platform::SceneObject& MakeThing(const std::string& aName, float aTotal, Platform::Transform* aParent = nullptr) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName, aParent);
        object.SetActive(false);
        object.AddComponent<Vexmire::Health>().maxHealthRange = {aTotal, aTotal};
        return object;
    }
    static Vexmire::Health& Wake(Platform::SceneObject& aObject, bool aJoinEngine = true) {
        aObject.SetActive(true);
        if (aJoinEngine)
            Kelmont::KelEngine::AddEntity(aObject.AddComponent<Kelmont::KelEntity>());
        return *aObject.GetComponent<Vexmire::Health>();
    }

    std::shared_ptr<Platform::Template> _soundPrefab;
    std::shared_ptr<Platform::Template> _effectPrefab;
};

} // namespace CombatTest
