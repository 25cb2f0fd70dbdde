#pragma once
#include "framework/core/KelNode.h"
#include "game/level/InteractiveSecret.h"

namespace Vexmire {

/// The secret places of the loaded level (the level-end screens count them).
class SecretNode : public Kelmont::KelNode<> {
public:
    Vexmire::InteractiveSecret* InteractiveSecret = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&SecretNode::InteractiveSecret); }
};

} // namespace Vexmire
