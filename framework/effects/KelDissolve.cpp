/*
 * Cuts a renderer away through a pattern by lowering one shader value over time. OnSwitchOn finds
 * the renderer and shader, installs a forced or run-time material and resets the slice; Hide()
 * only sets a flag, and OnFrame does the work while that flag is set. The slice is the state that
 * moves, and PowerOf maps it linearly to the `_DissolvePower` given to the material.
 */
#include "framework/effects/KelDissolve.h"

#include "framework/log/K.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelDissolve)

KelDissolve::KelDissolve()
    : _DissolveTex(Platform::Shader::PropertyToId("_DissolveTex")),
      _DissolveEmissionColor(Platform::Shader::PropertyToId("_DissolveEmissionColor")),
      _DissolveEmissionThickness(Platform::Shader::PropertyToId("_DissolveEmissionThickness")),
      _DissolvePower(Platform::Shader::PropertyToId("_DissolvePower")) {}

// Reads the value back from the material instead of computing it from the slice, so a write made
// by other code shows up too.
float KelDissolve::Power() const {
    if (_renderer == nullptr || !_renderer->SharedMaterial())
        return 1.0f;
    return _renderer->SharedMaterial()->GetFloat(_DissolvePower);
}

void KelDissolve::OnSwitchOn() {
    _renderer = GetComponent<Platform::Renderer>();
    if (_renderer == nullptr) {
        K::Warning("`" + GetSceneObject().GetName() + "` has no renderer to dissolve; the dissolve stays off.", "KelDissolve");
        SetEnabled(false);
        return;
    }
    // Without a device no shader can be looked up yet; the material finds it by name when drawn.
    if (Platform::GraphicsDevice::Current() != nullptr && Platform::Shader::Find(dissolveShader) == nullptr) {
        K::Warning("Can't find the `" + dissolveShader + "` shader on `" + GetSceneObject().GetName() + "`; the dissolve stays off.",
                   "KelDissolve");
        // OnFrame and Power() test for a null renderer, so dropping the pointer keeps them away
        // from a material that was not set up for dissolving.
        _renderer = nullptr;
        SetEnabled(false);
        return;
    }
    std::shared_ptr<Platform::Material> chosen;
    if (!forceMaterial) {
        _tempMaterial = Platform::Material::OfShaderName(dissolveShader);
        chosen = _tempMaterial;
    } else {
        forceMaterial->SetShader(Platform::Shader::Find(dissolveShader));
        chosen = forceMaterial;
    }
    _renderer->SetSharedMaterial(chosen);
    // A saved slice is discarded: a successful switch-on starts at 0, which PowerOf turns into
    // 0.65.
    _sliceAmount = 0.0f;
    Platform::Random& random = Platform::Random::Shared();
    // A random offset lets objects that share a pattern be cut differently. Separate statements
    // fix the order of the two draws, which C++ leaves open for function arguments.
    const float u = random.Range(1.0f, 10.0f);
    const float v = random.Range(1.0f, 10.0f);
    // The writes land on the chosen material object itself, so other holders of a forced material
    // see them too.
    chosen->SetColor(_DissolveEmissionColor, dissolveEmissionColor)
        .SetFloat(_DissolveEmissionThickness, -0.05f)
        .SetTexture(_DissolveTex, std::shared_ptr<const Platform::Texture>(dissolvePattern))
        .SetTextureOffset(_DissolveTex, u, v)
        .SetFloat(_DissolvePower, PowerOf(_sliceAmount));
}

void KelDissolve::OnFrame() {
    if (!_dissolve || _renderer == nullptr || !_renderer->SharedMaterial())
        return;
    Platform::Material& material = *_renderer->SharedMaterial();
    // At the default speed of 0.1 the slice falls from 0 to about -0.574 in some 5.7 seconds,
    // where the power is -0.574 * 0.7833 + 0.65, about 0.2. A speed of zero or less never gets
    // there from rest.
    _sliceAmount -= Platform::Time::DeltaTime() * dissolveSpeed;
    material.SetFloat(_DissolvePower, PowerOf(_sliceAmount));
    // The test follows the write, so the material keeps the first value below the limit, not the
    // limit itself.
    if (material.GetFloat(_DissolvePower) < kPowerDone)
        _dissolve = false;
}

void KelDissolve::Describe(Platform::TypeBuilder<KelDissolve>& aType) {
    aType.Base<Platform::SceneComponent>().Name("KelDissolve");
    aType.Field("dissolveShader", &KelDissolve::dissolveShader).Serialized();
    aType.Field("forceMaterial", &KelDissolve::forceMaterial).Serialized();
    aType.Field("dissolvePattern", &KelDissolve::dissolvePattern).Serialized();
    aType.Field("dissolveEmissionColor", &KelDissolve::dissolveEmissionColor).Serialized();
    aType.Field("dissolveSpeed", &KelDissolve::dissolveSpeed).Serialized();
    aType.Field("_sliceAmount", &KelDissolve::_sliceAmount).Serialized();
    aType.Field("_dissolve", &KelDissolve::_dissolve).Serialized();
}

} // namespace Kelmont::Filters
