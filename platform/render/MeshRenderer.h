#pragma once
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Platform {

class Texture;

/// Draws a mesh at its object with the renderer's material; `_MainTex` comes from the material
/// (or the property block). Invalid indices are skipped with one warning.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    MeshRenderer& SetMesh(std::shared_ptr<Mesh> aMesh) {
        mesh = std::move(aMesh);
        return *this;
    }
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;
    static void Describe(TypeBuilder<MeshRenderer>& aType);

private:
    bool _warned = false;
};

} // namespace Platform
