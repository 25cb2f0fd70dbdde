#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// Which way a ragdoll template lies: plain objects use Default, bodies with a facing use Right
/// or Left. Ragdoll spawners and the pool key their templates by it.
enum class RagdollDirection : int32_t {
    Default = 0,
    Right = 1,
    Left = 2,
};

inline const Platform::EnumInfo& DescribeEnum(RagdollDirection) {
    static const auto info = Platform::EnumInfo::Make<RagdollDirection>("RagdollDirection", {
                                                                                                {"Default", RagdollDirection::Default},
                                                                                                {"Right", RagdollDirection::Right},
                                                                                                {"Left", RagdollDirection::Left},
                                                                                            });
    return info;
}

} // namespace Vexmire
