#pragma once
// An effect that bursts a fixed number of long-lived particles at once, for the frame benchmarks:
// every frame then runs position, colour, scale, rotation and movement work on all of them, and
// the draw ordering sorts them by birth.
#include <memory>
#include <string_view>
#include <utility>

#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffect.h"
#include "framework/effects/KelParticle.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/assets/Template.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

constexpr int kBurstParticles = 2000;
constexpr std::string_view kBurstEffect = "BenchEffect"; // the pooled effect's name, for KelEffectEngine::GetEffect

// A pool of aSize copies of a template made in code, as a loaded one would be.
inline void AddBenchPool(std::shared_ptr<Platform::Template> aTemplate, int aSize) {
    Kelmont::KelPoolPreset::Item item;
    item.prefab = std::move(aTemplate);
    item.initialSize = aSize;
    Kelmont::KelPool::Add(item);
}

// One emitter that bursts every particle at once; they live for good, spin, drift, grow and fade
// over a long life, and the draw ordering sorted them by birth at the burst.
inline std::shared_ptr<Kelmont::KelEmitterPreset> BurstPreset(std::shared_ptr<Platform::Template> aParticle) {
    using Platform::Color;
    using Platform::Curve;
    auto preset = std::make_shared<Kelmont::KelEmitterPreset>();
    preset->burst.isExists = true;
    preset->burst.list = {{0.0f, kBurstParticles, kBurstParticles}};
    preset->emission.isExists = false;
    preset->source.templates = {std::move(aParticle)};
    preset->lifeTime.duration = 1.0e6f;
    preset->position.upperAngle = 360.0f;
    preset->position.rndToPositionX = {-6.0f, 6.0f};
    preset->position.rndToPositionY = {-3.5f, 3.5f};
    preset->position.rotate = true;
    preset->image.isExists = true;
    preset->image.sorting = true;
    preset->image.sortingMode = Kelmont::ESortingMode::OldestInFront;
    preset->image.sortingLayer = "Default";
    preset->colour.isExists = true;
    preset->colour.gradientColor = true;
    preset->colour.gradient.SetKeys({{Color(1, 0.8f, 0.3f), 0}, {Color(0.4f, 0.6f, 1), 1}}, {{1, 0}, {0.3f, 1}});
    preset->scale.animateScale = true;
    preset->scale.startScale = {0.3f, 0.3f};
    preset->scale.endScale = {1.0f, 1.0f};
    preset->scale.scaleCurveX = Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    preset->scale.scaleCurveY = preset->scale.scaleCurveX;
    preset->rotation.isExists = true;
    preset->rotation.enableRotation = true;
    preset->rotation.angularSpeed = 30.0f;
    preset->movement.isExists = true;
    preset->movement.speed = 0.05f;
    return preset;
}

// The particle pool (sprites of aSprite, or none) and the pooled effect that bursts them.
inline void AddBurstEffect(std::shared_ptr<Platform::Sprite> aSprite) {
    std::unique_ptr<Platform::SceneObject> particle = Platform::SceneObject::CreateDetached("BenchParticle");
    particle->AddComponent<Kelmont::KelParticle>();
    particle->AddComponent<Kelmont::KelPoolable>();
    particle->AddComponent<Platform::SpriteRenderer>().SetSprite(std::move(aSprite)).SetSortingLayerName("Default");
    auto particleTemplate = std::make_shared<Platform::Template>(std::move(particle));
    std::unique_ptr<Platform::SceneObject> effect = Platform::SceneObject::CreateDetached(std::string(kBurstEffect));
    effect->AddComponent<Kelmont::KelEntity>();
    effect->AddComponent<Kelmont::KelEffect>().emitters = {BurstPreset(particleTemplate)};
    AddBenchPool(particleTemplate, kBurstParticles);
    AddBenchPool(std::make_shared<Platform::Template>(std::move(effect)), 1);
}
