#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/effects/KelShockwavePreset.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"

namespace Platform {
class Camera;
class Shader;
} // namespace Platform

namespace Kelmont::Filters {

/// Ripples from world points: each playing wave bends the picture around its point, each on the
/// result of the waves before it. Waves are made on demand and kept for reuse, so the list grows
/// only to the largest number playing at once.
class KelShockWaveFilter : public Platform::ImageEffect {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/ShockWave";

    /// One wave slot with its own material of the filter's shader.
    class ShockWave {
    public:
        explicit ShockWave(Platform::Shader* aShader);

        /// Places the wave at (x, y, 0) with its current depth and radius.
        void Reset(const Platform::Vec3& aPosition, float aSize, float aValue);
        /// Moves depth and radius toward the targets over aTime seconds along aCurve.
        void Start(float aToSize, float aToValue, float aTime, const Platform::Curve& aCurve);
        void Stop() { _isAnimation = false; }
        [[nodiscard]] bool IsActive() const { return _isAnimation; }
        /// One frame: the animation step, the clock and the material's properties.
        void Update(const Platform::ShaderVector& aResolution, float aScale);

        [[nodiscard]] const Platform::Material& GetMaterial() const { return *_material; }
        [[nodiscard]] float Value() const { return _value; }
        [[nodiscard]] float Size() const { return _size; }
        [[nodiscard]] float Time() const { return _time; }
        [[nodiscard]] const Platform::Vec3& WorldPosition() const { return _worldPosition; }

    private:
        std::unique_ptr<Platform::Material> _material;
        Platform::Vec3 _worldPosition;
        float _value = 0.0f; // the current radius
        float _size = 0.0f;  // the current depth
        float _time = 0.0f;
        Platform::Curve _curve;
        Platform::Ref<Platform::Camera> _camera;
        bool _isAnimation = false;
        float _toSize = 0.0f, _toValue = 0.0f, _currentTime = 0.0f, _targetTime = 0.0f;
        int _TimeX, _PosX, _PosY, _Value, _Size, _ScreenResolution, _Scale;
    };

    Platform::Shader* shader = nullptr;
    float unitsSize = 1.0f;
    std::vector<std::shared_ptr<KelShockwavePreset>> presets; // {"asset": "Data/Shockwaves/…"}, by asset name

    KelShockWaveFilter() = default;
    ~KelShockWaveFilter() override;

    /// The shock-wave filter that started last; none once it is destroyed.
    [[nodiscard]] static KelShockWaveFilter* Current() { return _current.Get(); }

    /// Plays the first preset of `presets` with that asset name at a world point; an unknown
    /// name is reported and nothing starts.
    void Animate(std::string_view aPresetName, const Platform::Vec3& aPosition);
    /// Plays a preset on the first idle wave (a new one when all are playing).
    void Animate(const KelShockwavePreset& aPreset, const Platform::Vec3& aPosition);

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] const std::vector<std::unique_ptr<ShockWave>>& Waves() const { return _waves; }

    /// Finds the shader and the main camera; without the shader it reports and switches off.
    void OnStart() override;
    void OnRenderImage(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) override;

    static void Describe(Platform::TypeBuilder<KelShockWaveFilter>& aType);

private:
    [[nodiscard]] bool AnyActive() const;

    std::vector<std::unique_ptr<ShockWave>> _waves;
    bool _isInitialized = false;
    bool _startDone = false;
    Platform::Ref<Platform::Camera> _camera;
    static Platform::Ref<KelShockWaveFilter> _current;
};

} // namespace Kelmont::Filters
