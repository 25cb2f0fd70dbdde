#pragma once
#include <array>
#include <variant>
#include <vector>

#include "platform/render/ShaderProperty.h"

namespace Platform {

class Texture;

using ShaderVector = std::array<float, 4>;
using ShaderMatrix = std::array<float, 16>; // column-major

/// One property value: a float, a 4-vector (colours too), a matrix or a texture with its
/// scale and offset (x, y scale, z, w offset).
struct ShaderValue {
    std::variant<float, ShaderVector, ShaderMatrix, const Texture*> Value = 0.0f;
    ShaderVector TextureScaleOffset{1, 1, 0, 0};
};

/// Property values by id. A material holds one; a renderer may hold another that overrides the
/// material's values for its own draws without changing the shared material. Textures are not
/// owned and must outlive their use.
class PropertyBlock {
public:
    PropertyBlock& SetFloat(int aId, float aValue);
    PropertyBlock& SetVector(int aId, const ShaderVector& aValue);
    PropertyBlock& SetMatrix(int aId, const ShaderMatrix& aValue);
    PropertyBlock& SetTexture(int aId, const Texture* aTexture);
    PropertyBlock& SetTextureOffset(int aId, float aX, float aY);
    PropertyBlock& SetTextureScale(int aId, float aX, float aY);

    [[nodiscard]] const ShaderValue* Find(int aId) const;
    [[nodiscard]] float GetFloat(int aId, float aDefault = 0.0f) const;
    [[nodiscard]] ShaderVector GetVector(int aId, const ShaderVector& aDefault = {0, 0, 0, 0}) const;
    [[nodiscard]] const Texture* GetTexture(int aId) const;
    [[nodiscard]] bool Has(int aId) const { return Find(aId) != nullptr; }
    [[nodiscard]] bool IsEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }
    /// Bumped on every change, so draws batched together can tell blocks apart cheaply.
    [[nodiscard]] uint64_t Version() const { return _version; }

private:
    ShaderValue& Slot(int aId);
    std::vector<std::pair<int, ShaderValue>> _values; // few entries: a flat list beats a map
    uint64_t _version = 0;
};

} // namespace Platform
