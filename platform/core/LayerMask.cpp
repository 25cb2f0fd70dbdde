/*
 * Keeps one process-wide table of layer names and translates between names, layer numbers and
 * masks. Until SetLayerNames replaces the table, only layer 0 has a name.
 */
#include "platform/core/LayerMask.h"

namespace Platform {
namespace {

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = {"Default"};
    return names;
}

} // namespace

void LayerMask::SetLayerNames(const std::array<std::string, LayerCount>& aNames) { Names() = aNames; }

int LayerMask::NameToLayer(std::string_view aName) {
    // Unnamed layers hold empty strings, so without this test an empty name would find the first
    // of them.
    if (aName.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == aName) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int aLayer) {
    static const std::string none;
    if (aLayer < 0 || aLayer >= LayerCount) {
        return none;
    }
    return Names()[static_cast<size_t>(aLayer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> aNames) {
    LayerMask mask;
    for (std::string_view name : aNames) {
        // An unknown name gives -1, which Add turns into no bits. Names on layers 0 and 3 give the
        // value 9.
        mask.Add(NameToLayer(name));
    }
    return mask;
}

} // namespace Platform
