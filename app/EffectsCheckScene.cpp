#include "app/EffectsCheckScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/effects/KelActor.h"
#include "framework/effects/KelDesintegrationFX.h"
#include "framework/effects/KelDissolve.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/effects/KelEffectSystem.h"
#include "framework/effects/KelParticleNode.h"
#include "framework/effects/KelShockWaveFilter.h"
#include "framework/effects/KelShockwavePreset.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/app/FrameLoop.h"
#include "platform/assets/Assets.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

using Kelmont::K;

constexpr int kColumns = 6;
constexpr int kFramesBetween = 6;            // frames between two starts
constexpr int kDissolveStart = 30;           // the crate starts dissolving on this frame
constexpr int kDissolveCycle = 480;          // and is put back and dissolved again this often
constexpr float kDisintegrationRate = 0.05f; // radians of the zombie's break-up swing per frame

struct EffectsCheck {
    std::vector<std::string> names;             // the effect pool's templates, in pool order
    std::shared_ptr<Platform::Sprite> fallback; // for particles whose template names no sprite it can show
    int frame = 0;
    int next = 0;
    bool built = false;
    Platform::Ref<Kelmont::Filters::KelDissolve> dissolve;
    Platform::Ref<Kelmont::Filters::KelDesintegrationFX> desintegration;
};

// The shock wave each sample effect sets off, if any: blasts for the explosions, a ripple for
// the teleport.
const char* ShockWaveOf(const std::string& aEffect) {
    if (aEffect.rfind("Explosion", 0) == 0)
        return "Blast";
    if (aEffect == "Teleport")
        return "Ripple";
    return nullptr;
}

void AddPools(const std::string& aPreset, std::vector<std::string>* aNames) {
    const auto preset = Platform::Assets::Load<Kelmont::KelPoolPreset>(aPreset);
    if (!preset) {
        K::Warning("No pool preset `" + aPreset + "`; its effects are left out.", "EffectsCheck");
        return;
    }
    for (const Kelmont::KelPoolPreset::Item& item : preset->items) {
        if (Kelmont::KelPool::Add(item) != nullptr && aNames != nullptr && item.prefab)
            aNames->push_back(item.prefab->Root().GetName());
    }
}

void AddActor(const std::string& aName, const std::vector<std::string>& aAnimations, const std::string& aFirst, const Platform::Vec3& aAt) {
    Platform::SceneObject& object = Platform::SceneObject::Create(aName);
    object.SetActive(false); // woken with its animations in place
    object.GetTransform().SetPosition(aAt);
    object.AddComponent<Platform::SpriteRenderer>().SetSortingLayerName("Front");
    Kelmont::KelActor& actor = object.AddComponent<Kelmont::KelActor>();
    for (const std::string& path : aAnimations) {
        if (auto animation = Platform::Assets::Load<Kelmont::KelAnimation>(path))
            actor.animations.push_back(animation);
    }
    actor.initialAnimation = aFirst;
    object.SetActive(true);
}

// A sprite of one picture under data/ at its pixels per unit; none (and a warning) when missing.
std::shared_ptr<Platform::Sprite> LoadSprite(const std::string& aPath, float aPixelsPerUnit) {
    auto texture = Platform::Assets::Load<Platform::Texture2D>(aPath);
    if (!texture) {
        K::Warning("No picture `" + aPath + "`.", "EffectsCheck");
        return nullptr;
    }
    return Platform::Sprite::FromTexture(texture, aPixelsPerUnit, aPath);
}

Platform::SpriteRenderer& AddSprite(const std::string& aName, const std::string& aPicture, float aPixelsPerUnit,
                                    const Platform::Vec3& aAt) {
    Platform::SceneObject& object = Platform::SceneObject::Create(aName);
    object.SetActive(false); // woken with its filter in place
    object.GetTransform().SetPosition(aAt);
    Platform::SpriteRenderer& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.SetSprite(LoadSprite(aPicture, aPixelsPerUnit)).SetSortingLayerName("Front");
    return renderer;
}

// The screen and sprite filters: shock waves on the camera (over a range of hills, so the bending
// shows), a crate that dissolves through the pattern and a zombie that breaks into cells and back.
void AddFilters(EffectsCheck& aCheck, Platform::SceneObject& aCamera) {
    Platform::SpriteRenderer& hills = AddSprite("Hills", "Sprites/Backdrops/Hills", 22.0f, {0, -1.0f, 0});
    hills.SetSortingLayerName("Default");
    hills.GetSceneObject().SetActive(true);

    auto& waves = aCamera.AddComponent<Kelmont::Filters::KelShockWaveFilter>();
    for (const char* preset : {"Data/Shockwaves/Blast", "Data/Shockwaves/Ripple"}) {
        if (auto loaded = Platform::Assets::Load<Kelmont::Filters::KelShockwavePreset>(preset))
            waves.presets.push_back(loaded);
    }

    Platform::SpriteRenderer& crate = AddSprite("DissolvingCrate", "Sprites/Crate", 48.0f, {-1.7f, -2.6f, 0});
    auto& dissolve = crate.GetSceneObject().AddComponent<Kelmont::Filters::KelDissolve>();
    dissolve.dissolveShader = "Kelmont/Dissolve";
    dissolve.dissolvePattern = Platform::Assets::Load<Platform::Texture2D>("Textures/DissolvePattern");
    dissolve.dissolveEmissionColor = Platform::Color(1.0f, 0.55f, 0.1f, 1.0f);
    crate.GetSceneObject().SetActive(true);
    aCheck.dissolve = &dissolve;

    Platform::SpriteRenderer& zombie = AddSprite("BreakingZombie", "Sprites/Backdrops/ZombieSilhouette", 32.0f, {1.7f, -2.2f, 0});
    aCheck.desintegration = &zombie.GetSceneObject().AddComponent<Kelmont::Filters::KelDesintegrationFX>();
    zombie.GetSceneObject().SetActive(true);
}

