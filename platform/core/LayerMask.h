#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

/// A set of the 32 layers as bits: bit n stands for layer n. Layer names come from the project
/// settings (`SetLayerNames`); an unnamed layer has the empty name.
struct LayerMask {
    static constexpr int LayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t aValue) : value(aValue) {}

    [[nodiscard]] static constexpr LayerMask Nothing() { return LayerMask(0u); }
    [[nodiscard]] static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    /// The mask of one layer; layers outside 0..31 give the empty mask.
    [[nodiscard]] static constexpr LayerMask Of(int aLayer) {
        return aLayer >= 0 && aLayer < LayerCount ? LayerMask(1u << static_cast<unsigned>(aLayer)) : Nothing();
    }

    [[nodiscard]] constexpr bool Contains(int aLayer) const { return (value & Of(aLayer).value) != 0; }
    [[nodiscard]] constexpr bool IsEmpty() const { return value == 0; }
    constexpr LayerMask& Add(int aLayer) {
        value |= Of(aLayer).value;
        return *this;
    }
    constexpr LayerMask& Remove(int aLayer) {
        value &= ~Of(aLayer).value;
        return *this;
    }
    /// The mask as a signed integer, the form saves and data files store.
    [[nodiscard]] constexpr int32_t AsInt() const { return static_cast<int32_t>(value); }

    /// Installs the 32 layer names (index = layer number).
    static void SetLayerNames(const std::array<std::string, LayerCount>& aNames);
    /// The layer with that name, or -1 when none has it (the empty name never matches).
    [[nodiscard]] static int NameToLayer(std::string_view aName);
    /// The name of the layer; empty for unnamed layers and numbers outside 0..31.
    [[nodiscard]] static const std::string& LayerToName(int aLayer);
    /// The mask of the named layers; unknown names are skipped.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> aNames);
};

constexpr LayerMask operator|(LayerMask aA, LayerMask aB) { return LayerMask(aA.value | aB.value); }
constexpr LayerMask operator&(LayerMask aA, LayerMask aB) { return LayerMask(aA.value & aB.value); }
constexpr LayerMask operator~(LayerMask aA) { return LayerMask(~aA.value); }
constexpr bool operator==(LayerMask aA, LayerMask aB) { return aA.value == aB.value; }
constexpr bool operator!=(LayerMask aA, LayerMask aB) { return aA.value != aB.value; }

} // namespace Platform
