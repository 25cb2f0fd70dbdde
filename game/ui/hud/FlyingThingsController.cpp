/*
 * Launches pooled sprites from level points and steers them to HUD targets. SpawnThing picks a
 * free thing or makes one, sets its path and enters it into the engine; Execute turns, moves and,
 * close to the target, lands each visible one. Landing runs the callback and takes the thing out
 * of the engine, but it can be reused just when its own timer has marked it free.
 */
#include "game/ui/hud/FlyingThingsController.h"

#include <cmath>

#include "framework/log/K.h"
#include "framework/utils/KelAngle.h"
#include "game/ui/hud/HudSpace.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {

constexpr const char* kSender = "FlyingThingsController";

std::string KindName(FlyingThingKing aKind) {
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

} // namespace

FlyingThing* FlyingThingsController::SpawnThing(const FlyingThingData& aData) {
    FlyingThing* thing = nullptr;
    for (const Platform::Ref<FlyingThing>& slot : _pool)
        if (FlyingThing* pooled = slot.Get(); pooled != nullptr && pooled->IsFree && pooled->Kind == aData.kind) {
            thing = pooled;
            break;
        }
    if (thing == nullptr)
        thing = MakeOfKind(aData.kind);
    if (thing == nullptr) {
        Kelmont::K::Warning("Can't find thing `" + KindName(aData.kind) + "` kind.", kSender);
        Kelmont::K::Warning("Can't spawn flying thing `" + KindName(aData.kind) + "`", kSender);
        return nullptr;
    }
    thing->Offset = {};
    thing->WorldPosition = aData.worldPosition;
    // The first Execute steers from this local position, so it has to match the world point with a
    // zero offset.
    thing->GetTransform().SetLocalPosition(HudSpace::UIPosition(aData.worldPosition));
    thing->Rotation = aData.rotation;
    thing->SetSpriteAngle(aData.spriteAngle);
    thing->TargetPosition = aData.targetPosition;
    Enter(*thing);
    thing->Show();
    // Show leaves the callback alone, so the caller can still set it on the returned thing before
    // it lands.
    return thing;
}

void FlyingThingsController::Land(FlyingThing& aThing) {
    // The callback runs inside Hide, while the thing is still in the engine.
    aThing.Hide();
    Leave(aThing);
}

void FlyingThingsController::Execute() {
    if (_nodes == nullptr)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([dt](Node& aNode) {
        FlyingThing* thing = aNode.Component1;
        if (thing == nullptr)
            return;
        // The start is projected anew each frame and the distance flown is added to it, so the
        // flight shifts with the start's place on screen while the target stays fixed.
        const Platform::Vec3 base = HudSpace::UIPosition(thing->WorldPosition);
        const Platform::Vec3 current = thing->GetTransform().LocalPosition();
        const float desired = Kelmont::KelAngle::BetweenDeg(Platform::Vec2(current.x, current.y),
                                                            Platform::Vec2(thing->TargetPosition.x, thing->TargetPosition.y));
        // The turn is a share of the remaining angle: with a 0.02 s frame the factor is 0.1, so a
        // thing 90 degrees off turns by 9, then by less each frame.
        thing->Rotation = Kelmont::KelAngle::LerpDeg(thing->Rotation, desired, kTurnRate * dt);
        thing->SetSpriteAngle(Kelmont::KelAngle::LerpDeg(thing->SpriteAngle(), 0.0f, kTurnRate * dt));
        const float radians = thing->Rotation * Kelmont::KelAngle::DegToRad;
        // A 0.02 s frame moves it 15 units. The landing radius must stay wide compared with this
        // step, or a thing could pass over its target between two frames.
        thing->Offset += Platform::Vec3(std::cos(radians), std::sin(radians), 0.0f) * (kSpeed * dt);
        const Platform::Vec3 position = base + thing->Offset;
        thing->GetTransform().SetLocalPosition(position);
        const Platform::Vec2 left(thing->TargetPosition.x - position.x, thing->TargetPosition.y - position.y);
        if (thing->IsVisible && left.Length() <= kLandingDistance)
            Land(*thing);
    });
}

void FlyingThingsController::Cleanup() {
    if (_nodes == nullptr)
        return;
    _nodes->Walk([](Node& aNode) {
        // Landing early takes the same route as arriving, so waiting callbacks still run; things
        // already landed are skipped.
        if (FlyingThing* thing = aNode.Component1; thing != nullptr && thing->IsVisible)
            Land(*thing);
    });
}

} // namespace Vexmire
