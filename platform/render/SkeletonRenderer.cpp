/*
 * Turns the current pose of a skeleton into textured quads for the render queue. Collect walks the
 * slots, finds the atlas sprite for each region attachment, and appends four vertices and two
 * triangles in the skeleton's own space. One matrix pass at the end moves the geometry into the
 * world.
 */
#include "platform/render/SkeletonRenderer.h"

#include <algorithm>

#include "platform/core/Color32.h"
#include "platform/core/LogSink.h"
#include "platform/render/ShaderProperty.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/Slot.h"

namespace Platform {

void SkeletonRenderer::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    const auto* rig = GetSceneObject().GetComponent<SkeletonAnimationComponent>();
    if (rig == nullptr || rig->Animation() == nullptr || !atlas || atlas->GetTexture() == nullptr)
        return;
    const Skeleton& skeleton = rig->GetSkeleton();
    Geometry2D& geometry = Queue(aCamera, aQueue, atlas->GetTexture());
    // A flash: the property block's "_FillPhase" blends every slot's colour toward "_FillColor".
    static const int fillColorId = ShaderProperty::ToId("_FillColor");
    // The ids are looked up once and kept, since a name's id does not change during a run.
    static const int fillPhaseId = ShaderProperty::ToId("_FillPhase");
    float fillPhase = 0.0f;
    ShaderVector fill{1, 1, 1, 1};
    if (HasPropertyBlock()) {
        PropertyBlock block;
        GetPropertyBlock(block);
        // The phase is kept within 0 to 1, so the blend below cannot overshoot the fill colour.
        fillPhase = std::clamp(block.GetFloat(fillPhaseId, 0.0f), 0.0f, 1.0f);
        fill = block.GetVector(fillColorId, fill);
    }
    for (const auto& slot : skeleton.Slots()) {
        const Attachment* attachment = slot->CurrentAttachment();
        if (attachment == nullptr || attachment->AttachmentKind() != Attachment::Kind::Region)
            continue;
        const auto& region = static_cast<const RegionAttachment&>(*attachment);
        // An attachment without a path of its own is looked up by its name.
        const std::string& path = region.Path.empty() ? region.Name() : region.Path;
        const auto sprite = atlas->GetSprite(path);
        if (!sprite) {
            // Only the last missing path is remembered, so one missing region is logged once, not
            // every frame.
            if (_warned != path) {
                LogSink::Write(LogSeverity::Warning, "[SkeletonRenderer] Atlas `" + atlas->GetName() + "` has no region `" + path +
                                                         "` (on `" + GetName() + "`); that attachment is not drawn");
                _warned = path;
            }
            continue;
        }
        Vec2 corners[4];
        region.ComputeWorldCorners(slot->OwnerBone(), corners);
        Color shade = region.Tint * slot->SlotColor * color;
        if (fillPhase > 0.0f) {
            // Moves each channel part of the way to the fill: red 0.2 toward 1 at phase 0.5 gives
            // 0.6. Alpha is left alone, so a flash keeps the slot's transparency.
            shade.r += (fill[0] - shade.r) * fillPhase;
            shade.g += (fill[1] - shade.g) * fillPhase;
            shade.b += (fill[2] - shade.b) * fillPhase;
        }
        const Color32 tint = Color32::FromColor(shade);
        const Rect uv = sprite->UvRect();
        // The order is bottom-left, bottom-right, top-right, top-left and must match that of
        // ComputeWorldCorners, or the picture is turned or mirrored.
        const float us[4] = {uv.XMin(), uv.XMax(), uv.XMax(), uv.XMin()};
        const float vs[4] = {uv.YMin(), uv.YMin(), uv.YMax(), uv.YMax()};
        // Taken before the vertices are added: a second quad starts at 4 and is indexed 4, 5, 6
        // and 4, 6, 7.
        const auto base = static_cast<uint32_t>(geometry.Vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.X = corners[i].x, v.Y = corners[i].y, v.U = us[i], v.V = vs[i];
            v.R = tint.r, v.G = tint.g, v.B = tint.b, v.A = tint.a;
            geometry.Vertices.push_back(v);
        }
        geometry.Indices.insert(geometry.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The skeleton lives in the object's own space.
    geometry.Transform(GetTransform().LocalToWorld());
}

void SkeletonRenderer::Describe(TypeBuilder<SkeletonRenderer>& aType) {
    aType.Base<Renderer>().Name("SkeletonRenderer");
    aType.Field("atlas", &SkeletonRenderer::atlas).Serialized();
    aType.Field("color", &SkeletonRenderer::color).Serialized();
}

PLATFORM_REGISTER_TYPE(SkeletonRenderer)

} // namespace Platform
