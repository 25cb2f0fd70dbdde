#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/render/Sprite.h"

namespace Kelmont {

/// A named list of sprites played frame by frame by a `KelActor` ({"type": "KelAnimation", …} in
/// *.asset.json; frames as {"asset": "Sprites/…"} or {"asset": "UI/Atlases/…", "sprite": "…"}).
class KelAnimation : public Platform::Asset {
public:
    std::string key = "<Unnamed>";                         // the animation's name within an actor
    std::vector<std::shared_ptr<Platform::Sprite>> frames; // in play order; an empty list shows nothing

    [[nodiscard]] int FrameCount() const { return static_cast<int>(frames.size()); }

    static void Describe(Platform::TypeBuilder<KelAnimation>& aType);
};

} // namespace Kelmont
