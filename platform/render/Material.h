#pragma once
#include <string_view>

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

    [[nodiscard]] Shader* GetShader() const { return _shader; }
    Material& SetShader(Shader* aShader);
    [[nodiscard]] bool HasProperty(int aId) const;

    Material& SetFloat(int aId, float aValue);
    Material& SetVector(int aId, const ShaderVector& aValue);
    Material& SetColor(int aId, const ShaderVector& aValue) { return SetVector(aId, aValue); }
    Material& SetColor(int aId, const Color& aValue) { return SetVector(aId, ShaderVector{aValue.r, aValue.g, aValue.b, aValue.a}); }
    Material& SetVector(int aId, const Vec4& aValue) { return SetVector(aId, ShaderVector{aValue.x, aValue.y, aValue.z, aValue.w}); }
    Material& SetMatrix(int aId, const ShaderMatrix& aValue);
    Material& SetTexture(int aId, const Texture* aTexture); // not owned; must outlive its use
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
    Shader* _shader = nullptr;
    PropertyBlock _properties;
};

} // namespace Platform
