#pragma once
#include "framework/core/KelNode.h"
#include "framework/effects/KelEffect.h"

namespace Kelmont {

/// An effect in play.
class KelEffectNode : public KelNode<> {
public:
    KelEffect* Effect = nullptr;

    static constexpr auto Components() { return KelNodeFields(&KelEffectNode::Effect); }
};

} // namespace Kelmont
