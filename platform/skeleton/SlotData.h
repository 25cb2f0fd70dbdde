#pragma once
#include <string>

#include "platform/core/Color.h"

namespace Platform {

/// A slot as authored: the bone it hangs on, its setup colour and setup attachment name.
/// Slots are drawn in their order.
struct SlotData {
    int Index = 0;
    std::string Name;
    int Bone = 0;
    Color SetupColor = Color::White();
    std::string Attachment; // empty: no attachment in the setup pose
};

} // namespace Platform
