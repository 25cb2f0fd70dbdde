/*
 * Draws ripples over the camera picture and steps their animation while doing so. Animate picks or
 * creates a wave slot and loads it with a preset's start and end values. OnRenderImage then
 * updates each playing wave and passes the picture through its material, one temporary target
 * after another, before copying the result out. OnStart must have found the shader and camera
 * first, so OnRenderImage calls it itself. The filter that started last is kept in the shared
 * `_current`.
 */
#include "framework/effects/KelShockWaveFilter.h"

#include "framework/effects/KelCameraFilter.h"
#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelShockWaveFilter)

Platform::Ref<KelShockWaveFilter> KelShockWaveFilter::_current;

// Property ids and the main camera are fetched once, when the slot is made, and kept each time the
// slot is reused.
KelShockWaveFilter::ShockWave::ShockWave(Platform::Shader* aShader)
    : _material(std::make_unique<Platform::Material>(aShader)), _camera(Platform::Camera::Main()),
      _TimeX(Platform::Shader::PropertyToId("_TimeX")), _PosX(Platform::Shader::PropertyToId("_PosX")),
      _PosY(Platform::Shader::PropertyToId("_PosY")), _Value(Platform::Shader::PropertyToId("_Value")),
      _Size(Platform::Shader::PropertyToId("_Size")), _ScreenResolution(Platform::Shader::PropertyToId("_ScreenResolution")),
      _Scale(Platform::Shader::PropertyToId("_Scale")) {}

void KelShockWaveFilter::ShockWave::Reset(const Platform::Vec3& aPosition, float aSize, float aValue) {
    _worldPosition = Platform::Vec3(aPosition.x, aPosition.y, 0.0f);
    _value = aValue;
    _size = aSize;
}

// Sets only the targets and restarts the animation time. The current depth and radius stay as
// Reset left them, so Reset has to come first.
void KelShockWaveFilter::ShockWave::Start(float aToSize, float aToValue, float aTime, const Platform::Curve& aCurve) {
    _curve = aCurve;
    _toSize = aToSize;
    _toValue = aToValue;
    _targetTime = aTime;
    _currentTime = 0.0f;
    _isAnimation = true;
}

void KelShockWaveFilter::ShockWave::Update(const Platform::ShaderVector& aResolution, float aScale) {
    const float deltaTime = Platform::Time::DeltaTime();
    if (_isAnimation) {
        _currentTime += deltaTime;
        // A wave of no duration is at its end at once (instead of dividing by zero).
        const float progress = _targetTime > 0.0f ? _currentTime / _targetTime : 1.0f;
        const float k = _curve.Evaluate(progress);
        // Each step starts from the current value, not from the preset's start, so k is the share
        // of the remaining distance: from 0 toward 10 with k = 0.5 twice gives 5, then 7.5.
        _size = KelMath::Lerp(_size, _toSize, k);
        _value = KelMath::Lerp(_value, _toValue, k);
        // The wave goes idle here, yet the rest of Update still fills the material for its last
        // draw.
        if (_currentTime >= _targetTime)
            _isAnimation = false;
    }
    _time = KelCameraFilter::AdvanceClock(_time, deltaTime);
    Platform::Camera* camera = _camera.Get();
    // Skipped only when the radius is at or below -0.1 and the depth is at or below 0; radius 0
    // with depth 0 still writes.
    if (camera == nullptr || !(_value > -0.1f || _size > 0.0f))
        return; // the material keeps its previous values
    const Platform::Vec3 point = camera->WorldToViewportPoint(_worldPosition);
    _material->SetFloat(_TimeX, _time)
        .SetFloat(_PosX, point.x)
        .SetFloat(_PosY, point.y)
        .SetFloat(_Value, _value)
        .SetFloat(_Size, _size)
        .SetVector(_ScreenResolution, aResolution)
        .SetFloat(_Scale, aScale);
}

// Clears the shared reference only if it points here, so destroying an older filter leaves a newer
// one current.
KelShockWaveFilter::~KelShockWaveFilter() {
    if (_current.Get() == this)
        _current.Reset();
}

void KelShockWaveFilter::OnStart() {
    // Both the normal start and OnRenderImage can arrive here; the flag keeps the lookup, the
    // warning and the change of `_current` to one run.
    if (_startDone)
        return;
    _startDone = true;
    shader = Platform::Shader::Find(SHADER_NAME);
    if (shader == nullptr) {
        K::Warning("KelShockWaveFilter can't find `Kelmont/ShockWave` shader!");
        _isInitialized = false;
        SetEnabled(false);
    } else {
        _camera = Platform::Camera::Main();
        _isInitialized = true;
    }
    _current = this;
}

