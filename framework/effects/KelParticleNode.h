/*
 * Wraps a KelParticle pointer as an engine node and lists that field through KelNodeFields.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "framework/effects/KelParticle.h"

namespace Kelmont {

/// A particle in play.
class KelParticleNode : public KelNode<> {
public:
    KelParticle* Particle = nullptr;

    static constexpr auto Components() { return KelNodeFields(&KelParticleNode::Particle); }
};

} // namespace Kelmont
