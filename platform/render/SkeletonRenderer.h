#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Atlas.h"
#include "platform/render/Renderer.h"

namespace Platform {

/// Draws the rig of the SkeletonAnimationComponent on its object: every slot's region
/// attachment, in slot order (the first at the back), as a quad with the atlas sprite its path
/// names, tinted by the attachment, the slot and `color`. A path the atlas lacks is skipped
/// with one warning.
class SkeletonRenderer : public Renderer {
public:
    std::shared_ptr<Atlas> atlas;
    Color color = Color::White();

    SkeletonRenderer& SetAtlas(std::shared_ptr<Atlas> aAtlas) {
        atlas = std::move(aAtlas);
        return *this;
    }
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;
    static void Describe(TypeBuilder<SkeletonRenderer>& aType);

private:
    std::string _warned; // the last missing path reported
};

} // namespace Platform
