#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "game/ui/hud/HudLayerController.h"
#include "game/ui/hud/FlyingLabel.h"
#include "game/ui/hud/FlyingLabelsView.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

/// The layer of numbers and texts that rise from a world point and fade, such as the money just
/// picked up. Labels come from a pool made with the layer; a new value near a label still on
/// screen merges into it, so a quick run of pick-ups shows one growing sum. Each frame the labels
/// in the engine follow their world point on screen, rise and age on game time.
class FlyingLabelsController : public HudPoolController<FlyingLabelsView, FlyingLabel>, public Kelmont::IExecuteSystem {
public:
    using LabelKind = Vexmire::LabelKind;
    /// Add: a merged label adds the new value to the one it shows; Replace: it shows the new one.
    enum class ValueMode : int32_t { Add = 0, Replace = 1 };

    static constexpr float kNearNumber = 0.75f; // world units within which a number merges
    static constexpr float kNearText = 1.75f;   // world units within which a text takes the label

    FlyingLabelsController() : HudPoolController("FlyingLabelsView") {}

    /// A number at a world point; near a visible label of the kind it merges by aMode. Warns
    /// "Can't spawn label `{0}`" with the kind's name when no label can be had.
    void SpawnLabel(int aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind, ValueMode aMode);
    /// A text at a world point; near a visible label of the kind it takes that label.
    void SpawnLabel(const std::string& aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind);

    /// Every label ever made, in order of making.
    [[nodiscard]] const std::vector<Platform::Ref<FlyingLabel>>& Labels() const { return Pool(); }
    /// Labels in the engine now.
    [[nodiscard]] int LabelsInEngine() const { return InEngine(); }

    void Execute() override;

private:
    FlyingLabel* FindNear(LabelKind aKind, const Platform::Vec3& aPoint, float aDistance) const;
    FlyingLabel* FindFree(LabelKind aKind);
    void Spawn(FlyingLabel& aLabel, const Platform::Vec3& aPoint);
};

} // namespace Vexmire
