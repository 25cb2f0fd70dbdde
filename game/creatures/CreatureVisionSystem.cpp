/*
 * Ages each creature's alert once per frame and triggers its target selection when that is due.
 * The node list is taken on entering the engine and handed back on leaving it. Within a node
 * ageing comes before selection, so an alert that has just run out can begin again in the same
 * frame.
 */
#include "game/creatures/CreatureVisionSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/nodes/CreatureVisionNode.h"
#include "platform/core/Time.h"

namespace Vexmire {

void CreatureVisionSystem::AddedToEngine() { _visionNodes = Kelmont::KelEngine::GetNodes<CreatureVisionNode>(); }

void CreatureVisionSystem::RemovedFromEngine() {
    if (_visionNodes)
        Kelmont::KelEngine::ReleaseNodes(*_visionNodes);
    _visionNodes.reset();
}

void CreatureVisionSystem::Execute() {
    if (!_visionNodes)
        return;
    const float now = static_cast<float>(Platform::Time::SinceStart());
    const float dt = Platform::Time::DeltaTime();
    _visionNodes->Walk([now, dt](CreatureVisionNode& aNode) {
        CreatureVision& vision = *aNode.Vision;
        if (vision.IsAlert) {
            if (Kelmont::KelEntity* target = vision.AlertEntity.Get()) {
                const Platform::Vec3 a = aNode.Entity->Position();
                const Platform::Vec3 b = target->Position();
                vision.AlertId = Platform::Vec2::Distance({a.x, a.y}, {b.x, b.y});
            } else {
                // The distance now serves as a timer: a last value of 3 lasts about 3 seconds
                // more, while one of 12 is cut short by the duration check below.
                vision.AlertId -= dt;
                if (vision.AlertId < 0.0f)
                    vision.EndAlert();
            }
            if (now - vision.AlertTime > kAlertDuration)
                vision.EndAlert();
        }
        if (now - vision.SelectTargetTime >= vision.selectTargetInterval) {
            vision.SelectTarget();
            vision.SelectTargetTime = now;
        }
    });
}

} // namespace Vexmire
