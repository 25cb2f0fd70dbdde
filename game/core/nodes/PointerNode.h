/*
 * Gives interactive pointers a node of their own, independent of the usable objects held by
 * DistanceActionNode.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/level/InteractivePointer.h"

namespace Vexmire {

/// Pointers over usable objects.
class PointerNode : public Kelmont::KelNode<> {
public:
    Vexmire::InteractivePointer* Pointer = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&PointerNode::Pointer); }
};

} // namespace Vexmire
