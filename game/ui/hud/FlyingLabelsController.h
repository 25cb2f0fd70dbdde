#pragma once
#include <string>
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/FlyingLabelsView.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
}

namespace Vexmire {

/// Numbers that rise from a world point and fade (money picked up, damage): each label follows its
/// world point on screen in game time, rises for `kLifetime` seconds and fades out.
class FlyingLabelsController : public ScreenController<FlyingLabelsView>, public Kelmont::IExecuteSystem {
public:
    enum class LabelKind : int32_t { Default = 0, Damage = 1, Health = 2 };
    /// Add: a label of the same kind near the point adds the value; Set: it shows the new value.
    enum class ValueMode : int32_t { Set = 0, Add = 1 };

    static constexpr float kReuseDistance = 0.75f; // world units
    static constexpr float kLifetime = 1.0f;       // seconds of game time
    static constexpr float kRise = 0.8f;           // world units risen over the lifetime
    static constexpr size_t kMaxLabels = 32;

    struct FlyingLabel {
        LabelKind kind = LabelKind::Default;
        int value = 0;
        Platform::Vec3 origin; // world point the label started from
        float age = 0.0f;
        bool isVisible = false;
        Platform::Ref<Platform::Label> label;
    };

    FlyingLabelsController() : ScreenController("FlyingLabelsView") {}

    /// A visible label of that kind within 0.75 world units of aWorldPosition is reused (Add adds
    /// aValue to it, Set replaces it, and it starts again from its point); else a free or new label
    /// shows the value. Warns "Can't spawn label `{0}`" when none can be made.
    void SpawnLabel(int aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind, ValueMode aMode);
    /// Hides every label.
    void HideLabels();

    [[nodiscard]] const std::vector<FlyingLabel>& Labels() const { return _labels; }

    void Execute() override;
    void RemovedFromEngine() override;

private:
    FlyingLabel* FreeLabel();
    void Place(FlyingLabel& aLabel) const;
    static std::string TextOf(const FlyingLabel& aLabel);

    std::vector<FlyingLabel> _labels;
};

} // namespace Vexmire
