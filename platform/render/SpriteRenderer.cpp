/*
 * Draws one sprite as plain or nine-slice geometry. Collect builds the shape in local units around
 * the pivot, then moves it into the world with the object's matrix. WorldBounds starts from the
 * same local rectangle, so a change to LocalRect moves both the picture and its bounds.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Color32.h"
#include "platform/scene/Transform.h"

namespace Platform {

// The pivot is a fraction of the extent and lands on the local origin: extent 2 by 1 with pivot
// (0.5, 0) gives x -1, y 0, width 2, height 1.
Rect SpriteRenderer::LocalRect() const {
    if (!sprite)
        return {};
    const Vec2 extent = drawMode == SpriteDrawMode::Sliced ? size : sprite->Size();
    return {-extent.x * sprite->Pivot().x, -extent.y * sprite->Pivot().y, extent.x, extent.y};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect local = LocalRect();
    const Mat4 world = GetTransform().LocalToWorld();
    // Starts at a real corner with no size, so the world origin is not drawn into the box.
    Bounds bounds(world.MultiplyPoint3x4({local.x, local.y, 0}), Vec3::Zero());
    for (const Vec3& corner : {Vec3(local.XMax(), local.y, 0), Vec3(local.XMax(), local.YMax(), 0), Vec3(local.x, local.YMax(), 0)}) {
        bounds.Encapsulate(world.MultiplyPoint3x4(corner));
    }
    return bounds;
}

void SpriteRenderer::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    // Leaves before Queue, so an invisible sprite adds no batch.
    if (!sprite || color.a <= 0.0f)
        return;
    Geometry2D& geometry = Queue(aCamera, aQueue, sprite->GetTexture());
    const Color32 tint = Color32::FromColor(color);
    if (drawMode == SpriteDrawMode::Sliced) {
        Rect rect = LocalRect();
        // Borders go from pixels to units: at 100 pixels per unit, 20 pixels become 0.2.
        SpriteGeometry::Sliced(geometry, *sprite, rect, tint, 1.0f / sprite->PixelsPerUnit());
        if (flipX || flipY) {
            for (Vertex& v : geometry.Vertices) {
                if (flipX)
                    v.X = -v.X;
                if (flipY)
                    v.Y = -v.Y;
            }
        }
    } else {
        SpriteGeometry::Simple(geometry, *sprite, LocalRect(), tint, flipX, flipY);
    }
    geometry.Transform(GetTransform().LocalToWorld());
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& aType) {
    aType.Base<Renderer>().Name("SpriteRenderer");
    aType.Field("sprite", &SpriteRenderer::sprite).Serialized();
    aType.Field("color", &SpriteRenderer::color).Serialized();
    aType.Field("flipX", &SpriteRenderer::flipX).Serialized();
    aType.Field("flipY", &SpriteRenderer::flipY).Serialized();
    aType.Field("drawMode", &SpriteRenderer::drawMode).Serialized();
    aType.Field("size", &SpriteRenderer::size).Serialized();
}

PLATFORM_REGISTER_TYPE(SpriteRenderer)

} // namespace Platform
