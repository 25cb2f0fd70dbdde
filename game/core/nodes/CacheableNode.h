#pragma once
#include "framework/core/KelNode.h"
#include "game/core/stage/Cacheable.h"

namespace Vexmire {

/// Objects the stage cache switches on and off.
class CacheableNode : public Kelmont::KelNode<> {
public:
    Vexmire::Cacheable* Cacheable = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&CacheableNode::Cacheable); }
};

} // namespace Vexmire
