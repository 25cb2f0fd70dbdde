#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace Platform {
class Shader;
}

namespace Kelmont::Filters {

/// What every camera filter shares: the shader found by name when the filter starts, the
/// material made from it (owned by the filter and freed with it), the start step and the
/// image step's frame. A filter that is not initialised copies the picture unchanged.
class KelCameraFilter : public Platform::ImageEffect {
public:
    Platform::Shader* shader = nullptr;

    /// False when the filter has nothing to draw this frame (the picture is copied).
    [[nodiscard]] virtual bool IsActive() const { return true; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] float Time() const { return _time; }
    [[nodiscard]] const Platform::Material* GetMaterial() const { return _material.get(); }
    /// Sets the clock (tests and scenes resuming a look).
    KelCameraFilter& SetTime(float aTime) {
        _time = aTime;
        return *this;
    }

    /// The start step: finds the shader; without it logs the filter's message and switches the
    /// filter off. Runs once, before the first image step.
    void OnStart() override;
    void OnRenderImage(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) override;

    /// The clock rule: t above 100 wraps to 0, exactly 100 is kept.
    [[nodiscard]] static float AdvanceClock(float aTime, float aDeltaTime);

    static void Describe(Platform::TypeBuilder<KelCameraFilter>& aType) { aType.Base<Platform::ImageEffect>().Name("KelCameraFilter"); }

protected:
    KelCameraFilter(std::string_view aShaderName, std::string aMissingShaderMessage);

    /// Whether the filter keeps a clock passed as `_TimeX`.
    [[nodiscard]] virtual bool HasClock() const { return true; }
    /// The frame time the clock advances by: the scaled one unless a filter says otherwise.
    [[nodiscard]] virtual float ClockDeltaTime() const;
    /// After the shader is found and before the material is made; false stops the start step
    /// with the filter on and uninitialised.
    virtual bool StartResources() { return true; }
    /// Sets the filter's properties on the material.
    virtual void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) = 0;
    /// Fills the target; by default one blit through all the material's passes.
    virtual void Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination);

    std::string _shaderName;
    std::string _missingShaderMessage;
    float _time = 1.0f;
    std::unique_ptr<Platform::Material> _material;
    bool _isInitialized = false;
    bool _startDone = false;
    int _TimeX;
};

} // namespace Kelmont::Filters
