#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/effects/KelEffectNode.h"
#include "framework/effects/KelEffectSystem.h"
#include "framework/effects/KelEmitterPreset.h"
#include "framework/effects/KelParticle.h"
#include "framework/effects/KelParticleNode.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace EffectsTest {

/// Sprites made in code, aCount named pictures (no texture: nothing draws them here).
inline std::vector<std::shared_ptr<Platform::Sprite>> MakeSprites(int aCount) {
    const std::shared_ptr<const Platform::Texture2D> texture;
    std::vector<std::shared_ptr<Platform::Sprite>> sprites;
    for (int i = 0; i < aCount; ++i)
        sprites.push_back(std::make_shared<Platform::Sprite>(texture, Platform::Rect{0, 0, 8, 8}, Platform::Vec2{0.5f, 0.5f}, 8.0f,
                                                             Platform::Vec4{}, "frame" + std::to_string(i)));
    return sprites;
}

/// A fresh scene world, engine with the effect system, and pool registry for every test; the
/// shared random generator is seeded the same each time.
class EffectsFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        Platform::LogSink::ResetDebugBreakCount();
        Platform::Random::Shared().InitState(7);
        _harness = std::make_unique<Platform::TestHarness>();
        _system = &Kelmont::KelEngine::Add<Kelmont::KelEffectSystem>(Kelmont::KelEffectSystem::kPriority);
    }
    void TearDown() override {
        Kelmont::KelPool::Reset();
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
    }

    /// A preset with no section present but the ones a test turns on (emission and source are
    /// present by default in data; here they start absent too).
    static std::shared_ptr<Kelmont::KelEmitterPreset> MakePreset() {
        auto preset = std::make_shared<Kelmont::KelEmitterPreset>();
        preset->emission.isExists = false;
        preset->lifeTime.isExists = false;
        preset->position.isExists = true;
        preset->scale.isExists = false;
        return preset;
    }

    /// A particle template named aName (KelParticle, KelPoolable, sprite renderer; aBuild adds more)
    /// and its pool of aSize copies that may grow.
    template <class TBuild>
    std::shared_ptr<Platform::Template> AddParticlePool(const std::string& aName, int aSize, TBuild aBuild, bool aGrow = true) {
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
        root->AddComponent<Kelmont::KelParticle>();
        root->AddComponent<Kelmont::KelPoolable>();
        root->AddComponent<Platform::SpriteRenderer>();
        aBuild(*root);
        auto prefab = std::make_shared<Platform::Template>(std::move(root));
        AddPool(prefab, aSize, aGrow);
        return prefab;
    }
    std::shared_ptr<Platform::Template> AddParticlePool(const std::string& aName, int aSize = 4, bool aGrow = true) {
        return AddParticlePool(
            aName, aSize, [](Platform::SceneObject&) {}, aGrow);
    }

    /// An effect template named aName with those emitters; aSetup sets its fields.
    template <class TSetup>
    std::shared_ptr<Platform::Template> AddEffectPool(const std::string& aName,
                                                      std::vector<std::shared_ptr<Kelmont::KelEmitterPreset>> aEmitters, TSetup aSetup,
                                                      int aSize = 2) {
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
        root->AddComponent<Kelmont::KelEntity>();
        Kelmont::KelEffect& effect = root->AddComponent<Kelmont::KelEffect>();
        effect.emitters = std::move(aEmitters);
        aSetup(effect);
        auto prefab = std::make_shared<Platform::Template>(std::move(root));
        AddPool(prefab, aSize, true);
        return prefab;
    }
    std::shared_ptr<Platform::Template> AddEffectPool(const std::string& aName,
                                                      std::vector<std::shared_ptr<Kelmont::KelEmitterPreset>> aEmitters) {
        return AddEffectPool(aName, std::move(aEmitters), [](Kelmont::KelEffect&) {});
    }

    static void AddPool(std::shared_ptr<Platform::Template> aPrefab, int aSize, bool aGrow) {
        Kelmont::KelPoolPreset::Item item;
        item.prefab = std::move(aPrefab);
        item.initialSize = aSize;
        item.isGrow = aGrow;
        Kelmont::KelPool::Add(item);
    }

    /// Every particle in play, in node order.
    static std::vector<Kelmont::KelParticle*> LiveParticles() {
        std::vector<Kelmont::KelParticle*> particles;
        auto nodes = Kelmont::KelEngine::GetNodes<Kelmont::KelParticleNode>();
        for (int i = 0; i < nodes->Count(); ++i)
            particles.push_back((*nodes)[i]->Particle);
        return particles;
    }
    static int LiveCount() { return Kelmont::KelEngine::GetNodes<Kelmont::KelParticleNode>()->Count(); }

    void Tick(float aDeltaTime = 0.1f, float aTimeScale = 1.0f, int aTimes = 1) {
        for (int i = 0; i < aTimes; ++i)
            _system->Execute(aDeltaTime, aTimeScale);
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    Kelmont::KelEffectSystem* _system = nullptr;
};

} // namespace EffectsTest
