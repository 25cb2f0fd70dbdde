/*
 * Runs the life of a full-screen camera effect: one start step that finds the shader and builds
 * the material, then an image step that either copies the picture or draws it through that
 * material. Derived filters plug in through virtual hooks, called in the order StartResources,
 * IsActive, SetProperties, Render.
 */
#include "framework/effects/KelCameraFilter.h"

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelCameraFilter)

KelCameraFilter::KelCameraFilter(std::string_view aShaderName, std::string aMissingShaderMessage)
    : _shaderName(aShaderName), _missingShaderMessage(std::move(aMissingShaderMessage)), _TimeX(Platform::Shader::PropertyToId("_TimeX")) {}

float KelCameraFilter::AdvanceClock(float aTime, float aDeltaTime) {
    const float t = aTime + aDeltaTime;
    // The remainder is dropped on a wrap: 99.9 plus 0.2 gives 0, not 0.1.
    return t > 100.0f ? 0.0f : t;
}

float KelCameraFilter::ClockDeltaTime() const { return Platform::Time::DeltaTime(); }

void KelCameraFilter::OnStart() {
    if (_startDone)
        return;
    // Set before the lookups, so a failed start is not tried again.
    _startDone = true;
    shader = Platform::Shader::Find(_shaderName);
    if (shader == nullptr) {
        K::Warning(_missingShaderMessage);
        _isInitialized = false;
        SetEnabled(false);
        return;
    }
    if (!StartResources())
        return;
    _material = std::make_unique<Platform::Material>(shader);
    _isInitialized = true;
}

void KelCameraFilter::OnRenderImage(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) {
    OnStart(); // a filter drawn before its first frame starts here
    // The material exists only once _isInitialized is true, so this test guards every use of it
    // below.
    if (!_isInitialized || !IsActive() || !IsEnabled()) {
        Platform::Graphics::Blit(aSource.ColorTexture(), aDestination);
        return;
    }
    if (HasClock()) {
        _time = AdvanceClock(_time, ClockDeltaTime());
        _material->SetFloat(_TimeX, _time);
    }
    SetProperties(*_material, aSource);
    Render(aSource, aDestination);
}

void KelCameraFilter::Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) {
    // If the blit with the material reports failure, a plain copy still fills the destination.
    if (!Platform::Graphics::Blit(aSource.ColorTexture(), aDestination, _material.get()))
        Platform::Graphics::Blit(aSource.ColorTexture(), aDestination);
}

} // namespace Kelmont::Filters
