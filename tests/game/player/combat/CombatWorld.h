#pragma once
#include <memory>
#include <string>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "game/player/combat/Bullet.h"
#include "platform/assets/Template.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/player/combat/CombatFixture.h"

namespace CombatTest {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemiesLayer = 9;
inline constexpr int kGroundLayer = 10;
inline constexpr int kBulletsLayer = 11;
inline constexpr int kInteractiveLayer = 13;

// A box of aSize at aCenter on aLayer: fixed, or a dynamic body of aMass.
inline Platform::SceneObject& MakeBox(const std::string& aName, Platform::Vec2 aCenter, Platform::Vec2 aSize, int aLayer,
                                      float aMass = 0.0f) {
    Platform::SceneObject& box = Platform::SceneObject::Create(aName);
    box.SetActive(false); // the body and the collider are made from the fields when it switches on
    box.SetLayer(aLayer);
    box.GetTransform().SetPosition({aCenter.x, aCenter.y, 0.0f});
    if (aMass > 0.0f) {
        auto& body = box.AddComponent<Platform::Body2DComponent>();
        body.mass = aMass;
        body.gravityScale = 0.0f;
    }
    box.AddComponent<Platform::BoxCollider2DComponent>().size = aSize;
    box.SetActive(true);
    return box;
}

// The template of a pooled shot (or grenade) on the bullets' layer, saved inactive: entity,
// bullet, sprite, a weightless body and a small box.
inline std::shared_ptr<Platform::Template> BulletTemplate(const std::string& aName, bool aGrenade = false) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
    root->SetActive(false);
    root->SetLayer(kBulletsLayer);
    root->AddComponent<Kelmont::KelEntity>();
    auto& bullet = root->AddComponent<Vexmire::Bullet>();
    bullet.grenade = aGrenade;
    bullet.collisionMask = Platform::LayerMask::Of(kGroundLayer) | Platform::LayerMask::Of(kEnemiesLayer);
    root->AddComponent<Platform::SpriteRenderer>();
    auto& body = root->AddComponent<Platform::Body2DComponent>();
    body.mass = 0.01f;
    body.gravityScale = 0.0f;
    body.continuous = true;
    root->AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.25f, 0.08f});
    return std::make_shared<Platform::Template>(std::move(root));
}
inline void AddPool(const std::shared_ptr<Platform::Template>& aTemplate, int aSize = 4) {
    Kelmont::KelPoolPreset::Item item;
    item.prefab = aTemplate;
    item.initialSize = aSize;
    Kelmont::KelPool::Add(item);
}
inline int InPool(const std::string& aName) { return Kelmont::KelPool::GetContainer(aName)->Count(); }

// Ticks the engine's physics-step phase too, as the game does.
struct FixedTicker : Platform::SceneComponent {
    void OnFixedStep() override { Kelmont::KelEngine::ExecuteFixed(); }
};

// The combat fixture on a physics clock: fifty frames a second, one physics step each, no gravity
// unless a test sets it; boxes and pooled bullets made in code.
class CombatWorld : public CombatFixture {
protected:
    static constexpr float kStep = 0.02f;

    [[nodiscard]] Platform::HarnessOptions Options() const override {
        Platform::HarnessOptions options;
        options.frameSeconds = kStep;
        options.fixedStepSeconds = kStep;
        return options;
    }
    void SetUp() override {
        CombatFixture::SetUp();
        Kelmont::KelDelayed::Scenario();
        Platform::SceneObject::Create("Fixed Ticker").AddComponent<FixedTicker>();
    }
    [[nodiscard]] static int Frames(float aSeconds) { return static_cast<int>(aSeconds / kStep + 0.5f); }

    static Platform::SceneObject& Box(const std::string& aName, Platform::Vec2 aCenter, Platform::Vec2 aSize, int aLayer,
                                      float aMass = 0.0f) {
        return MakeBox(aName, aCenter, aSize, aLayer, aMass);
    }
};

} // namespace CombatTest
