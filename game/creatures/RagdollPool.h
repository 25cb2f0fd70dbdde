#pragma once

namespace Vexmire {

/// The game's one store of ragdoll copies, shared through injection. The boot makes it; the
/// ragdoll systems fill and empty it.
class RagdollPool {
public:
    RagdollPool() = default;
    RagdollPool(const RagdollPool&) = delete; // shared by identity
    RagdollPool& operator=(const RagdollPool&) = delete;
};

} // namespace Vexmire
