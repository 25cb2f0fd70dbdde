#pragma once
#include <vector>

#include "game/ui/hud/HudLayer.h"
#include "game/ui/hud/FlyingThing.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The layer of flying things, made from "UI/FlyingThingsView/FlyingThingsView": the thing
/// templates by kind with how many of each to make in advance, and the container the things live
/// in.
class FlyingThingsView : public HudLayer {
public:
    struct ThingItem {
        Platform::Ref<FlyingThing> prefab; // the template
        FlyingThingKing kind = FlyingThingKing::None;
        int quantity = 0; // things made in advance

        static void Describe(Platform::TypeBuilder<ThingItem>& aType);
    };

    using Item = ThingItem;

    std::vector<ThingItem> things;
    Platform::Ref<Platform::Transform> thingsContainer; // where things are made; the view itself without one

    [[nodiscard]] const std::vector<ThingItem>& Items() const { return things; }
    static void AssignKind(FlyingThing& aPiece, FlyingThingKing aKind) { aPiece.Kind = aKind; }
    [[nodiscard]] Platform::Transform& Container() { return ContainerOr(thingsContainer); }

    static void Describe(Platform::TypeBuilder<FlyingThingsView>& aType);
};

} // namespace Vexmire
