#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Renderer;
}

namespace Kelmont::Filters {

/// Dissolves the renderer beside it through a pattern: at rest from the moment it is switched on
/// until `Hide()`, then the slice falls at `dissolveSpeed` units a second until the power is
/// below 0.2, where it rests. The object itself is neither hidden nor removed.
class KelDissolve : public Platform::SceneComponent {
public:
    static constexpr float kPowerPerSlice = 0.7833269f;
    static constexpr float kPowerAtRest = 0.65f;
    static constexpr float kPowerDone = 0.2f;

    std::string dissolveShader;                           // the shader's name ("Kelmont/Dissolve")
    std::shared_ptr<Platform::Material> forceMaterial;    // used instead of a run-time material
    std::shared_ptr<Platform::Texture2D> dissolvePattern; // `_DissolveTex`
    Platform::Color dissolveEmissionColor = Platform::Color(0, 0, 0, 0);
    float dissolveSpeed = 0.1f; // slice units per second

    KelDissolve();

    /// Starts the dissolve-out.
    void Hide() { _dissolve = true; }

    [[nodiscard]] bool IsDissolving() const { return _dissolve; }
    [[nodiscard]] float SliceAmount() const { return _sliceAmount; }
    /// `_DissolvePower` on the renderer's material; 1 (nothing cut) without one.
    [[nodiscard]] float Power() const;

    void OnSwitchOn() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<KelDissolve>& aType);

private:
    [[nodiscard]] float PowerOf(float aSlice) const { return aSlice * kPowerPerSlice + kPowerAtRest; }

    float _sliceAmount = 0.0f;
    bool _dissolve = false;
    Platform::Renderer* _renderer = nullptr;
    std::shared_ptr<Platform::Material> _tempMaterial;
    int _DissolveTex, _DissolveEmissionColor, _DissolveEmissionThickness, _DissolvePower;
};

} // namespace Kelmont::Filters
