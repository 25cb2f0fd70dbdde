/*
 * Turns numbers and texts into labels over world points and moves them every frame. A spawn looks
 * for a visible label of the kind close by, then for an idle one in the pool, then makes a new
 * one; Spawn places it, enters it into the engine and restarts its life. Execute walks the entered
 * labels, starts their fade when their time is up and takes them out once it has ended.
 */
#include "game/ui/hud/FlyingLabelsController.h"

#include "framework/log/K.h"
#include "game/ui/hud/HudSpace.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {

constexpr const char* kSender = "FlyingLabelsController";

std::string KindName(LabelKind aKind) {
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

// Depth is ignored: (1, 2, 0) and (1, 2, 9) are 0 apart.
float Distance2D(const Platform::Vec3& aA, const Platform::Vec3& aB) { return Platform::Vec2(aA.x - aB.x, aA.y - aB.y).Length(); }

} // namespace

// The first match in pool order wins, not the nearest one. A fading label still counts, so a new
// value can bring it back to full life. A label at exactly aDistance does not match.
FlyingLabel* FlyingLabelsController::FindNear(LabelKind aKind, const Platform::Vec3& aPoint, float aDistance) const {
    for (const Platform::Ref<FlyingLabel>& slot : _pool)
        if (FlyingLabel* label = slot.Get();
            label != nullptr && label->IsVisible && label->kind == aKind && Distance2D(label->WorldPosition, aPoint) < aDistance)
            return label;
    return nullptr;
}

FlyingLabel* FlyingLabelsController::FindFree(LabelKind aKind) {
    // Being free is not enough, since a fading label is free while still on screen.
    for (const Platform::Ref<FlyingLabel>& slot : _pool)
        if (FlyingLabel* label = slot.Get(); label != nullptr && label->IsFree && !label->IsVisible && label->kind == aKind)
            return label;
    if (FlyingLabel* label = MakeOfKind(aKind))
        return label;
    Kelmont::K::Warning("Can't find label `" + KindName(aKind) + "` kind.", kSender);
    return nullptr;
}

void FlyingLabelsController::SpawnLabel(int aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind, ValueMode aMode) {
    int value = aValue;
    FlyingLabel* label = FindNear(aKind, aWorldPosition, kNearNumber);
    // If the near label holds 5, a new 3 shows as 8 under Add and as 3 under Replace.
    if (label != nullptr && aMode == ValueMode::Add)
        value += label->Value();
    if (label == nullptr)
        label = FindFree(aKind);
    if (label == nullptr) {
        Kelmont::K::Warning("Can't spawn label `" + KindName(aKind) + "`", kSender);
        return;
    }
    label->SetValue(value);
    Spawn(*label, aWorldPosition);
}

void FlyingLabelsController::SpawnLabel(const std::string& aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind) {
    FlyingLabel* label = FindNear(aKind, aWorldPosition, kNearText);
    if (label == nullptr)
        label = FindFree(aKind);
    if (label == nullptr) {
        Kelmont::K::Warning("Can't spawn label `" + KindName(aKind) + "`", kSender);
        return;
    }
    label->SetCaption(aValue);
    Spawn(*label, aWorldPosition);
}

void FlyingLabelsController::Spawn(FlyingLabel& aLabel, const Platform::Vec3& aPoint) {
    // A merged label starts its rise again from the new point.
    aLabel.Offset = 0.0f;
    aLabel.WorldPosition = aPoint;
    aLabel.GetTransform().SetLocalPosition(HudSpace::UIPosition(aPoint));
    aLabel.SetActive(true);
    // A merged label is already in the engine; one reused in the frame its fade ended may be too.
    Enter(aLabel);
    aLabel.Show();
    Kelmont::K::Verbose("Label `" + aLabel.Caption() + "` at " + std::to_string(aPoint.x) + ", " + std::to_string(aPoint.y), kSender);
}

void FlyingLabelsController::Execute() {
    if (_nodes == nullptr)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([dt](Node& aNode) {
        FlyingLabel* label = aNode.Component1;
        if (label == nullptr)
            return;
        // At 10 units a second, a 0.02 s frame adds 0.2. The rise is kept apart from the world
        // point, whose screen position is worked out afresh below.
        label->Offset += dt * label->flyingSpeed;
        Platform::Vec3 position = HudSpace::UIPosition(label->WorldPosition);
        position.y += label->Offset;
        label->GetTransform().SetLocalPosition(position);
        label->LifeTime -= dt;
        // LifeTime goes on falling during the fade, so the IsFree test keeps Hide from restarting
        // the fade each frame.
        if (label->LifeTime <= 0.0f && !label->IsFree)
            label->Hide();
        // Leave is called from inside the walk, so the walk has to cope with the current label
        // leaving. A label without a text widget gets here in the same frame as its Hide.
        if (label->IsFree && !label->IsVisible)
            Leave(*label);
    });
}

} // namespace Vexmire