void KelShockWaveFilter::Animate(std::string_view aPresetName, const Platform::Vec3& aPosition) {
    // Empty entries in the list are passed over.
    for (const std::shared_ptr<KelShockwavePreset>& preset : presets) {
        if (preset && preset->GetName() == aPresetName) {
            Animate(*preset, aPosition);
            return;
        }
    }
    K::Warning("Preset `" + std::string(aPresetName) + "` not found!");
}

// A finished wave's slot is reused with its material, and a new one is made only when every slot
// is playing. Depth goes in as the wave's size and radius as its value, in the same order for
// Reset and Start.
void KelShockWaveFilter::Animate(const KelShockwavePreset& aPreset, const Platform::Vec3& aPosition) {
    ShockWave* wave = nullptr;
    for (const std::unique_ptr<ShockWave>& each : _waves) {
        if (!each->IsActive()) {
            wave = each.get();
            break;
        }
    }
    if (wave == nullptr)
        wave = _waves.emplace_back(std::make_unique<ShockWave>(shader)).get();
    wave->Reset(aPosition, aPreset.startDepth, aPreset.startRadius);
    wave->Start(aPreset.endDepth, aPreset.endRadius, aPreset.duration, aPreset.animation);
}

bool KelShockWaveFilter::AnyActive() const {
    for (const std::unique_ptr<ShockWave>& wave : _waves) {
        if (wave->IsActive())
            return true;
    }
    return false;
}

void KelShockWaveFilter::OnRenderImage(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) {
    OnStart(); // a filter drawn before its first frame starts here
    Platform::GraphicsDevice* device = Platform::GraphicsDevice::Current();
    Platform::Camera* camera = _camera.Get();
    // If anything needed is absent or no wave is playing, the picture is copied unchanged. Waves
    // aren't stepped on this path, so a playing one resumes where it stood.
    if (!_isInitialized || !IsEnabled() || !AnyActive() || device == nullptr || camera == nullptr) {
        Platform::Graphics::Blit(aSource.ColorTexture(), aDestination);
        return;
    }
    const float aspect = camera->Aspect();
    // Half of unitsSize divided by the aspect: aspect 2 with unitsSize 1 gives 0.5 * 1 * 0.5 =
    // 0.25. An aspect of 0 counts as 1, which avoids the division.
    const float scale = (aspect != 0.0f ? 1.0f / aspect : 1.0f) * unitsSize * 0.5f;
    const Platform::ShaderVector resolution{static_cast<float>(aSource.Width()), static_cast<float>(aSource.Height()), 0.0f, 0.0f};
    Platform::RenderTarget* current = device->GetTemporary(aSource.Width(), aSource.Height());
    Platform::Graphics::Blit(aSource.ColorTexture(), *current);
    // Each wave bends the result of the waves before it; a wave ending now is still drawn.
    const size_t count = _waves.size();
    for (size_t i = 0; i < count; ++i) {
        ShockWave& wave = *_waves[i];
        if (!wave.IsActive())
            continue;
        // Update comes before the draw because it writes this frame's values into the wave's
        // material.
        wave.Update(resolution, scale);
        Platform::RenderTarget* next = device->GetTemporary(aSource.Width(), aSource.Height());
        // A failed draw falls back to a plain copy, so `next` holds the picture so far and the
        // chain goes on.
        if (!Platform::Graphics::Blit(current->ColorTexture(), *next, &wave.GetMaterial()))
            Platform::Graphics::Blit(current->ColorTexture(), *next);
        // The old target is released only after it has been read, so at most two temporary targets
        // are held at a time, however many waves play.
        device->ReleaseTemporary(current);
        current = next;
    }
    Platform::Graphics::Blit(current->ColorTexture(), aDestination);
    device->ReleaseTemporary(current);
}

void KelShockWaveFilter::Describe(Platform::TypeBuilder<KelShockWaveFilter>& aType) {
    aType.Base<Platform::ImageEffect>().Name("KelShockWaveFilter");
    aType.Field("unitsSize", &KelShockWaveFilter::unitsSize).Serialized();
    aType.Field("presets", &KelShockWaveFilter::presets).Serialized();
}

} // namespace Kelmont::Filters
