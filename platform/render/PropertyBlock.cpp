/*
 * Stores shader property values in a flat list searched by id. Each setter goes through Slot,
 * which finds or appends the entry and raises the version, and then overwrites what the entry
 * holds. The typed getters go through Find and return their fallback when the id is absent or
 * holds a kind they cannot convert.
 */
#include "platform/render/PropertyBlock.h"

namespace Platform {

// The version rises even when the value written equals the old one. The reference points into the
// vector, so a later call that appends can invalidate it; use it before asking for another slot.
ShaderValue& PropertyBlock::Slot(int aId) {
    ++_version;
    for (auto& [id, value] : _values) {
        if (id == aId)
            return value;
    }
    _values.emplace_back(aId, ShaderValue{});
    return _values.back().second;
}

PropertyBlock& PropertyBlock::SetFloat(int aId, float aValue) {
    Slot(aId).Value = aValue;
    return *this;
}

PropertyBlock& PropertyBlock::SetVector(int aId, const ShaderVector& aValue) {
    Slot(aId).Value = aValue;
    return *this;
}

PropertyBlock& PropertyBlock::SetMatrix(int aId, const ShaderMatrix& aValue) {
    Slot(aId).Value = aValue;
    return *this;
}

PropertyBlock& PropertyBlock::SetTexture(int aId, const Texture* aTexture) {
    // Replaces only the variant, so a scale or offset set earlier for this id applies to the new
    // texture.
    Slot(aId).Value = aTexture;
    return *this;
}

PropertyBlock& PropertyBlock::SetTextureOffset(int aId, float aX, float aY) {
    ShaderValue& slot = Slot(aId);
    // Lets the offset be set before the texture: a float, vector or matrix in the slot gives way
    // to a null texture.
    if (!std::holds_alternative<const Texture*>(slot.Value))
        slot.Value = static_cast<const Texture*>(nullptr);
    slot.TextureScaleOffset[2] = aX;
    slot.TextureScaleOffset[3] = aY;
    return *this;
}

PropertyBlock& PropertyBlock::SetTextureScale(int aId, float aX, float aY) {
    ShaderValue& slot = Slot(aId);
    if (!std::holds_alternative<const Texture*>(slot.Value))
        slot.Value = static_cast<const Texture*>(nullptr);
    slot.TextureScaleOffset[0] = aX;
    slot.TextureScaleOffset[1] = aY;
    return *this;
}

const ShaderValue* PropertyBlock::Find(int aId) const {
    for (const auto& [id, value] : _values) {
        if (id == aId)
            return &value;
    }
    return nullptr;
}

float PropertyBlock::GetFloat(int aId, float aDefault) const {
    const ShaderValue* value = Find(aId);
    if (value == nullptr)
        return aDefault;
    if (const float* f = std::get_if<float>(&value->Value))
        return *f;
    // A vector read as a float gives its first component, so {3, 5, 0, 1} reads as 3.
    if (const ShaderVector* v = std::get_if<ShaderVector>(&value->Value))
        return (*v)[0];
    return aDefault;
}

ShaderVector PropertyBlock::GetVector(int aId, const ShaderVector& aDefault) const {
    const ShaderValue* value = Find(aId);
    if (value == nullptr)
        return aDefault;
    if (const ShaderVector* v = std::get_if<ShaderVector>(&value->Value))
        return *v;
    // The reverse conversion: a float of 3 reads as {3, 0, 0, 0}.
    if (const float* f = std::get_if<float>(&value->Value))
        return {*f, 0, 0, 0};
    return aDefault;
}

const Texture* PropertyBlock::GetTexture(int aId) const {
    const ShaderValue* value = Find(aId);
    if (value == nullptr)
        return nullptr;
    if (const auto* t = std::get_if<const Texture*>(&value->Value))
        return *t;
    return nullptr;
}

} // namespace Platform