// Dissolves the crate, puts it back and dissolves it again; swings the zombie's break-up.
void StepFilters(EffectsCheck& aCheck) {
    if (auto* dissolve = aCheck.dissolve.Get()) {
        const int phase = aCheck.frame % kDissolveCycle;
        if (phase == 0 && aCheck.frame > 0) {
            dissolve->SetEnabled(false); // switched on again, it starts over
            dissolve->SetEnabled(true);
        }
        if (phase == kDissolveStart) {
            K::Log("Dissolving `" + dissolve->GetSceneObject().GetName() + "`", "EffectsCheck");
            dissolve->Hide();
        }
    }
    if (auto* desintegration = aCheck.desintegration.Get())
        desintegration->SetDesintegration(0.5f - 0.5f * std::cos(static_cast<float>(aCheck.frame) * kDisintegrationRate));
}

// A soft white disc, made here: it stands in for a template's picture that could not be loaded.
std::shared_ptr<Platform::Sprite> MakeFallbackSprite() {
    constexpr int kSize = 16;
    Platform::Image pixels(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const float alpha = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f);
            uint8_t* pixel = &pixels.Pixels[static_cast<size_t>((y * kSize + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(Platform::Math::RoundToInt(alpha * 255.0f));
        }
    }
    return Platform::Sprite::FromTexture(std::make_shared<Platform::Texture2D>(pixels, "EffectsCheckDisc"), 32.0f, "EffectsCheckDisc");
}

void GiveFallbackSprites(const EffectsCheck& aCheck) {
    const auto nodes = Kelmont::KelEngine::GetNodes<Kelmont::KelParticleNode>();
    for (int i = 0; i < nodes->Count(); ++i) {
        Kelmont::KelParticleNode* node = (*nodes)[i];
        auto* sprite = node != nullptr ? node->Particle->GetSceneObject().GetComponent<Platform::SpriteRenderer>() : nullptr;
        if (sprite != nullptr && sprite->sprite == nullptr)
            sprite->SetSprite(aCheck.fallback);
    }
}

void Build(EffectsCheck& aCheck) {
    aCheck.fallback = MakeFallbackSprite();
    Platform::SceneObject& cameraObject = Platform::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Platform::Camera& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 3.2f;
    camera.backgroundColor = Platform::Color(0.08f, 0.09f, 0.12f, 1.0f);
    AddFilters(aCheck, cameraObject);

    Kelmont::KelPool::SetParent(&Platform::SceneObject::Create("Pools"));
    AddPools("Data/particles_pool", nullptr);
    AddPools("Data/effects_pool", &aCheck.names);
    Kelmont::KelEngine::Add<Kelmont::KelEffectSystem>(Kelmont::KelEffectSystem::kPriority);
    Kelmont::KelEngine::Initialize();

    AddActor("Coin", {"Data/Animations/coin_spin"}, "spin", {-4.6f, -2.7f, 0});
    AddActor("Pointer",
             {"Data/Animations/pointer_show", "Data/Animations/pointer_idle", "Data/Animations/pointer_open",
              "Data/Animations/pointer_opened_idle", "Data/Animations/pointer_close", "Data/Animations/pointer_activate",
              "Data/Animations/pointer_hide"},
             "idle", {4.6f, -2.7f, 0});
}

// The grid cell of the i-th effect: six columns over the view, rows from the top.
Platform::Vec3 CellOf(int aIndex) {
    const int column = aIndex % kColumns;
    const int row = (aIndex / kColumns) % 4;
    return {-4.25f + 1.7f * static_cast<float>(column), 2.1f - 1.45f * static_cast<float>(row), 0.0f};
}

void Step(EffectsCheck& aCheck) {
    if (!aCheck.names.empty() && aCheck.frame % kFramesBetween == 0) {
        const int index = aCheck.next % static_cast<int>(aCheck.names.size());
        const std::string& name = aCheck.names[static_cast<size_t>(index)];
        K::Log("Playing `" + name + "`", "EffectsCheck");
        // Upwards, as a hit on the ground would throw them.
        (void)Kelmont::KelEffectEngine::GetEffect(name, CellOf(index), 90.0f);
        if (const char* wave = ShockWaveOf(name); wave != nullptr) {
            if (auto* filter = Kelmont::Filters::KelShockWaveFilter::Current())
                filter->Animate(wave, CellOf(index));
        }
        ++aCheck.next;
    }
    StepFilters(aCheck);
    ++aCheck.frame;
    Kelmont::KelEngine::Execute();
    GiveFallbackSprites(aCheck);
}

} // namespace

void InstallEffectsCheckScene(const std::string& /*aDataRoot*/) {
    auto check = std::make_shared<EffectsCheck>();
    Platform::FrameLoop::AddHook(Platform::FramePhase::Events, [check] {
        if (!check->built) {
            check->built = true;
            Build(*check);
        }
        Step(*check);
    });
}

} // namespace Vexmire
