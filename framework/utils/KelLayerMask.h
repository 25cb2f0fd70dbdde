#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Kelmont {

/// Conversions between layer names (the project's layer table), layer numbers and 32-bit layer
/// masks, bit n standing for layer n. Masks are signed, as saves and designer data store them.
/// A name the table does not know (-1) is not reported: its shift count, taken modulo 32, makes
/// it bit 31.
struct KelLayerMask {
    [[nodiscard]] static int32_t NamesToMask(const std::vector<std::string>& aLayerNames);
    [[nodiscard]] static int32_t Create(const std::vector<std::string>& aLayerNames) { return NamesToMask(aLayerNames); }
    /// Each number is taken modulo 32.
    [[nodiscard]] static int32_t LayerNumbersToMask(const std::vector<int>& aLayerNumbers);
    [[nodiscard]] static int32_t Create(const std::vector<int>& aLayerNumbers) { return LayerNumbersToMask(aLayerNumbers); }

    /// The names of the set layers, in layer order; unnamed layers are left out.
    [[nodiscard]] static std::vector<std::string> MaskToNames(int32_t aOriginal);
    [[nodiscard]] static std::string MaskToString(int32_t aOriginal, std::string_view aDelimiter = ", ");

    [[nodiscard]] static constexpr int32_t Inverse(int32_t aOriginal) { return ~aOriginal; }
    [[nodiscard]] static int32_t AddToMask(int32_t aOriginal, const std::vector<std::string>& aLayerNames) {
        return aOriginal | NamesToMask(aLayerNames);
    }
    [[nodiscard]] static int32_t RemoveFromMask(int32_t aOriginal, const std::vector<std::string>& aLayerNames) {
        return aOriginal & ~NamesToMask(aLayerNames);
    }

    /// Whether the layer's bit is set, compared as a signed number above 0: layer 31 never
    /// matches, and a layer outside 0..31 neither.
    [[nodiscard]] static bool IsInLayerMask(int aLayer, int32_t aLayerMask);
    /// The same for the scene object's layer.
    [[nodiscard]] static bool IsInLayerMask(const Platform::SceneObject& aObject, int32_t aLayerMask);

    /// The OR of the named layers; 0 for no names.
    [[nodiscard]] static int32_t SetLayerMask(const std::vector<std::string>& aLayerNames) { return NamesToMask(aLayerNames); }
    /// The NOT of that; -1 (every bit) for no names.
    [[nodiscard]] static int32_t SetNotLayerMask(const std::vector<std::string>& aLayerNames) { return ~NamesToMask(aLayerNames); }

    /// One layer's bit, the shift count taken modulo 32 as the table's -1 needs.
    [[nodiscard]] static constexpr int32_t Bit(int aLayer) { return static_cast<int32_t>(1u << (static_cast<unsigned>(aLayer) & 31u)); }
};

} // namespace Kelmont
