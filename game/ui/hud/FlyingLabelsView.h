#pragma once
#include <vector>

#include "game/ui/hud/HudLayer.h"
#include "game/ui/hud/FlyingLabel.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The layer of flying labels, made from "UI/FlyingLabelsView/FlyingLabelsView": the label
/// templates with how many of each to make in advance, and the container the labels live in.
class FlyingLabelsView : public HudLayer {
public:
    struct LabelItem {
        Platform::Ref<FlyingLabel> prefab; // the template
        LabelKind kind = LabelKind::Default;
        int quantity = 0; // labels made in advance

        static void Describe(Platform::TypeBuilder<LabelItem>& aType);
    };

    using Item = LabelItem;

    std::vector<LabelItem> labels;
    Platform::Ref<Platform::Transform> labelsContainer; // where labels are made; the view itself without one

    /// Where labels are made.
    [[nodiscard]] const std::vector<LabelItem>& Items() const { return labels; }
    static void AssignKind(FlyingLabel& aPiece, LabelKind aKind) { aPiece.kind = aKind; }
    [[nodiscard]] Platform::Transform& Container() { return ContainerOr(labelsContainer); }

    static void Describe(Platform::TypeBuilder<FlyingLabelsView>& aType);
};

} // namespace Vexmire
