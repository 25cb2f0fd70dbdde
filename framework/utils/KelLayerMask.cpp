/*
 * Builds masks by ORing one bit per layer, so order and duplicates in the input do not matter and
 * an empty list gives 0. The way back tests each layer's bit in turn; MaskToString joins what
 * MaskToNames finds, and the scene object test defers to the one for layer numbers.
 */
#include "framework/utils/KelLayerMask.h"

#include "platform/core/LayerMask.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont {

int32_t KelLayerMask::NamesToMask(const std::vector<std::string>& aLayerNames) {
    int32_t mask = 0;
    for (const auto& name : aLayerNames) {
        mask |= Bit(Platform::LayerMask::NameToLayer(name));
    }
    return mask;
}

int32_t KelLayerMask::LayerNumbersToMask(const std::vector<int>& aLayerNumbers) {
    int32_t mask = 0;
    for (const int number : aLayerNumbers) {
        mask |= Bit(number);
    }
    return mask;
}

std::vector<std::string> KelLayerMask::MaskToNames(int32_t aOriginal) {
    std::vector<std::string> names;
    for (int layer = 0; layer < Platform::LayerMask::LayerCount; ++layer) {
        const std::string& name = Platform::LayerMask::LayerToName(layer);
        // A set bit whose layer has no name is dropped, so a mask turned into names and back can
        // lose bits.
        if ((aOriginal & Bit(layer)) != 0 && !name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

std::string KelLayerMask::MaskToString(int32_t aOriginal, std::string_view aDelimiter) {
    std::string out;
    for (const auto& name : MaskToNames(aOriginal)) {
        // Names are never empty here, so an empty out means the first name and no delimiter leads
        // the text.
        if (!out.empty()) {
            out += aDelimiter;
        }
        out += name;
    }
    return out;
}

bool KelLayerMask::IsInLayerMask(int aLayer, int32_t aLayerMask) {
    // Bit wraps its count, so without this test layer 33 would match bit 1.
    if (aLayer < 0 || aLayer >= Platform::LayerMask::LayerCount) {
        return false;
    }
    return (aLayerMask & Bit(aLayer)) > 0;
}

bool KelLayerMask::IsInLayerMask(const Platform::SceneObject& aObject, int32_t aLayerMask) {
    return IsInLayerMask(aObject.GetLayer(), aLayerMask);
}

} // namespace Kelmont
