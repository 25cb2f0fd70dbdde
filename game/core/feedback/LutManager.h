#pragma once
#include <memory>
#include <vector>

#include "game/core/feedback/LutId.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class PostProcessing;
class Texture2D;
} // namespace Platform

namespace Vexmire {

/// Picks the colour-lookup strip of the post-processing on its own object (the boot scene's camera).
class LutManager : public Platform::SceneComponent {
public:
    struct LutItem {
        LutId lutId = LutId::MoviePast;
        std::shared_ptr<Platform::Texture2D> texture; // an N^2 x N strip ({"asset": "Textures/Luts/…"})

        static void Describe(Platform::TypeBuilder<LutItem>& aType);
    };

    std::vector<LutItem> items; // first matching row wins

    /// Puts the strip of aId into the lookup texture; no row (or no post-processing), no change.
    LutManager& Set(LutId aId);
    /// The post-processing of this object; nullptr before it woke or without one.
    [[nodiscard]] Platform::PostProcessing* PostProcessing() const { return _postProcessing; }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<LutManager>& aType);

private:
    Platform::PostProcessing* _postProcessing = nullptr; // same object's
};

} // namespace Vexmire
