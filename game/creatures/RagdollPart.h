/*
 * Numbers the parts of a ragdoll and pairs each number with a text name for the platform's enum
 * information. The values are a plain sequence, not flags like those of the skin mask: Head | Body
 * would be 1 | 2 = 3, which is Groin, so parts have to be compared for equality.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The parts of a ragdoll a thing may dress.
enum class RagdollPart : int32_t {
    // Fragments hold this value until their part is set.
    Default = 0,
    Head = 1,
    Body = 2,
    Groin = 3,
    ShoulderR = 4,
    ForearmR = 5,
    HandR = 6,
    ShoulderL = 7,
    ForearmL = 8,
    HandL = 9,
    HipR = 10,
    ShinR = 11,
    FootR = 12,
    HipL = 13,
    ShinL = 14,
    FootL = 15,
    Helmet = 16,
    Shield = 17,
    Bomb = 18,
    Sword = 19,
};

// The argument only selects the overload. The table is built on the first call and shared
// afterwards; a new part needs an entry here as well.
inline const Platform::EnumInfo& DescribeEnum(RagdollPart) {
    static const auto info = Platform::EnumInfo::Make<RagdollPart>(
        "RagdollPart", {
                           {"Default", RagdollPart::Default}, {"Head", RagdollPart::Head},           {"Body", RagdollPart::Body},
                           {"Groin", RagdollPart::Groin},     {"ShoulderR", RagdollPart::ShoulderR}, {"ForearmR", RagdollPart::ForearmR},
                           {"HandR", RagdollPart::HandR},     {"ShoulderL", RagdollPart::ShoulderL}, {"ForearmL", RagdollPart::ForearmL},
                           {"HandL", RagdollPart::HandL},     {"HipR", RagdollPart::HipR},           {"ShinR", RagdollPart::ShinR},
                           {"FootR", RagdollPart::FootR},     {"HipL", RagdollPart::HipL},           {"ShinL", RagdollPart::ShinL},
                           {"FootL", RagdollPart::FootL},     {"Helmet", RagdollPart::Helmet},       {"Shield", RagdollPart::Shield},
                           {"Bomb", RagdollPart::Bomb},       {"Sword", RagdollPart::Sword},
                       });
    return info;
}

} // namespace Vexmire
