#include "platform/render/Material.h"

#include "platform/render/Shader.h"

namespace Platform {

Material::Material(Shader* aShader) : _shader(aShader) {
    if (aShader != nullptr) SetName(aShader->GetName());
}

Material& Material::SetShader(Shader* aShader) {
    _shader = aShader;
    return *this;
}

bool Material::HasProperty(int aId) const { return _shader != nullptr && _shader->HasProperty(aId); }

Material& Material::SetFloat(int aId, float aValue) {
    _properties.SetFloat(aId, aValue);
    return *this;
}

Material& Material::SetVector(int aId, const ShaderVector& aValue) {
    _properties.SetVector(aId, aValue);
    return *this;
}

Material& Material::SetMatrix(int aId, const ShaderMatrix& aValue) {
    _properties.SetMatrix(aId, aValue);
    return *this;
}

Material& Material::SetTexture(int aId, const Texture* aTexture) {
    _properties.SetTexture(aId, aTexture);
    return *this;
}

Material& Material::SetTextureOffset(int aId, float aX, float aY) {
    _properties.SetTextureOffset(aId, aX, aY);
    return *this;
}

Material& Material::SetTextureScale(int aId, float aX, float aY) {
    _properties.SetTextureScale(aId, aX, aY);
    return *this;
}

} // namespace Platform
