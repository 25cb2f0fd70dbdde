/*
 * Shows a cell break-up on a sprite by swapping the renderer's material and writing shader
 * properties to it. OnSwitchOn caches the renderer, checks the shader and picks the forced
 * material or a run-time one; CallUpdate then follows later setting or clearing of `forceMaterial`
 * and pushes the values. `_hasShader` gates the per-frame step, and `_shaderChange` records which
 * kind of material that step last installed.
 */
#include "framework/effects/KelDesintegrationFX.h"

#include "framework/log/K.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelDesintegrationFX)

KelDesintegrationFX::KelDesintegrationFX()
    : _Alpha(Platform::Shader::PropertyToId("_Alpha")), _Distortion(Platform::Shader::PropertyToId("_Distortion")),
      _ColorX(Platform::Shader::PropertyToId("_ColorX")), _Size(Platform::Shader::PropertyToId("_Size")) {}

Platform::Shader* KelDesintegrationFX::FindShader() const { return Platform::Shader::Find(shader); }

void KelDesintegrationFX::OnSwitchOn() {
    _spriteRenderer = GetComponent<Platform::SpriteRenderer>();
    _isHasSprite = _spriteRenderer != nullptr;
    // Without a device no shader can be looked up yet; the material finds it by name when drawn.
    _hasShader = Platform::GraphicsDevice::Current() == nullptr || FindShader() != nullptr;
    // Leaving before a material is made keeps the sprite as it was. On a first switch-on
    // `_defaultMaterial` also stays empty, so OnSwitchOff has nothing to put back.
    if (!_hasShader) {
        K::Warning("Can't find the `" + shader + "` shader on `" + GetSceneObject().GetName() + "`!", "KelDesintegrationFX");
        return;
    }
    if (!_defaultMaterial)
        _defaultMaterial = Platform::Material::OfShaderName("Sprites/Default");
    std::shared_ptr<Platform::Material> chosen;
    if (forceMaterial) {
        forceMaterial->SetShader(FindShader());
        chosen = forceMaterial;
    } else {
        // Overrides a saved false: a run-time material gets its alpha, colour and size only from
        // the push in CallUpdate.
        activeChange = true;
        _tempMaterial = Platform::Material::OfShaderName(shader);
        chosen = _tempMaterial;
    }
    if (_isHasSprite)
        _spriteRenderer->SetSharedMaterial(chosen);
}

void KelDesintegrationFX::OnStart() { _shaderChange = 0; }

void KelDesintegrationFX::OnFrame() { CallUpdate(); }

void KelDesintegrationFX::CallUpdate() {
    if (!_hasShader)
        return;
    // Runs once per switch to a forced material, since the flag goes from 0 to 1. Clearing
    // `forceMaterial` later makes the next block run once and take the flag back to 0.
    if (_shaderChange == 0 && forceMaterial) {
        _shaderChange = 1;
        _tempMaterial.reset();
        if (_isHasSprite)
            _spriteRenderer->SetSharedMaterial(forceMaterial);
        forceMaterial->SetShader(FindShader());
    }
    if (!forceMaterial && _shaderChange == 1) {
        _tempMaterial = Platform::Material::OfShaderName(shader);
        if (_isHasSprite)
            _spriteRenderer->SetSharedMaterial(_tempMaterial);
        _shaderChange = 0;
    }
    // With a forced material, a false `activeChange` leaves that material's own values alone. The
    // alpha is inverted on the way: an `_alpha` of 1 writes 0, and 0.25 writes 0.75.
    if (activeChange && _isHasSprite && _spriteRenderer->SharedMaterial()) {
        _spriteRenderer->SharedMaterial()
            ->SetFloat(_Alpha, 1.0f - _alpha)
            .SetFloat(_Distortion, desintegration)
            .SetColor(_ColorX, _color)
            .SetFloat(_Size, seed);
    }
}

// Does not wait for the frame step and ignores `activeChange`; returns the component so that calls
// can be chained.
KelDesintegrationFX& KelDesintegrationFX::SetDesintegration(float aValue) {
    desintegration = aValue;
    if (_isHasSprite && _spriteRenderer->SharedMaterial())
        _spriteRenderer->SharedMaterial()->SetFloat(_Distortion, desintegration);
    return *this;
}

// What goes back is the "Sprites/Default" material made in OnSwitchOn, not the one the renderer
// held before.
void KelDesintegrationFX::OnSwitchOff() {
    // Only the component switched off gives the sprite back its material, not the object put away.
    if (GetSceneObject().IsActiveSelf() && _defaultMaterial && _isHasSprite)
        _spriteRenderer->SetSharedMaterial(_defaultMaterial);
}

void KelDesintegrationFX::Describe(Platform::TypeBuilder<KelDesintegrationFX>& aType) {
    aType.Base<Platform::SceneComponent>().Name("KelDesintegrationFX");
    aType.Field("forceMaterial", &KelDesintegrationFX::forceMaterial).Serialized();
    aType.Field("activeChange", &KelDesintegrationFX::activeChange).Serialized();
    aType.Field("shader", &KelDesintegrationFX::shader).Serialized();
    aType.Field("_alpha", &KelDesintegrationFX::_alpha).Serialized();
    aType.Field("_color", &KelDesintegrationFX::_color).Serialized();
    aType.Field("seed", &KelDesintegrationFX::seed).Serialized();
    aType.Field("desintegration", &KelDesintegrationFX::desintegration).Serialized();
}

} // namespace Kelmont::Filters
