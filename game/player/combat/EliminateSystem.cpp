#include "game/player/combat/EliminateSystem.h"

#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "game/core/nodes/HealthNode.h"
#include "game/level/PhysicRope.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void EliminateSystem::AddedToEngine() { _healths = Kelmont::KelEngine::GetNodes<HealthNode>(); }

void EliminateSystem::RemovedFromEngine() {
    if (_healths)
        Kelmont::KelEngine::ReleaseNodes(*_healths);
    _healths.reset();
}

void EliminateSystem::Execute() {
    if (!_healths)
        return;
    // Switching an object off takes its entity out of the list: collect first, then break.
    std::vector<PhysicRopeSegment*> broken;
    _healths->Walk([&broken](HealthNode& aNode) {
        if (aNode.Health == nullptr || aNode.Health->Value() > 0.0f)
            return;
        auto* segment = aNode.Health->GetComponent<PhysicRopeSegment>();
        if (segment != nullptr && segment->GetSceneObject().IsActiveInHierarchy())
            broken.push_back(segment);
    });
    for (PhysicRopeSegment* segment : broken) {
        if (PhysicRope* rope = segment->rope.Get())
            rope->BreakRope(*segment);
        segment->GetSceneObject().SetActive(false);
    }
}

} // namespace Vexmire
