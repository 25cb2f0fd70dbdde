#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vec4.h"
#include "platform/render/PropertyBlock.h"

namespace Platform {

class Shader;
class Texture;

/// A shader with property values. Renderers share one material; a copy (the copy constructor)
/// starts with the same shader and values and then goes its own way.
class Material : public Object {
public:
    explicit Material(Shader* aShader = nullptr); // the shader is owned by the graphics device
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// A material of the named shader, found on whichever graphics device is open when it draws
    /// (none while no device is open), so it may outlive devices, as assets do.
    [[nodiscard]] static std::shared_ptr<Material> OfShaderName(std::string aShaderName);

    [[nodiscard]] Shader* GetShader() const;
    Material& SetShader(Shader* aShader);
    [[nodiscard]] bool HasProperty(int aId) const;

    Material& SetFloat(int aId, float aValue);
    Material& SetVector(int aId, const ShaderVector& aValue);
    Material& SetColor(int aId, const ShaderVector& aValue) { return SetVector(aId, aValue); }
    Material& SetColor(int aId, const Color& aValue) { return SetVector(aId, ShaderVector{aValue.r, aValue.g, aValue.b, aValue.a}); }
    Material& SetVector(int aId, const Vec4& aValue) { return SetVector(aId, ShaderVector{aValue.x, aValue.y, aValue.z, aValue.w}); }
    Material& SetMatrix(int aId, const ShaderMatrix& aValue);
    Material& SetTexture(int aId, const Texture* aTexture); // not owned; must outlive its use
    /// Sets a texture the material keeps alive itself (and its copies with it).
    Material& SetTexture(int aId, std::shared_ptr<const Texture> aTexture);
    Material& SetTextureOffset(int aId, float aX, float aY);
    Material& SetTextureScale(int aId, float aX, float aY);
    Material& SetFloat(std::string_view aName, float aValue) { return SetFloat(ShaderProperty::ToId(aName), aValue); }
    Material& SetVector(std::string_view aName, const ShaderVector& aValue) { return SetVector(ShaderProperty::ToId(aName), aValue); }
    Material& SetTexture(std::string_view aName, const Texture* aTexture) { return SetTexture(ShaderProperty::ToId(aName), aTexture); }

    [[nodiscard]] float GetFloat(int aId) const { return _properties.GetFloat(aId); }
    [[nodiscard]] ShaderVector GetVector(int aId) const { return _properties.GetVector(aId); }
    [[nodiscard]] ShaderVector GetColor(int aId) const { return _properties.GetVector(aId, {1, 1, 1, 1}); }
    [[nodiscard]] const Texture* GetTexture(int aId) const { return _properties.GetTexture(aId); }
    [[nodiscard]] const PropertyBlock& Properties() const { return _properties; }

    /// One material of a named shader that every caller shares, made afresh when another
    /// graphics device opens; its shader is none without a device or for an unknown name. The
    /// reference stays valid for the process; change a copy, never the shared one.
    [[nodiscard]] static const Material& Shared(std::string_view aShaderName);

private:
    mutable Shader* _shader = nullptr;
    std::string _shaderName;                // set: the shader is looked up by name per device
    mutable uint64_t _shaderGeneration = 0; // the device generation _shader was found on
    PropertyBlock _properties;
    std::vector<std::shared_ptr<const Texture>> _heldTextures;
};

} // namespace Platform
