#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SpriteRenderer;
}

namespace Kelmont::Filters {

/// Breaks the sprite beside it into cells that fade out: puts the "Kelmont/DesintegrationFX"
/// shader (or a given material) on the sprite renderer and drives its properties each frame.
/// Switching the component off gives the sprite its default material back; deactivating the
/// object keeps the effect's material.
class KelDesintegrationFX : public Platform::SceneComponent {
public:
    std::shared_ptr<Platform::Material> forceMaterial; // used instead of a run-time material
    bool activeChange = true;                          // push the properties every frame
    std::string shader = "Kelmont/DesintegrationFX";
    float _alpha = 1.0f;                                  // `_Alpha` gets 1 - `_alpha`
    Platform::Color _color = Platform::Color(0, 1, 1, 1); // `_ColorX`
    float seed = 1.0f;                                    // `_Size`
    float desintegration = 0.5f;                          // `_Distortion`

    KelDesintegrationFX();

    [[nodiscard]] float Desintegration() const { return desintegration; }
    /// Stores the value and, with a sprite renderer, writes `_Distortion` on its material at once.
    KelDesintegrationFX& SetDesintegration(float aValue);
    /// Runs the per-frame step once.
    void CallUpdate();

    [[nodiscard]] bool HasSprite() const { return _isHasSprite; }
    [[nodiscard]] int ShaderChange() const { return _shaderChange; }
    [[nodiscard]] const std::shared_ptr<Platform::Material>& TempMaterial() const { return _tempMaterial; }
    [[nodiscard]] const std::shared_ptr<Platform::Material>& DefaultMaterial() const { return _defaultMaterial; }

    void OnSwitchOn() override;
    void OnStart() override;
    void OnFrame() override;
    void OnSwitchOff() override;

    static void Describe(Platform::TypeBuilder<KelDesintegrationFX>& aType);

private:
    [[nodiscard]] Platform::Shader* FindShader() const;

    int _shaderChange = 0; // 1 while `forceMaterial` is in use
    std::shared_ptr<Platform::Material> _tempMaterial;
    std::shared_ptr<Platform::Material> _defaultMaterial;
    Platform::SpriteRenderer* _spriteRenderer = nullptr;
    bool _isHasSprite = false;
    bool _hasShader = true; // false after a missing shader was reported: nothing is changed
    int _Alpha, _Distortion, _ColorX, _Size;
};

} // namespace Kelmont::Filters
