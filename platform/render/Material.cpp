/*
 * Pairs a shader with property values. The shader is either a fixed pointer or a name resolved
 * through the open device and cached with that device's generation, which is how a material can
 * outlive a device. Setters store into the property block and return the material for chaining.
 */
#include "platform/render/Material.h"

#include <map>
#include <string>
#include <utility>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Shader.h"

namespace Platform {

const Material& Material::Shared(std::string_view aShaderName) {
    // The shader pointer changes with the device: the entry is remade for each new one.
    static std::map<std::string, std::pair<Material, uint64_t>, std::less<>> shared;
    auto entry = shared.find(aShaderName);
    if (entry == shared.end())
        entry = shared.emplace(std::string(aShaderName), std::pair<Material, uint64_t>()).first;
    // Map entries do not move and are refreshed in place, so references handed out earlier see the
    // new shader.
    auto& [material, generation] = entry->second;
    // A new entry has no shader and is filled here; one whose lookup failed is tried again on each
    // call.
    if (generation != GraphicsDevice::Generation() || material.GetShader() == nullptr) {
        material = Material(Shader::Find(aShaderName));
        generation = GraphicsDevice::Generation();
    }
    return material;
}

Material::Material(Shader* aShader) : _shader(aShader) {
    if (aShader != nullptr)
        SetName(aShader->GetName());
}

std::shared_ptr<Material> Material::OfShaderName(std::string aShaderName) {
    auto material = std::make_shared<Material>();
    // The name is used before the move below empties the string.
    material->SetName(aShaderName);
    material->_shaderName = std::move(aShaderName);
    return material;
}

Shader* Material::GetShader() const {
    // A fixed pointer is returned unchecked, so it is good only while its device is open.
    if (_shaderName.empty())
        return _shader;
    if (GraphicsDevice::Current() == nullptr)
        return nullptr;
    // A shader from an earlier device is gone, so the cached pointer counts only for its own
    // generation.
    if (_shader == nullptr || _shaderGeneration != GraphicsDevice::Generation()) {
        _shader = Shader::Find(_shaderName);
        _shaderGeneration = GraphicsDevice::Generation();
    }
    return _shader;
}

Material& Material::SetShader(Shader* aShader) {
    _shader = aShader;
    // A name left in place would make GetShader look up the old shader again.
    _shaderName.clear();
    return *this;
}

bool Material::HasProperty(int aId) const {
    const Shader* shader = GetShader();
    return shader != nullptr && shader->HasProperty(aId);
}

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

Material& Material::SetTexture(int aId, std::shared_ptr<const Texture> aTexture) {
    _properties.SetTexture(aId, aTexture.get());
    // The property block has only the raw pointer; this list keeps the texture alive. Entries stay
    // when the property is set again.
    if (aTexture)
        _heldTextures.push_back(std::move(aTexture));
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
