/*
 * Turns a mesh into world-space vertices and indices in the render queue. Collect picks the
 * texture first, because Queue needs it before it hands back the geometry that the rest of the
 * method fills. Bad triangles are dropped one at a time, so the remainder of the mesh still draws.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Color32.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {
const int kMainTex = ShaderProperty::ToId("_MainTex");
} // namespace

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0)
        return false;
    for (const uint32_t index : triangles) {
        if (index >= vertices.size())
            return false;
    }
    return true;
}

void MeshRenderer::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3)
        return;
    // IsValid walks the index list, so it is no longer called once the warning has been given.
    if (!_warned && !mesh->IsValid()) {
        LogSink::Write(LogSeverity::Warning, "[MeshRenderer] The mesh of `" + GetName() + "` has bad triangles; they are skipped");
        _warned = true;
    }
    PropertyBlock block;
    GetPropertyBlock(block);
    // A texture in the property block wins over the one in the material.
    const Texture* texture = block.GetTexture(kMainTex);
    if (texture == nullptr)
        texture = DrawMaterial().GetTexture(kMainTex);
    Geometry2D& geometry = Queue(aCamera, aQueue, texture);
    const Mat4 world = GetTransform().LocalToWorld();
    geometry.Vertices.reserve(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3 p = world.MultiplyPoint3x4(mesh->vertices[i]);
        Vertex v;
        v.X = p.x, v.Y = p.y, v.Z = p.z;
        // A uv or colour list shorter than the vertex list leaves the Vertex defaults for the
        // rest.
        if (i < mesh->uv.size())
            v.U = mesh->uv[i].x, v.V = mesh->uv[i].y;
        if (i < mesh->colors.size()) {
            const Color32 c = Color32::FromColor(mesh->colors[i]);
            v.R = c.r, v.G = c.g, v.B = c.b, v.A = c.a;
        }
        geometry.Vertices.push_back(v);
    }
    // Integer division drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6.
    const size_t whole = mesh->triangles.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3) {
        const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        // Skipping only the indices keeps the vertices in place, so later triangles still point at
        // the right ones.
        if (a >= mesh->vertices.size() || b >= mesh->vertices.size() || c >= mesh->vertices.size())
            continue;
        geometry.Indices.insert(geometry.Indices.end(), {a, b, c});
    }
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& aType) { aType.Base<Renderer>().Name("MeshRenderer"); }

PLATFORM_REGISTER_TYPE(MeshRenderer)

} // namespace Platform
